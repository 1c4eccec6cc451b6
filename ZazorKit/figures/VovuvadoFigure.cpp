/*
 * Draws the mascot from shapes in design units and works out its breathing and blinking from the
 * time alone. Painting by time first turns the moment into a pose, then hands that to the painting
 * by pose, which does the drawing. Nothing is kept between frames, so a caller can compare poses
 * to see whether the picture would change.
 */
#include "ZazorKit/figures/VovuvadoFigure.h"

#include "ZazorKit/figures/HexColor.h"
#include "ZazorKit/figures/Sketch.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vovuvado_figure {

QColor hex(const char16_t* text)
{
    return HexColor::color(QStringView(text));
}

}  // namespace vovuvado_figure

double VovuvadoFigure::bob(double t, bool still)
{
    // The sine runs both ways, so the body also sinks below its rest: t = 0.8 gives 1.6, t = 2.4
    // gives -1.6.
    return still ? 0 : 1.6 * std::sin(2 * std::numbers::pi * t / 3.2);
}

bool VovuvadoFigure::eyesClosed(double t, bool still)
{
    // At t = 8.5 the remainder is 0.1 and the eyes are shut; at 8.6 it is 0.2 and they are open.
    return !still && std::fmod(t, 4.2) < 0.14;
}

void VovuvadoFigure::paint(QPainter& painter, const QSizeF& size, double t, bool still) const
{
    paint(painter, size, pose(t, still));
}

void VovuvadoFigure::paint(QPainter& painter, const QSizeF& size, const Pose& pose) const
{
    using namespace vovuvado_figure;
    const QColor fur = hex(u"#EADBC3");
    const QColor cap = hex(u"#B04E2A");
    const QColor eyes = hex(u"#2A2522");
    const QColor brown = hex(u"#7A5A44");

    // The smaller ratio keeps the proportions: a 300 × 200 area gives min(2, 1.28) = 1.28, and the
    // spare width is split evenly by the translation below.
    const double s = std::min(size.width() / designSize.width(), size.height() / designSize.height());
    painter.save();
    painter.translate((size.width() - designSize.width() * s) / 2, (size.height() - designSize.height() * s) / 2);
    painter.scale(s, s);
    // The shapes' coordinates start at (26, 50), so that corner is moved to the origin.
    painter.translate(-26, -50);
    const Sketch fixed(painter);
    // y grows downwards, so raising the body takes a negative shift. What is drawn through `fixed`
    // (glow, shadow, feet) stays put while the body bobs.
    const Sketch body = fixed.translated(0, -pose.bob);

    if (lit_)
        fixed.oval(118, 120, 60, 60, hex(u"#FFD98A"), 0.45);
    fixed.oval(44, 191, 88, 14, Qt::black, 0.12);
    // The puffs go first, so the body painted next covers their inner parts.
    for (const QPointF& puff : {QPointF(31, 129), QPointF(37, 152), QPointF(53, 169), QPointF(75, 175),
                                QPointF(97, 167), QPointF(111, 149), QPointF(115, 127)})
        body.oval(puff.x(), puff.y(), 26, 26, fur);
    body.oval(44, 110, 84, 80, fur);
    body.fill(u"M34,122 Q86,52 138,122 Q86,104 34,122 Z", cap);
    body.fill(u"M86,70 L92,80 L86,90 L80,80 Z", hex(u"#F2B84B"));
    if (pose.eyesClosed) {
        body.stroke(u"M64,141 Q72,146 80,141 M92,141 Q100,146 108,141", eyes, 2.4, 1, true);
    } else {
        body.oval(62, 129, 20, 22, Qt::white);
        body.oval(90, 129, 20, 22, Qt::white);
        body.oval(69, 137, 10, 10, eyes);
        body.oval(97, 137, 10, 10, eyes);
        body.oval(74.4, 138.4, 3.2, 3.2, Qt::white);
        body.oval(102.4, 138.4, 3.2, 3.2, Qt::white);
    }
    body.oval(57, 153, 10, 10, hex(u"#E8A08A"), 0.7);
    body.oval(105, 153, 10, 10, hex(u"#E8A08A"), 0.7);
    body.stroke(u"M80,160 Q86,166 92,160", eyes, 2, 1, true);
    body.stroke(u"M124,160 L140,150", cap, 4, 1, true);
    body.rect(140, 141, 14, 18, 4, lit_ ? hex(u"#FFE7A0") : hex(u"#F2B84B"));
    body.rect(143, 137, 8, 5, 2, brown);
    fixed.oval(63, 187, 18, 10, brown);
    fixed.oval(91, 187, 18, 10, brown);
    painter.restore();
}
