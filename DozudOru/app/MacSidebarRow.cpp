#include "DozudOru/app/MacSidebarRow.h"

#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorTokens.h"
#include "l10n/engine/L10n.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>

namespace mac_sidebar_row {

constexpr int height = 30;
constexpr int glyphSize = 16;
constexpr int padding = 10;

}  // namespace mac_sidebar_row

MacSidebarRow::MacSidebarRow(const QString& objectName, const QString& title, const QString& symbol, QWidget* parent)
    : QAbstractButton(parent), title_(title), symbol_(symbol)
{
    setObjectName(objectName);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MacSidebarRow::setTitle(const QString& title)
{
    if (title_ == title)
        return;
    title_ = title;
    setAccessibleName(title);
    update();
}

void MacSidebarRow::setSymbol(const QString& symbol)
{
    symbol_ = symbol;
    update();
}

void MacSidebarRow::setCount(std::optional<qint64> count)
{
    if (count_ == count)
        return;
    count_ = count;
    setAccessibleDescription(countText());
    update();
}

QString MacSidebarRow::countText() const
{
    if (!count_ || *count_ <= 0)
        return QString();
    return L10n::formattingLocale().toString(*count_);
}

QSize MacSidebarRow::sizeHint() const
{
    return {200, mac_sidebar_row::height};
}

void MacSidebarRow::paintEvent(QPaintEvent*)
{
    using namespace mac_sidebar_row;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(4, 1, -4, -1);
    QPainterPath shape;
    shape.addRoundedRect(area, 7, 7);
    const bool hovered = underMouse() && isEnabled();
    if (isChecked() || isDown() || hovered) {
        QColor fill = Theme::primary().current();
        fill.setAlphaF(isChecked() ? 0.18 : isDown() ? 0.10 : 0.06);
        painter.fillPath(shape, fill);
    }
    // Reached with Tab: a ring says which row Space opens.
    if (hasFocus()) {
        painter.setPen(QPen(ZazorTokens::focusRing().current(), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }
    const QColor tint = Theme::primary().current();
    const QRectF icon(area.left() + padding - 4, area.center().y() - glyphSize / 2.0, glyphSize, glyphSize);
    SymbolTable::paint(painter, icon, symbol_, tint);

    const QString count = countText();
    QFont caption = TypeScale::font(TypeScale::Style::caption);
    caption.setStyleHint(QFont::Monospace);
    const int countWidth = count.isEmpty() ? 0 : QFontMetrics(caption).horizontalAdvance(count) + 4;
    QRectF text = area.adjusted(padding + glyphSize + 4, 0, -(padding + countWidth), 0);
    painter.setFont(TypeScale::font(TypeScale::Style::body));
    painter.setPen(Theme::text().current());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(painter.font()).elidedText(title_, Qt::ElideRight, int(text.width())));
    if (!count.isEmpty()) {
        painter.setFont(caption);
        painter.setPen(Theme::textMuted().current());
        painter.drawText(area.adjusted(0, 0, -padding, 0), Qt::AlignVCenter | Qt::AlignRight, count);
    }
}
