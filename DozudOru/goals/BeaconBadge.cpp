#include "DozudOru/goals/BeaconBadge.h"

#include "ZazorKit/figures/ContinuousRoundedRect.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace beacon_badge {

constexpr int side = 40;
constexpr int glow = 6;
constexpr qreal radius = 14;
constexpr int symbolSize = 18;

DynamicColor fill(int stage)
{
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
    PaintedFill::declare(this, beacon_badge::fill(stage_));
}

QSize BeaconBadge::sizeHint() const
{
    // Room around the square for the glow.
    const int side = beacon_badge::side + 2 * beacon_badge::glow;
    return {side, side};
}

void BeaconBadge::paintEvent(QPaintEvent*)
{
    using namespace beacon_badge;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(glow, glow, side, side);
    if (stage_ >= 3) {
        // A soft halo: rings fading outwards.
        QColor halo = Theme::warning().current();
        for (int ring = glow; ring > 0; --ring) {
            halo.setAlphaF(0.6 * (1.0 - qreal(ring) / (glow + 1)) / 3.0);
            painter.fillPath(ContinuousRoundedRect::path(square.adjusted(-ring, -ring, ring, ring), radius + ring), halo);
        }
    }
    painter.fillPath(ContinuousRoundedRect::path(square, radius), fill(stage_).current());
    const QColor symbol = stage_ == 0 ? Theme::textMuted().current()
                          : stage_ >= 3 ? Theme::background().current()
                                        : Theme::warning().current();
    const QRectF glyph(square.center() - QPointF(symbolSize / 2.0, symbolSize / 2.0), QSizeF(symbolSize, symbolSize));
    SymbolTable::paint(painter, glyph, u"scope", symbol);
}
