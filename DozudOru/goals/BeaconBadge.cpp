/*
 * Paints a goal's beacon as a tinted rounded square with a symbol, both chosen from the stage
 * given at construction. The painted colours are read from the theme at each paint, but the glow
 * effect stores its colour, so that is set on creation and again at each palette change.
 */
#include "DozudOru/goals/BeaconBadge.h"

#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/AccessibleSilence.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsDropShadowEffect>

namespace beacon_badge {

constexpr int side = 40;
constexpr int glow = 6;
constexpr qreal radius = 14;
constexpr int symbolSize = 18;
// The glow of a reached goal: a shadow of the badge, blurred over 8 points
// (Qt's blur radius is twice a shadow's radius) at 0.6 of the warning
// colour, not offset. It reaches past the widget into its neighbours' room.
constexpr qreal glowRadius = 8;
constexpr qreal glowOpacity = 0.6;

DynamicColor fill(int stage)
{
    // Stage 0 has no warning tint, 1 and 2 use it at 0.2 and 0.45 opacity, and from 3 up it is
    // solid.
    switch (stage) {
    case 0: return Theme::surface2();
    case 1: return Theme::warning().withOpacity(0.2);
    case 2: return Theme::warning().withOpacity(0.45);
    default: return Theme::warning();
    }
}

}  // namespace beacon_badge

BeaconBadge::BeaconBadge(int stage, QWidget* parent) : QWidget(parent), stage_(stage)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
    setObjectName(QStringLiteral("goal.beacon"));
    AccessibleSilence::apply(this);
    PaintedFill::declare(this, beacon_badge::fill(stage_));
    if (stage_ >= 3) {
        auto* glow = new QGraphicsDropShadowEffect(this);
        glow->setBlurRadius(2 * beacon_badge::glowRadius);
        glow->setOffset(0, 0);
        // The widget owns the effect from here. refreshGlow() finds it through graphicsEffect(),
        // so it must be installed before that call.
        setGraphicsEffect(glow);
        refreshGlow();
    }
}

void BeaconBadge::refreshGlow()
{
    // Below stage 3 there is no effect: the cast gives null and nothing happens.
    if (auto* glow = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect()))
        glow->setColor(Theme::warning().withOpacity(beacon_badge::glowOpacity).current());
}

void BeaconBadge::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refreshGlow();
}

QSize BeaconBadge::sizeHint() const
{
    // Room around the square for the glow.
    const int side = beacon_badge::side + 2 * beacon_badge::glow;
    // 40 + 2 * 6 = 52 points a side, which the constructor fixes as the widget's size.
    return {side, side};
}

void BeaconBadge::paintEvent(QPaintEvent*)
{
    using namespace beacon_badge;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(glow, glow, side, side);
    painter.fillPath(ContinuousRoundedRect::path(square, radius), fill(stage_).current());
    // On the solid fill a warning-coloured symbol would vanish, so there it takes the background
    // colour.
    const QColor symbol = stage_ == 0 ? Theme::textMuted().current()
                          : stage_ >= 3 ? Theme::background().current()
                                        : Theme::warning().current();
    // The centre is at 26, so the 18-point glyph spans 17 to 35 on both axes.
    const QRectF glyph(square.center() - QPointF(symbolSize / 2.0, symbolSize / 2.0), QSizeF(symbolSize, symbolSize));
    SymbolTable::paint(painter, glyph, u"scope", symbol);
}
