#pragma once

#include "tools/worldgen/ArtGrid.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <optional>

// The metadata that a sprite's marker letters carry, in grid pixels:
// W a window, G a glass window, O the window "ours" (always lit), R the roof
// line (the top R of each column), C the chimney's top, X a crystal.
struct GridMarkers {
    struct Window {
        QString id;
        QRect rect;
        bool glass = false;
    };

    QList<Window> windows;
    QList<QPoint> roofLine;
    std::optional<QPoint> chimney;
    QList<QPoint> crystals;

    // Windows are the 4-connected runs of one window letter, named "w1",
    // "w2"… from the top left, the "O" one "ours"; a window letter whose run
    // is not a full rectangle is reported.
    static GridMarkers read(const ArtGrid& grid, QStringList& errors);
};
