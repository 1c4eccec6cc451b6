/*
 * Paints one item around the painter's origin in layers from back to front: shadow, glow, object,
 * then the badges. WorldScene::appearance turns the item and the time into an object, a decay
 * stage and an urgency, and SceneArt gives the colours and symbols. paint and label both treat a
 * calm world as fresh, so picture and spoken text agree on the stage.
 */
#include "DozudOru/world/room/RoomItemFigure.h"

#include "DozudOru/spaces/SceneArt.h"
#include "ZazorKit/scene/WorldScene.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorWorld/painter/RoomObjectShape.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace room_item_figure {

constexpr double symbolSize = 14;

// Scales the alpha the colour already has: 0.5 faded by 0.7 gives 0.35.
QColor faded(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

void fillEllipse(QPainter& painter, const QRectF& rect, const QColor& color)
{
    QPainterPath path;
    path.addEllipse(rect);
    painter.fillPath(path, color);
}

void symbol(QPainter& painter, const QString& name, QPointF centre, const QColor& color)
{
    const QRectF box(centre.x() - symbolSize / 2, centre.y() - symbolSize / 2, symbolSize, symbolSize);
    SymbolTable::paint(painter, box, name, color);
}

} // namespace room_item_figure

namespace RoomItemFigure {

void paint(QPainter& painter, const Item& item, bool isCalm, const QDateTime& now)
{
    namespace f = room_item_figure;
    const SceneAppearance look = WorldScene::appearance(item, now, Calendar::current());
    const SceneArt::Art art = SceneArt::art(look.object);
    // This one override turns off both the fading and the decay badge; urgency is left alone, so
    // the glow still shows in a calm world.
    const DecayStage stage = isCalm ? DecayStage::fresh : look.stage;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Multiplied into the caller's opacity rather than replacing it, and in force for every layer
    // below, the shadow and badges included.
    if (stage == DecayStage::stale)
        painter.setOpacity(painter.opacity() * 0.75);
    f::fillEllipse(painter, QRectF(-16, -4, 32, 8), f::faded(Theme::borderStrongSoft().current(), 0.7));
    // The glow is a circle of radius 22 around (0, -14), drawn before the object so that it stays
    // behind it.
    if (look.urgency != SceneUrgency::later) {
        const QColor glow = look.urgency == SceneUrgency::overdue ? Theme::primary().current() : Theme::accent().current();
        f::fillEllipse(painter, QRectF(-22, -36, 44, 44), f::faded(glow, 0.18));
    }
    const QColor ink = art.colors->ink.current();
    RoomObjectShape::draw(look.object, painter, art.colors->tint.current(), ink);
    if (!RoomObjectShape::hasOwnShape(look.object))
        f::symbol(painter, art.symbol, {0, -13}, ink);
    if (stage != DecayStage::fresh) {
        const Decay decay = WorldScene::catalog().value(look.object).decay;
        if (const std::optional<QString> badge = SceneArt::decaySymbol(decay)) {
            const QColor colour = stage == DecayStage::stale ? Theme::warning().current() : Theme::textMuted().current();
            f::symbol(painter, *badge, {14, -34}, colour);
        }
    }
    // The star's box spans x from -21 to -7 and the decay badge's from 7 to 21, so both can show
    // at once.
    if (item.important.value_or(false))
        f::symbol(painter, QStringLiteral("star.fill"), {-14, -34}, Theme::accent().current());
    painter.restore();
}

QString label(const Item& item, bool isCalm, const QDateTime& now)
{
    const SceneAppearance look = WorldScene::appearance(item, now, Calendar::current());
    return SceneArt::accessibilityLabel(item, look, isCalm ? DecayStage::fresh : look.stage);
}

} // namespace RoomItemFigure
