#pragma once

#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <QtGui/QPolygonF>

#include <initializer_list>

class QPainter;

// The isometric primitives of the spaces map: a plane point (x, y) at height
// z is drawn at ((x − y) × 14, (x + y) × 8 − z × 16), optionally after
// quarter turns about a pivot. Boxes are shaded on their sides, darker on
// the right; tiles are flat.
class MapIso {
public:
    struct P3 {
        double x = 0;
        double y = 0;
        double z = 0;
    };

    MapIso() = default;
    MapIso(int turn, QPointF pivot) : turn_(turn), pivot_(pivot) {}

    QPointF point(double x, double y, double z) const;
    QPolygonF polygon(std::initializer_list<P3> points) const;
    void box(QPainter& painter, const QColor& color, double x, double y, double z, double w, double d, double h) const;
    void tile(QPainter& painter, const QColor& color, double x, double y, double w, double d, double z,
              double opacity = 1) const;

    // The colour mixed toward black by `amount` (0 keeps it).
    static QColor darker(const QColor& color, double amount);

private:
    int turn_ = 0;
    QPointF pivot_;
};
