/*
 * Paints a badge of fixed size in three layers: the rounded square, the glow when lit, and the
 * mascot on top, so that the glow shows only where the mascot leaves it free.
 */
#include "DozudOru/assistant/view/VovuvadoBadge.h"

#include "DozudOru/islands/MascotTile.h"
#include "DozudOru/world/MascotSprite.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/Theme.h"
#include "design-system/ui/AccessibleSilence.h"

#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>

namespace vovuvado_badge {

constexpr int side = 48;
constexpr qreal radius = 15;
constexpr qreal glowRadius = 11;
constexpr QPointF glowOffset{11, 2};
constexpr qreal glowOpacity = 0.9;
constexpr QSizeF mascot{30, 28};

} // namespace vovuvado_badge

VovuvadoBadge::VovuvadoBadge(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("assistant.header.badge"));
    setFixedSize(sizeHint());
    // Clicks and hovers go to whatever lies beneath the badge.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    AccessibleSilence::apply(this);
}

void VovuvadoBadge::setLit(bool lit)
{
    // Setting the same state again costs no repaint, so callers may do it on each refresh.
    if (lit_ == lit)
        return;
    lit_ = lit;
    update();
}

QSize VovuvadoBadge::sizeHint() const
{
    return {vovuvado_badge::side, vovuvado_badge::side};
}

void VovuvadoBadge::paintEvent(QPaintEvent*)
{
    namespace b = vovuvado_badge;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF badge(0, 0, b::side, b::side);
    painter.fillPath(ContinuousRoundedRect::path(badge, b::radius), MascotTile::fill());
    if (lit_) {
        // The badge's centre is (24, 24), so the glow sits at (35, 26) and reaches from 24 to 46
        // across, inside the 48 wide square.
        const QPointF centre = badge.center() + b::glowOffset;
        QColor glow = Theme::accent().current();
        glow.setAlphaF(b::glowOpacity);
        QRadialGradient gradient(centre, b::glowRadius);
        gradient.setColorAt(0, glow);
        // Fades to the same colour at zero alpha, so the rim blends into the square without a tint
        // of another colour.
        glow.setAlphaF(0);
        gradient.setColorAt(1, glow);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(centre, b::glowRadius, b::glowRadius);
    }
    // Centres the mascot: its corner falls at (9, 10).
    const QPointF corner = badge.center() - QPointF(b::mascot.width() / 2, b::mascot.height() / 2);
    MascotSprite::paintIdle(painter, QRectF(corner, b::mascot));
}
