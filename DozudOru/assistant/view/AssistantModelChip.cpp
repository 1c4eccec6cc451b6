/*
 * Sizes and paints a tool button as a title with a chevron on a pill that appears under the
 * pointer. The size hint and the painting build on the same font, paddings and chevron side, so a
 * change to one layout has to be made in the other as well.
 */
#include "DozudOru/assistant/view/AssistantModelChip.h"

#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

namespace assistant_model_chip {

// Between the title and the chevron.
constexpr int spacing = 4;
constexpr qreal disabledOpacity = 0.45;
constexpr qreal hoverOpacity = 0.6;

QFont font()
{
    return TypeScale::font(TypeScale::Style::caption);
}

// The chevron is a square as high as the caption line, so it grows with the font and never makes
// the chip taller.
int chevronSide()
{
    return QFontMetrics(font()).height();
}

} // namespace assistant_model_chip

AssistantModelChip::AssistantModelChip(QWidget* parent) : QToolButton(parent)
{
    setPopupMode(QToolButton::InstantPopup);
    // An auto-raised tool button repaints when the pointer enters or leaves, which lets the hover
    // fill in paintEvent follow it.
    setAutoRaise(true);
    setFont(assistant_model_chip::font());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// [s][title][4][chevron][s], the caption line plus xs above and below.
QSize AssistantModelChip::sizeHint() const
{
    const QFontMetrics metrics(assistant_model_chip::font());
    const int pad = int(Theme::Space::s);
    return {pad + metrics.horizontalAdvance(text()) + assistant_model_chip::spacing + assistant_model_chip::chevronSide()
                + pad,
            metrics.height() + 2 * int(Theme::Space::xs)};
}

void AssistantModelChip::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side keeps the antialiased edge of the pill inside the widget.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (isEnabled() && (underMouse() || isDown())) {
        QColor hover = Theme::surface2().current();
        hover.setAlphaF(float(assistant_model_chip::hoverOpacity));
        painter.setPen(Qt::NoPen);
        painter.setBrush(hover);
        painter.drawRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
    }
    if (hasFocus())
        FocusRing::paint(painter, QRectF(rect()), height() / 2.0);
    // Set after the fill and the ring, so the fading reaches just the title and the chevron.
    if (!isEnabled())
        painter.setOpacity(assistant_model_chip::disabledOpacity);
    const QFontMetrics metrics(assistant_model_chip::font());
    const int side = assistant_model_chip::chevronSide();
    const int pad = int(Theme::Space::s);
    // The size hint's sum solved for the title: a chip narrower than its hint shortens the title,
    // while the chevron keeps its full side. The width can fall below zero, hence the clamp in the
    // label.
    const int textWidth = width() - 2 * pad - assistant_model_chip::spacing - side;
    const QRect label(pad, 0, std::max(0, textWidth), height());
    painter.setFont(assistant_model_chip::font());
    painter.setPen(Theme::textMuted().current());
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(text(), Qt::ElideRight, label.width()));
    // QRect's right() is the last pixel inside, one less than left plus width; the 1 makes the gap
    // exactly `spacing`.
    const QRect chevron(label.right() + 1 + assistant_model_chip::spacing, (height() - side) / 2, side, side);
    SymbolTable::icon(u"chevron.down", Theme::textMuted()).paint(&painter, chevron);
}

void AssistantModelChip::changeEvent(QEvent* event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
}
