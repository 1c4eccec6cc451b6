/*
 * Paints one person or pet of a room around a floor point, in two passes that paint runs in turn:
 * the shadow, which ignores the rocking, then the figure and its badges in one shared rotated
 * coordinate system. Shadow, figure and press rectangle all take their height from the same line,
 * 4 × scale below the floor point, so moving that line means changing all three. Each pass saves
 * the painter and restores it, so no opacity, font or transform leaks to the next dweller.
 */
#include "DozudOru/world/room/RoomDwellerFigure.h"

#include "DozudOru/root/presence/PresenceText.h"
#include "DozudOru/world/room/RoomRules.h"
#include "DozudOru/world/FigureArt.h"
#include "design-system/Theme.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace room_dweller_figure {

// Multiplies the alpha instead of setting it, so a colour that is already translucent stays in
// proportion: alpha 0.5 at opacity 0.6 gives 0.3.
QColor faded(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// Changes the painter's font and pen and leaves them so; the outer save in paintFigure undoes it.
// At scale 1 two badges take 18 + 2 + 18 = 38, so the row starts 19 left of the centre.
void badgeRow(QPainter& painter, const QStringList& badges, QPointF topCentre, double scale)
{
    const double side = 18 * scale;
    const double gap = 2;
    const double width = side * double(badges.size()) + gap * double(badges.size() - 1);
    double x = topCentre.x() - width / 2;
    QFont font = painter.font();
    // The truncated size would be 0 at very small scales, and QFont accepts only pixel sizes above
    // zero.
    font.setPixelSize(std::max(1, int(9 * scale)));
    painter.setFont(font);
    for (const QString& badge : badges) {
        const QRectF disc(x, topCentre.y() - side / 2, side, side);
        QPainterPath circle;
        circle.addEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.fillPath(circle, Theme::surface().current());
        painter.strokePath(circle, QPen(Theme::border().current(), 1));
        painter.setPen(Theme::text().current());
        painter.drawText(disc, Qt::AlignCenter, badge);
        x += side + gap;
    }
}

} // namespace room_dweller_figure

namespace RoomDwellerFigure {

QSizeF size(const RoomDweller& dweller, double scale)
{
    if (dweller.isPet)
        return {30 * scale, 30 * scale * 1.25 * 0.78};
    return {40 * scale, 40 * scale * 4 / 3};
}

QRectF frame(const RoomDweller& dweller, QPointF at, double scale)
{
    const QSizeF s = size(dweller, scale);
    const double width = std::max(1.4 * s.width(), 44.0);
    const double height = s.height() + 8 * scale;
    // The bottom edge lands at at.y() + 4 × scale. A pet at scale 1 would be 42 wide, so the
    // minimum of 44 applies.
    const QPointF centre(at.x(), at.y() - height / 2 + 4 * scale);
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

void paintShadow(QPainter& painter, const RoomDweller& dweller, QPointF at, double scale, bool held)
{
    namespace f = room_dweller_figure;
    // The stack's bottom lies 4 × scale below the floor point.
    const double bottom = at.y() + 4 * scale;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (dweller.away)
        painter.setOpacity(painter.opacity() * 0.55);
    const double shadowWidth = (dweller.isPet ? 24 : 28) * scale * (held ? 0.8 : 1);
    QPainterPath shadow;
    // The ellipse is centred on the bottom line: at scale 1 it runs from at.y() to at.y() + 8.
    shadow.addEllipse(QRectF(at.x() - shadowWidth / 2, bottom - 8 * scale + 4 * scale, shadowWidth, 8 * scale));
    painter.fillPath(shadow, f::faded(Theme::borderStrongSoft().current(), held ? 1 : 0.6));
    painter.restore();
}

void paintFigure(QPainter& painter, const RoomDweller& dweller, QPointF at, double scale, bool held, double rock,
                 bool pixel, std::optional<qint64> t)
{
    namespace f = room_dweller_figure;
    const QSizeF s = size(dweller, scale);
    const double w = s.width();
    const double h = s.height();
    const double bottom = at.y() + 4 * scale;
    const double lift = held ? 4 * scale : 0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (dweller.away)
        painter.setOpacity(painter.opacity() * 0.55);
    // The figure and its badges rock together about the figure's feet.
    painter.translate(at.x(), bottom - lift);
    // The translation comes first, so the origin, and with it the pivot, is at the feet.
    painter.rotate(rock);
    // This inner save keeps the figure's own offset away from the badges, which are placed from
    // the feet.
    painter.save();
    // The figure's frame stands on the stack's bottom, nudged down a little.
    if (dweller.isPet) {
        const QSizeF box(1.25 * w, h);
        painter.translate(-box.width() / 2, -box.height() + 0.06 * w);
        FigureArt::pet(painter, dweller.pet, box, pixel, t);
    } else if (dweller.avatar) {
        painter.translate(-w / 2, -h + 0.1 * w);
        FigureArt::person(painter, *dweller.avatar, QSizeF(w, h), pixel, dweller.mood, dweller.mode, t);
    }
    painter.restore();
    const QStringList badges = RoomRules::badges(dweller.mode, dweller.mood);
    // The row's centre lies 3 × scale above the figure's top, so the discs overlap it a little.
    if (!badges.isEmpty())
        f::badgeRow(painter, badges, {0, -h - 12 * scale + 9 * scale}, scale);
    painter.restore();
}

void paint(QPainter& painter, const RoomDweller& dweller, QPointF at, double scale, bool held, double rock,
           bool pixel, std::optional<qint64> t)
{
    paintShadow(painter, dweller, at, scale, held);
    paintFigure(painter, dweller, at, scale, held, rock, pixel, t);
}

QString label(const RoomDweller& dweller)
{
    if (!dweller.mode)
        return dweller.name;
    return PresenceText::whereLine(dweller.name, *dweller.mode);
}

} // namespace RoomDwellerFigure
