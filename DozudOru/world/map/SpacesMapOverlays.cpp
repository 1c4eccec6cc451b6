/*
 * Paints what lies over the spaces map: turn arrows, hint capsules, and the guide with its badge.
 * A hint takes two steps, as capsule measures the text and places the box, then drawCapsule paints
 * the box and fits the text into it. Both steps have to use the same font and padding.
 */
#include "DozudOru/world/map/SpacesMapOverlays.h"

#include "ZazorKit/figures/VovuvadoFigure.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/BlurredShadow.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace SpacesMapOverlays {

namespace {

constexpr double hintShadowRadius = 8;
constexpr double hintShadowDrop = 2;

// Besides returning the box, this sets the font that drawCapsule later reads from the painter, so
// the caller has to save the painter around both.
QRectF capsule(QPainter& painter, const QRectF& view, const QString& text, double top, double padX, double padY)
{
    const QFont font = TypeScale::font(TypeScale::Style::footnote);
    const QFontMetricsF metrics(font);
    const double maxWidth = view.width() - 2 * Theme::Space::l;
    // A long text is held to the view's width less margins and paddings; drawCapsule then elides
    // it.
    const double textWidth = std::min(metrics.horizontalAdvance(text), maxWidth - 2 * padX);
    const QSizeF size(textWidth + 2 * padX, metrics.height() + 2 * padY);
    painter.setFont(font);
    // A negative top counts up from the view's bottom: -110 with a view ending at 600 and a box 30
    // high puts its top at 460. A top edge meant as a plain coordinate must therefore not be
    // negative.
    return {view.center().x() - size.width() / 2, top < 0 ? view.bottom() + top - size.height() : top, size.width(),
            size.height()};
}

void drawCapsule(QPainter& painter, const QRectF& box, const QString& text, ColorScheme scheme, bool outlined,
                 double padX, PaintedTexts::List* texts)
{
    painter.save();
    const double r = box.height() / 2;
    const QColor fill = Theme::surface().resolve(scheme);
    if (outlined) {
        painter.setPen(QPen(Theme::border().resolve(scheme), 1));
        painter.setBrush(fill);
        // Half a unit in, so the outline, 1 wide, stays inside the box.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    } else {
        // Lifted off the map on a soft shadow, black at a tenth.
        const QRectF area = box.adjusted(-3 * hintShadowRadius, -3 * hintShadowRadius, 3 * hintShadowRadius,
                                         3 * hintShadowRadius + hintShadowDrop);
        // The area leaves three radii of room for the blur on each side and the drop besides
        // below: 24, and 26 at the bottom.
        BlurredShadow::paint(painter, area, QColor::fromRgbF(0, 0, 0, 0.1f), hintShadowRadius, QPointF(0, hintShadowDrop),
                             [&](QPainter& p) {
                                 p.setPen(Qt::NoPen);
                                 p.setBrush(fill);
                                 p.drawRoundedRect(box, r, r);
                             });
    }
    const QFontMetricsF metrics(painter.font());
    // padX has to be the value given to capsule; a larger one would elide text that fits.
    const QRectF inner = box.adjusted(padX, 0, -padX, 0);
    PaintedTexts::draw(painter, inner, metrics.elidedText(text, Qt::ElideRight, inner.width()),
                       Theme::text().resolve(scheme), fill, texts);
    painter.restore();
}

} // namespace

void turnArrow(QPainter& painter, QPointF centre, int delta, ColorScheme scheme)
{
    painter.save();
    const QRectF circle(centre - QPointF(17, 17), QSizeF(34, 34));
    painter.setBrush(Theme::surface().resolve(scheme));
    painter.setPen(QPen(Theme::primary().resolve(scheme), 1.6));
    painter.drawEllipse(circle.adjusted(0.8, 0.8, -0.8, -0.8));
    // A negative delta shows the counterclockwise arrow; zero counts as clockwise.
    SymbolTable::paint(painter, QRectF(centre - QPointF(9, 9), QSizeF(18, 18)),
                       delta < 0 ? u"arrow.counterclockwise" : u"arrow.clockwise", Theme::primary().resolve(scheme));
    painter.restore();
}

void bottomHint(QPainter& painter, const QRectF& view, const QString& text, ColorScheme scheme,
                PaintedTexts::List* texts)
{
    painter.save();
    const QRectF box = capsule(painter, view, text, -110, 14, 8);
    drawCapsule(painter, box, text, scheme, false, 14, texts);
    painter.restore();
}

void topHint(QPainter& painter, const QRectF& view, const QString& text, ColorScheme scheme,
             PaintedTexts::List* texts)
{
    painter.save();
    const QRectF box = capsule(painter, view, text, view.top() + 12, 12, 8);
    drawCapsule(painter, box, text, scheme, true, 12, texts);
    painter.restore();
}

double badgeSide(double scale)
{
    // Scale 1 gives the floor of 14, scale 2 gives 26.
    return std::max(13 * scale, 14.0);
}

void guide(QPainter& painter, const QRectF& figure, std::optional<Guide::Attention> attention, double scale,
           const SpacesMapScene& scene, PaintedTexts::List* texts)
{
    const WorldCity::DayPhase phase = scene.phase();
    // The same phases as lampsLit in MapCityDrawing; change both together, or the figure and the
    // street lamps will disagree.
    const bool lit = phase == WorldCity::DayPhase::dusk || phase == WorldCity::DayPhase::night;
    painter.save();
    // The figure is given a size but no position, so the origin is moved to its corner.
    painter.translate(figure.topLeft());
    VovuvadoFigure(lit).paint(painter, figure.size(), scene.t, scene.reduceMotion);
    painter.restore();
    if (!attention)
        return;
    const double b = badgeSide(scale);
    const bool isNew = *attention == Guide::Attention::new_;
    // The badge stands on the figure's top edge, centred.
    const QRectF badge(figure.center().x() - b / 2, figure.top() - b, b, b);
    painter.save();
    const QColor fill = isNew ? QColor(0xF2, 0xB8, 0x4B) : Theme::primary().resolve(scene.scheme);
    painter.setBrush(fill);
    painter.setPen(QPen(Theme::surface().resolve(scene.scheme), 1.5));
    painter.drawEllipse(badge.adjusted(0.75, 0.75, -0.75, -0.75));
    QFont font;
    // The sign grows with the scale and stays at 9 pixels or more, as QFont needs a pixel size
    // above zero.
    font.setPixelSize(int(std::lround(std::max(9 * scale, 9.0))));
    font.setBold(true);
    painter.setFont(font);
    PaintedTexts::draw(painter, badge, isNew ? QStringLiteral("!") : QStringLiteral("+"),
                       isNew ? QColor(0x2A, 0x25, 0x22) : Theme::primaryForeground().resolve(scene.scheme), fill, texts);
    painter.restore();
}

} // namespace SpacesMapOverlays
