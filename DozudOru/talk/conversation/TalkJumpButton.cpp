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

int chevronSide(const QFont& font)
{
    return QFontMetrics(font).height() - 4;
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
    int width = 2 * padding + chevronSide(font());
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
    const int chevron = chevronSide(font());
    const int content = chevron + (text().isEmpty() ? 0 : gap + fontMetrics().horizontalAdvance(text()));
    const qreal left = area.center().x() - content / 2.0;
    SymbolTable::paint(painter, QRectF(left, area.center().y() - chevron / 2.0, chevron, chevron), u"chevron.down",
                       ink);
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
