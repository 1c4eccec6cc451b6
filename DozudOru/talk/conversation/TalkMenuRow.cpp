/*
 * Draws a menu action as a flat, full-width button with a symbol, a title and a shade that follows
 * the pointer, a press or the focus. sizeHint() and paintEvent() share the paddings and take the
 * font's line height as the side of the icon's square, so a change to one must be made in the
 * other.
 */
#include "DozudOru/talk/conversation/TalkMenuRow.h"

#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>

namespace talk_menu_row {

constexpr int padH = 12;
constexpr int padV = 10;

}  // namespace talk_menu_row

TalkMenuRow::TalkMenuRow(const QString& text, const QString& symbol, bool destructive, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol), destructive_(destructive)
{
    setText(text);
    setAccessibleName(text);
    setFont(TypeScale::font(TypeScale::Style::body));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TalkMenuRow::sizeHint() const
{
    using namespace talk_menu_row;
    const int line = fontMetrics().height();
    const int width = 2 * padH + line + int(Theme::Space::s) + fontMetrics().horizontalAdvance(text());
    return {width, std::max(minimumHeight, line + 2 * padV)};
}

void TalkMenuRow::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void TalkMenuRow::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

void TalkMenuRow::paintEvent(QPaintEvent*)
{
    using namespace talk_menu_row;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown() || hasFocus()) {
        QColor hover = Theme::text().current();
        // A press deepens the shade that the pointer or the focus gives.
        hover.setAlphaF(isDown() ? 0.12 : 0.06);
        painter.fillRect(rect(), hover);
    }
    const QColor ink = destructive_ ? Theme::danger().current() : Theme::text().current();
    const int line = fontMetrics().height();
    // The square is kept even without a symbol, so titles of rows in the same menu start at the
    // same place. The symbol is inset by 2 on each side: a line of 20 draws it at 16.
    const QRectF icon(padH, (height() - line) / 2.0, line, line);
    if (!symbol_.isEmpty())
        SymbolTable::paint(painter, icon.adjusted(2, 2, -2, -2), symbol_, ink);
    const int left = int(icon.right()) + int(Theme::Space::s);
    painter.setPen(ink);
    // The row may be narrower than its hint, so the title is cut with an ellipsis at the trailing
    // padding.
    painter.drawText(QRect(left, 0, width() - left - padH, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, width() - left - padH));
    if (FocusRing::shown(*this))
        FocusRing::paint(painter, QRectF(rect()), Theme::Radius::control / 2 + 1);
}
