#pragma once

#include <QtCore/QList>
#include <QtCore/QStringView>
#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

class QFont;
class QPainter;
class QPen;

// One-line shape calls for drawn scenes over a painter: filled circles,
// ellipses (optionally turned about their centre), rectangles (optionally
// with continuous corners) and paths given as SVG path data, filled or
// stroked. A Sketch keeps its own coordinate system, taken from the painter
// when it is made; copies made by translated() and rotated() move only
// their own, so no transform outlives the shape it was made for. Opacities
// multiply the colour's own; fills use the non-zero winding rule, with
// antialiasing.
class Sketch {
public:
    explicit Sketch(QPainter& painter);

    void circle(double cx, double cy, double r, const QColor& color, double opacity = 1) const;
    // `rotate`: degrees about the centre, clockwise on screen.
    void ellipse(double cx, double cy, double rx, double ry, const QColor& color, double opacity = 1,
                 double rotate = 0) const;
    // The ellipse inscribed in the rectangle (x, y, width, height).
    void oval(double x, double y, double width, double height, const QColor& color, double opacity = 1) const;
    // A radius above 0 rounds the corners continuously, capped at half the
    // width and half the height; otherwise a plain rectangle.
    void rect(double x, double y, double width, double height, double radius, const QColor& color,
              double opacity = 1) const;
    void fill(QStringView svg, const QColor& color, double opacity = 1) const;
    void fill(const QPainterPath& path, const QColor& color, double opacity = 1) const;
    // `round`: round caps and joins, else butt caps and mitre joins (mitre
    // limit 10 as a ratio to the width); an empty `dash` draws a solid line.
    void stroke(QStringView svg, const QColor& color, double width = 1, double opacity = 1, bool round = true,
                const QList<double>& dash = {}) const;
    void stroke(const QPainterPath& path, const QColor& color, double width = 1, double opacity = 1,
                bool round = true, const QList<double>& dash = {}) const;
    // A pen of the figures: the colour at `opacity`, mitre limit 10 as a ratio
    // to the width.
    static QPen pen(const QColor& color, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join,
                    double opacity = 1);
    // A stroke with a pen of the caller's own (caps and joins of its choice).
    void stroke(const QPainterPath& path, const QPen& pen) const;
    // `text` with the bottom-left corner of its line box at `bottomLeft`.
    void text(const QString& text, QPointF bottomLeft, const QFont& font, const QColor& color,
              double opacity = 1) const;

    Sketch translated(double dx, double dy) const;
    Sketch rotated(double degrees) const;
    Sketch scaled(double factor) const;

    // The hex colour text (the figures' rule) with red, green and blue each
    // multiplied by `factor`, rounded half away from zero and kept within 0
    // to 255: below 1 darker, above 1 lighter.
    static QColor shade(QStringView hex, double factor);

    const QTransform& transform() const { return transform_; }

private:
    Sketch(QPainter* painter, QTransform transform) : painter_(painter), transform_(transform) {}

    QPainter* painter_;
    QTransform transform_;
};
