#pragma once

#include "tools/worldgen/BlockFile.h"

#include <QtCore/QJsonObject>
#include <QtGui/QImage>

// Draws the cross-section of a house from its layout block (the shell, the
// roof, each room with its walls, floor and windows, the door) and writes the
// same block as the layout object of the manifest, so that the picture and
// the places of the furniture come from one text.
class InteriorPainter {
public:
    struct Style {
        QRgb walls = 0;
        QRgb roof = 0;
        QRgb paper = 0;
        QRgb floor = 0;
    };
    struct Result {
        QImage image;
        QJsonObject layout;
    };

    // `rooms` names the template's rooms in order (a house's own room ids);
    // empty keeps the template's.
    static Result paint(const BlockFile::Section& layout, const Style& style, QSize size, const QStringList& rooms,
                        QStringList& errors);
};
