/*
 * Turns short shape calls into painter calls. Circles, ovals, ellipses, rectangles and path text
 * all become a QPainterPath that ends in one fill() or, for lines, in the stroke() that takes a
 * pen. Those two and text() paint inside a Scope, which sets the sketch's own transform and then
 * restores the painter. Sketches made by translated(), rotated() and scaled() share the painter
 * but carry their own transform.
 */
#include "ZazorKit/figures/Sketch.h"

#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "ZazorKit/figures/HexColor.h"
#include "ZazorKit/figures/SvgPath.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace sketch {

QColor withOpacity(QColor color, double opacity)
{
    // Multiplies rather than replaces: a colour at alpha 0.5 with opacity 0.6 gives 0.3. The clamp
    // keeps the result in the range setAlphaF() accepts.
    color.setAlphaF(float(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return color;
}

// Draws in the sketch's own coordinate system and leaves the painter as it was.
class Scope {
public:
    Scope(QPainter& painter, const QTransform& transform) : painter_(painter)
    {
        painter_.save();
        // Replaces the painter's transform instead of adding to it, as the sketch's already
        // contains the one found at its making. A later change to the painter's transform doesn't
        // reach the sketch.
        painter_.setWorldTransform(transform);
        painter_.setRenderHint(QPainter::Antialiasing);
    }
    // Also undoes the font and pen that text() sets.
    ~Scope() { painter_.restore(); }

private:
    QPainter& painter_;
};

int channel(quint64 value, int shift, double factor)
{
    // Takes one byte of the colour value, shift 16 for red, 8 for green and 0 for blue. With
    // factor 1.12 a channel of 200 becomes 224, while 240 gives 269 and is cut to 255.
    const double scaled = std::round(double((value >> shift) & 0xFF) * factor);
    return int(std::clamp(scaled, 0.0, 255.0));
}

}  // namespace sketch

Sketch::Sketch(QPainter& painter) : Sketch(&painter, painter.worldTransform()) {}

void Sketch::circle(double cx, double cy, double r, const QColor& color, double opacity) const
{
    ellipse(cx, cy, r, r, color, opacity);
}

void Sketch::ellipse(double cx, double cy, double rx, double ry, const QColor& color, double opacity,
                     double rotate) const
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    if (rotate == 0) {
        fill(path, color, opacity);
        return;
    }
    // Moves the origin to the centre, turns, and moves back, so the path turns in place; without
    // the second move it would swing away from its centre. The copies are temporary and this
    // sketch keeps its transform.
    translated(cx, cy).rotated(rotate).translated(-cx, -cy).fill(path, color, opacity);
}

void Sketch::oval(double x, double y, double width, double height, const QColor& color, double opacity) const
{
    ellipse(x + width / 2, y + height / 2, width / 2, height / 2, color, opacity);
}

void Sketch::rect(double x, double y, double width, double height, double radius, const QColor& color,
                  double opacity) const
{
    const QRectF box(x, y, width, height);
    QPainterPath path;
    if (radius > 0)
        path = ContinuousRoundedRect::path(box, std::min({radius, width / 2, height / 2}));
    else
        path.addRect(box);
    fill(path, color, opacity);
}

void Sketch::fill(QStringView svg, const QColor& color, double opacity) const
{
    fill(SvgPath::parse(svg), color, opacity);
}

void Sketch::fill(const QPainterPath& path, const QColor& color, double opacity) const
{
    // A copy, so the caller's path keeps its own rule. Qt's default odd-even rule would leave
    // holes where parts of a path overlap.
    QPainterPath winding = path;
    winding.setFillRule(Qt::WindingFill);
    const sketch::Scope scope(*painter_, transform_);
    painter_->fillPath(winding, sketch::withOpacity(color, opacity));
}

void Sketch::stroke(QStringView svg, const QColor& color, double width, double opacity, bool round,
                    const QList<double>& dash) const
{
    stroke(SvgPath::parse(svg), color, width, opacity, round, dash);
}

void Sketch::stroke(const QPainterPath& path, const QColor& color, double width, double opacity, bool round,
                    const QList<double>& dash) const
{
    QPen line = pen(color, width, round ? Qt::RoundCap : Qt::FlatCap, round ? Qt::RoundJoin : Qt::MiterJoin, opacity);
    // A width of 0 would make the division below fail, so such a line stays solid.
    if (!dash.isEmpty() && width > 0) {
        // Qt counts dashes in pen widths.
        QList<qreal> pattern;
        // At width 4 the dashes {5, 7} become {1.25, 1.75}.
        for (double length : dash)
            pattern.append(length / width);
        // Qt needs pairs of dash and gap, so an odd list is repeated once: {a, b, c} becomes {a,
        // b, c, a, b, c}.
        if (pattern.size() % 2 == 1)
            pattern += pattern;
        line.setDashPattern(pattern);
        line.setDashOffset(0);
    }
    stroke(path, line);
}

QPen Sketch::pen(const QColor& color, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join, double opacity)
{
    QPen pen(sketch::withOpacity(color, opacity), width, Qt::SolidLine, cap, join);
    // Qt measures the mitre from the join point: half of the ratio.
    pen.setMiterLimit(5);
    return pen;
}

void Sketch::stroke(const QPainterPath& path, const QPen& pen) const
{
    const sketch::Scope scope(*painter_, transform_);
    painter_->strokePath(path, pen);
}

void Sketch::text(const QString& text, QPointF bottomLeft, const QFont& font, const QColor& color,
                  double opacity) const
{
    const sketch::Scope scope(*painter_, transform_);
    painter_->setFont(font);
    painter_->setPen(sketch::withOpacity(color, opacity));
    // Measured for the painter's own device, so the descent fits the resolution the text is drawn
    // at.
    const QFontMetricsF metrics(font, painter_->device());
    // drawText() places the baseline, so the text is raised by the descent: with a bottom at 50
    // and a descent of 4 the baseline is at 46.
    painter_->drawText(bottomLeft - QPointF(0, metrics.descent()), text);
}

Sketch Sketch::translated(double dx, double dy) const
{
    QTransform moved = transform_;
    // Counts in the sketch's present units: after scaled(2), a move by 8 covers 16 of the units
    // before scaling.
    moved.translate(dx, dy);
    return Sketch(painter_, moved);
}

Sketch Sketch::rotated(double degrees) const
{
    QTransform turned = transform_;
    turned.rotate(degrees);
    return Sketch(painter_, turned);
}

Sketch Sketch::scaled(double factor) const
{
    QTransform grown = transform_;
    grown.scale(factor, factor);
    return Sketch(painter_, grown);
}

QColor Sketch::shade(QStringView hex, double factor)
{
    const quint64 value = HexColor::scan(hex);
    // The result is opaque; transparency comes in later through a shape's opacity.
    return QColor::fromRgb(sketch::channel(value, 16, factor), sketch::channel(value, 8, factor),
                           sketch::channel(value, 0, factor));
}
