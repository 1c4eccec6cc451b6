/*
 * Draws a capsule-shaped button that measures and paints its text with the same font. The chosen
 * state changes the fill and the border, while focus and the enabled state show separately as a
 * ring and in the text colour.
 */
#include "DozudOru/settings/ChoiceChip.h"

#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace choice_chip {

constexpr int across = 12;
constexpr int down = 6;

QFont font()
{
    return TypeScale::font(TypeScale::Style::subheadline);
}

}  // namespace choice_chip

ChoiceChip::ChoiceChip(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text.trimmed());
    setAccessibleName(text.trimmed());
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the chip but a mouse click does not focus it, so clicking alone draws no focus
    // ring.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Calling this, even with false, turns off checking, so a click no longer toggles the chip by
// itself.
void ChoiceChip::setMarked(bool marked)
{
    setCheckable(false);
    marked_ = marked;
    update();
}

QSize ChoiceChip::sizeHint() const
{
    const QFontMetrics metrics(choice_chip::font());
    // Text 50 wide and 18 high gives a chip of 74 by 30, and the fixed size policy holds it there.
    return {metrics.horizontalAdvance(text()) + 2 * choice_chip::across, metrics.height() + 2 * choice_chip::down};
}

void ChoiceChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    const bool chosen = isMarked();
    QColor fill = chosen ? Theme::primary().current() : Theme::surface2().current();
    // Only the fill is thinned to 15 percent; the border keeps the full primary colour.
    if (chosen)
        fill.setAlphaF(0.15);
    painter.fillPath(capsule, fill);
    painter.setPen(QPen(chosen ? Theme::primary().current() : Theme::border().current(), 1));
    painter.drawPath(capsule);
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), height() / 2.0);
    painter.setFont(choice_chip::font());
    painter.setPen(isEnabled() ? Theme::text().current() : Theme::textMuted().current());
    painter.drawText(rect(), Qt::AlignCenter, text());
}
