#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>

class QPainter;

// Which part of the spaces map's picture a view shows: a picture point q is
// drawn at (q − box's corner) × scale + shift.
struct MapCamera {
    QRectF box;
    double scale = 1;
    QSizeF shift{0, 0};

    QPointF toScreen(QPointF picture) const;
    QPointF toPicture(QPointF screen) const;
    // Translates and scales the painter so that it draws in picture points.
    void apply(QPainter& painter) const;

    bool operator==(const MapCamera&) const = default;
};
