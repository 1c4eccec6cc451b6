#include "DozudOru/talk/conversation/TalkJumpButton.h"

#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorTokens.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace talk_jump_button {

constexpr int padding = 12;
constexpr int gap = 5;

// The icon font's chevron spans only the middle half of its square, where
// the desktop's own chevron of a text size is nearly that size wide: the
// square is drawn at 1.75 times the label's size, and only the chevron's
// own width takes room in the row, so the count stands 5 points from it.
int chevronSquare(const QFont& font)
{
    return int(font.pixelSize() * 1.75);
}

int chevronWidth(const QFont& font)
{
    return chevronSquare(font) / 2;
}

}  // namespace talk_jump_button

TalkJumpButton::TalkJumpButton(QWidget* parent) : QAbstractButton(parent)
{
    // The count keeps its width as it changes.
    setFont(MonospacedDigits::of(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold)));
    setCursor(Qt::PointingHandCursor);
}

void TalkJumpButton::setCount(const QString& count)
{
    if (count == text())
        return;
    setText(count);
    updateGeometry();
    update();
}

QSize TalkJumpButton::sizeHint() const
{
    using namespace talk_jump_button;
    int width = 2 * padding + chevronWidth(font());
    if (!text().isEmpty())
        width += gap + fontMetrics().horizontalAdvance(text());
    return {std::max(side, width), side};
}

void TalkJumpButton::paintEvent(QPaintEvent*)
{
    using namespace talk_jump_button;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    QPainterPath capsule;
    capsule.addRoundedRect(area, area.height() / 2, area.height() / 2);
    painter.fillPath(capsule, Theme::surface2().current());
    if (isDown() || underMouse()) {
        QColor shade = Theme::text().current();
        shade.setAlphaF(isDown() ? 0.08 : 0.04);
        painter.fillPath(capsule, shade);
    }
    if (hasFocus()) {
        painter.setPen(QPen(ZazorTokens::focusRing().current(), 2));
        painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), area.height() / 2 - 1, area.height() / 2 - 1);
    }
    const QColor ink = Theme::text().current();
    const int chevron = chevronWidth(font());
    const int square = chevronSquare(font());
    const int content = chevron + (text().isEmpty() ? 0 : gap + fontMetrics().horizontalAdvance(text()));
    const qreal left = area.center().x() - content / 2.0;
    const QPointF middle(left + chevron / 2.0, area.center().y());
    SymbolTable::paint(painter, QRectF(middle.x() - square / 2.0, middle.y() - square / 2.0, square, square),
                       u"chevron.down", ink);
    if (text().isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(QRectF(left + chevron + gap, 0, area.width(), area.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
}

void TalkJumpButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void TalkJumpButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}
