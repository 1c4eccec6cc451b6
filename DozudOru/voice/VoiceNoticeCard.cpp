/*
 * Paints a widget as a rounded card over a shadow made of stacked translucent rings, both placed
 * by one inset rectangle.
 */
#include "DozudOru/voice/VoiceNoticeCard.h"

#include "design-system/ContinuousRoundedRect.h"
#include "design-system/Theme.h"

#include <QtGui/QPainter>

VoiceNoticeCard::VoiceNoticeCard(QWidget* parent) : QFrame(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

QRect VoiceNoticeCard::surface() const
{
    // A widget of 100 by 50 gives a card at (6, 4) of 88 by 38; the widest ring, moved down 2,
    // then fills the widget exactly.
    return rect().adjusted(shadowBlur, shadowBlur - shadowDrop, -shadowBlur, -(shadowBlur + shadowDrop));
}

void VoiceNoticeCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF card = surface();
    // A blurred shadow, black at a tenth at its heart, drawn as rings that
    // fade outwards.
    for (int ring = shadowBlur; ring >= 1; --ring) {
        const double spread = ring;
        // Each ring has alpha 4 (25.5 / 6, cut); six overlap next to the card.
        painter.setBrush(QColor(0, 0, 0, int(255 * 0.10 / shadowBlur)));
        painter.drawPath(ContinuousRoundedRect::path(
            card.translated(0, shadowDrop).adjusted(-spread, -spread, spread, spread), radius + spread));
    }
    painter.setBrush(Theme::surface().current());
    painter.drawPath(ContinuousRoundedRect::path(card, radius));
}
