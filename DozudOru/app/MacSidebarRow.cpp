#include "DozudOru/app/MacSidebarRow.h"

#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorTokens.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QLocale>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QHelpEvent>
#include <QtGui/QPen>
#include <QtGui/QTextLayout>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mac_sidebar_row {

constexpr int height = 30;
constexpr int glyphSize = 16;
constexpr int padding = 10;
// The rounded area stands this far inside the row on each side.
constexpr int inset = 4;

// The caption font with digits of one width.
QFont captionFont()
{
    return MonospacedDigits::of(TypeScale::font(TypeScale::Style::caption));
}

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
    shaped_.reset();
    neededWidth_.reset();
    setAccessibleName(title);
    // A longer title (another language) asks the sidebar for its width.
    updateGeometry();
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
    updateGeometry();
    update();
}

QString MacSidebarRow::countText() const
{
    if (!count_ || *count_ <= 0)
        return QString();
    // A whole number as the desktop's locale writes it.
    return QLocale::system().toString(*count_);
}

int MacSidebarRow::neededWidth() const
{
    return needed().width;
}

const MacSidebarRow::Needed& MacSidebarRow::needed() const
{
    using namespace mac_sidebar_row;
    // Kept until the title, the count, the language or the interface's
    // font changes: every layout pass asks.
    const QFont base = QGuiApplication::font();
    const QString language = L10n::locale();
    if (neededWidth_ && base.isCopyOf(neededWidth_->font) && neededWidth_->number == count_
        && neededWidth_->language == language)
        return *neededWidth_;
    const QString count = countText();
    Shaped shaped = count.isEmpty() ? Shaped{} : shape(count, captionFont());
    const int countWidth = count.isEmpty() ? 0 : shaped.width + 4;
    const int width = 2 * inset + padding + glyphSize + 4 + titleWidth(TypeScale::font(TypeScale::Style::body))
        + countWidth + padding;
    neededWidth_ = Needed{base, count_, language, count, std::move(shaped), countWidth, width};
    return *neededWidth_;
}

MacSidebarRow::Shaped MacSidebarRow::shape(const QString& text, const QFont& font) const
{
    // The font as this row's painter resolves it.
    const QFont resolved(font.resolve(this->font()), this);
    auto layout = std::make_shared<QTextLayout>(text, resolved);
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(std::numeric_limits<int>::max() / 256);
    layout->endLayout();
    return Shaped{resolved, layout, int(std::lround(line.horizontalAdvance()))};
}

bool MacSidebarRow::draw(QPainter& painter, const Shaped& shaped, const QRectF& rect, Qt::Alignment alignment)
{
    if (!shaped.layout || shaped.font != painter.font())
        return false;
    const QTextLine line = shaped.layout->lineAt(0);
    const qreal x = alignment & Qt::AlignRight ? rect.right() - line.horizontalAdvance() : rect.x();
    line.draw(&painter, QPointF(x, rect.y() + (rect.height() - (line.ascent() + line.descent())) / 2));
    return true;
}

const MacSidebarRow::Shaped& MacSidebarRow::shapedTitle(const QFont& font) const
{
    if (!shaped_ || shaped_->font != QFont(font.resolve(this->font()), this))
        shaped_ = shape(title_, font);
    return *shaped_;
}

// The layout asks for it before the first paint, which then draws a title
// that fits as it is, without shaping it again.
int MacSidebarRow::titleWidth(const QFont& font) const
{
    return shapedTitle(font).width;
}

QSize MacSidebarRow::sizeHint() const
{
    return {std::max(200, neededWidth()), mac_sidebar_row::height};
}

// A title cut short by a narrow sidebar (a long island name) shows whole in
// the row's tooltip.
bool MacSidebarRow::event(QEvent* event)
{
    // The desktop's locale changed while the row shows (the application
    // hands the change to every widget): the count is written again in it,
    // and its width may differ.
    if (event->type() == QEvent::LocaleChange) {
        neededWidth_.reset();
        setAccessibleDescription(countText());
        updateGeometry();
        update();
    }
    if (event->type() == QEvent::ToolTip) {
        if (neededWidth() > width())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), title_, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractButton::event(event);
}

void MacSidebarRow::paintEvent(QPaintEvent*)
{
    using namespace mac_sidebar_row;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(inset, 1, -inset, -1);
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

    const Needed& measured = needed();
    const QString& count = measured.count;
    const int countWidth = measured.countWidth;
    QRectF text = area.adjusted(padding + glyphSize + 4, 0, -(padding + countWidth), 0);
    const QFont body = TypeScale::font(TypeScale::Style::body);
    painter.setFont(body);
    painter.setPen(Theme::text().current());
    const Shaped& title = shapedTitle(body);
    if (title.width > int(text.width()) || !draw(painter, title, text, Qt::AlignLeft))
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetrics(body).elidedText(title_, Qt::ElideRight, int(text.width())));
    if (!count.isEmpty()) {
        painter.setFont(captionFont());
        painter.setPen(Theme::textMuted().current());
        const QRectF countArea = area.adjusted(0, 0, -padding, 0);
        if (!draw(painter, measured.countShaped, countArea, Qt::AlignRight))
            painter.drawText(countArea, Qt::AlignVCenter | Qt::AlignRight, count);
    }
}
