/*
 * Draws a menu button as one rounded pill, with symbol, text and down chevron placed by hand from
 * left to right. The size hint and the painting add up the same paddings, gaps and sides, so a
 * change to the row has to be made in both, or the text is elided or leaves a gap.
 */
#include "DozudOru/assistant/cards/TintPill.h"

#include "design-system/ContinuousRoundedRect.h"
#include "design-system/SymbolTable.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorTokens.h"

#include <QtGui/QPainter>

namespace tint_pill {

constexpr int horizontalPadding = 9;
constexpr int verticalPadding = 6;
constexpr int spacing = 4;
constexpr int chevronSide = 8;
constexpr double radius = 9;
// Both fill opacities multiply the tint's own alpha: a tint with alpha 0.5 is filled at 0.06, and
// at 0.1 while pressed.
constexpr double fillOpacity = 0.12;
constexpr double pressedOpacity = 0.2;
constexpr double disabledOpacity = 0.45;

int symbolSide()
{
    return TypeScale::size(TypeScale::Style::caption2);
}

}  // namespace tint_pill

TintPill::TintPill(const QString& symbol, const QString& text, QColor tint, QWidget* parent)
    : QToolButton(parent), symbol_(symbol), tint_(std::move(tint))
{
    setText(text);
    setFont(textFont());
    // Opens the menu on press, without a delay.
    setPopupMode(QToolButton::InstantPopup);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(text);
}

QFont TintPill::textFont() const
{
    return TypeScale::font(TypeScale::Style::caption, QFont::DemiBold);
}

QSize TintPill::sizeHint() const
{
    using namespace tint_pill;
    const QFontMetrics metrics(font());
    // One pixel to spare, so that the text is never elided at its own width.
    const int width = symbolSide() + spacing + metrics.horizontalAdvance(text()) + 1 + spacing + chevronSide;
    const int height = std::max({metrics.height(), symbolSide(), chevronSide});
    return {width + 2 * horizontalPadding, height + 2 * verticalPadding};
}

void TintPill::paintEvent(QPaintEvent*)
{
    using namespace tint_pill;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(disabledOpacity);
    QColor fill = tint_;
    fill.setAlphaF(float(tint_.alphaF() * (isDown() ? pressedOpacity : fillOpacity)));
    painter.fillPath(ContinuousRoundedRect::path(QRectF(rect()), radius), fill);
    // Reached with the keyboard, it shows where the focus is, as other controls do.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        // The outline runs 1 px inside the edge and its 2 px pen reaches 1 px to either side, so
        // the widget doesn't clip it.
        painter.setPen(QPen(ZazorTokens::focusRing().current(), 2));
        painter.drawPath(ContinuousRoundedRect::path(QRectF(rect()).adjusted(1, 1, -1, -1), radius - 1));
        painter.setPen(Qt::NoPen);
    }

    const QRect inner = rect().adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    const int middle = inner.center().y();
    int x = inner.left();
    const int side = symbolSide();
    painter.drawPixmap(x, middle - side / 2, SymbolTable::pixmap(symbol_, side, tint_));
    x += side + spacing;
    const QFontMetrics metrics(font());
    // QRect::right() is left + width - 1, hence the + 1. At the hinted width this gives the text's
    // advance plus one; in a narrower pill it shrinks, stopping at 0, and the text is elided to
    // fit.
    const int textWidth = std::max(0, inner.right() - chevronSide - spacing - x + 1);
    painter.setFont(font());
    painter.setPen(tint_);
    painter.drawText(QRect(x, inner.top(), textWidth, inner.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(text(), Qt::ElideRight, textWidth));
    painter.drawPixmap(inner.right() - chevronSide + 1, middle - chevronSide / 2,
                       SymbolTable::pixmap(u"chevron.down", chevronSide, tint_));
}
