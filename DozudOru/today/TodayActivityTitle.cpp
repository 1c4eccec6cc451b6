#include "DozudOru/today/TodayActivityTitle.h"

#include "design-system/Theme.h"

#include <QtCore/QEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>

namespace today_activity_title {

// The width a title that has none yet is measured at for its size hint.
constexpr int hintCharacters = 40;
// How many widths' heights are kept.
constexpr qsizetype keptHeights = 4;

QFont semibold(QFont font)
{
    font.setWeight(QFont::DemiBold);
    return font;
}

}  // namespace today_activity_title

TodayActivityTitle::TodayActivityTitle(const QString& text, qsizetype nameLength, QWidget* parent)
    : QWidget(parent), text_(text), nameLength_(std::clamp<qsizetype>(nameLength, 0, text.size()))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

TodayActivityTitle::Laid TodayActivityTitle::layOut(const QString& text, qsizetype boldLength, int width) const
{
    auto layout = std::make_shared<QTextLayout>(text, font(), this);
    QTextLayout::FormatRange bold;
    bold.start = 0;
    bold.length = int(boldLength);
    bold.format.setFontWeight(QFont::DemiBold);
    layout->setFormats({bold});
    QTextOption option;
    // A word longer than the line (an address) breaks where it must.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    qreal y = 0;
    qreal shownHeight = 0;
    int lines = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        if (++lines <= maxLines)
            shownHeight = y;
    }
    layout->endLayout();
    return {layout, lines, int(std::ceil(shownHeight))};
}

TodayActivityTitle::Laid TodayActivityTitle::layOut(int width) const
{
    width = std::max(width, 1);
    Laid whole = layOut(text_, nameLength_, width);
    if (whole.lines <= maxLines)
        return whole;
    // The rest from the last line on, cut to that line. Measured in the
    // semibold font while the name runs into it, so that the cut never
    // comes out wider than the line.
    const int cut = whole.layout->lineAt(maxLines - 1).textStart();
    const bool nameRunsOn = cut < nameLength_;
    const QFontMetrics metrics(nameRunsOn ? today_activity_title::semibold(font()) : font(), this);
    const QString rest = metrics.elidedText(text_.mid(cut), Qt::ElideRight, width);
    // A forced break where the layout broke, so that the cut rest stays on its line.
    const QString shown = text_.left(cut) + QChar(QChar::LineSeparator) + rest;
    return layOut(shown, nameRunsOn ? nameLength_ + 1 : nameLength_, width);
}

const TodayActivityTitle::Laid& TodayActivityTitle::laidAtWidth() const
{
    if (!drawn_ || drawn_->first != width())
        drawn_.emplace(width(), layOut(width()));
    return drawn_->second;
}

QString TodayActivityTitle::shownText() const
{
    const Laid& laid = laidAtWidth();
    QStringList lines;
    for (int at = 0; at < std::min(laid.lines, maxLines); ++at) {
        const QTextLine line = laid.layout->lineAt(at);
        lines.append(laid.layout->text().mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator).trimmed());
    }
    return lines.join(QLatin1Char('\n'));
}

int TodayActivityTitle::heightForWidth(int width) const
{
    const auto known = std::find_if(heights_.cbegin(), heights_.cend(),
                                    [width](const std::pair<int, int>& kept) { return kept.first == width; });
    if (known != heights_.cend())
        return known->second;
    const int height = layOut(width).height;
    if (heights_.size() >= today_activity_title::keptHeights)
        heights_.removeFirst();
    heights_.append({width, height});
    return height;
}

QSize TodayActivityTitle::sizeHint() const
{
    const int width = fontMetrics().averageCharWidth() * today_activity_title::hintCharacters;
    return {width, heightForWidth(width)};
}

// One line, and room for the ellipsis.
QSize TodayActivityTitle::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(QStringLiteral("\u2026")), metrics.height()};
}

void TodayActivityTitle::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        drawn_.reset();
        heights_.clear();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void TodayActivityTitle::paintEvent(QPaintEvent*)
{
    const Laid& laid = laidAtWidth();
    QPainter painter(this);
    painter.setPen(Theme::text().current());
    for (int at = 0; at < std::min(laid.lines, maxLines); ++at)
        laid.layout->lineAt(at).draw(&painter, QPointF(0, 0));
}
