#pragma once

#include "tools/worldgen/BlockFile.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPoint>
#include <QtGui/QImage>

// Draws the body of an island (its ground, earth and rocky underside) from a
// theme's parameter block. Variants differ in the outline of the underside,
// the tufts on top and where crystals sit.
class BodyPainter {
public:
    struct Geometry {
        int w = 0;
        int h = 0;
        int ty = 0;
        int x0 = 0;  // first and last column of the top surface
        int x1 = 0;
    };
    struct Result {
        QImage image;  // island-sized, transparent around the body
        QList<QPoint> crystals;  // island pixels
    };

    // Colours are "#rrggbb" or "#rrggbb/#rrggbb" (the second is the winter
    // colour; the pairs are added to `winter`).
    static Result paint(const BlockFile::Section& theme, const Geometry& geometry, int variant,
                        QMap<QRgb, QRgb>& winter, QStringList& errors);
};
