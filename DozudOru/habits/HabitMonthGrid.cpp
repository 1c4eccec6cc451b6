/*
 * Arranges a month's cells in rows of seven and fills each from a lookup that runs while painting.
 * setMonth() replaces kind, today, cells and lookup together. The marks are not kept here, so a
 * mark that changes behind the lookup shows at the next repaint. The height follows from the
 * number of rows alone, whatever the width.
 */
#include "DozudOru/habits/HabitMonthGrid.h"

#include "ZazorKit/habits/HabitCardRules.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace habit_month_grid {

constexpr int cellHeight = 32;
constexpr int gap = 4;

}  // namespace habit_month_grid

HabitMonthGrid::HabitMonthGrid(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void HabitMonthGrid::setMonth(HabitMath::Kind kind, const QString& today, MarkOf markOf)
{
    kind_ = kind;
    today_ = today;
    cells_ = HabitCardRules::monthCells(today);
    markOf_ = std::move(markOf);
    updateGeometry();
    update();
}

int HabitMonthGrid::rows() const
{
    // Rounds up, so a partly filled last week still gets its row: 35 cells give 5 rows, 36 give 6.
    return int((cells_.size() + 6) / 7);
}

int HabitMonthGrid::heightForWidth(int) const
{
    using namespace habit_month_grid;
    // The last row has no gap below it: 5 rows take 5 * 36 - 4 = 176 pixels. Without cells the sum
    // is -4, which becomes 0.
    return std::max(0, rows() * (cellHeight + gap) - gap);
}

QSize HabitMonthGrid::sizeHint() const
{
    return {7 * 40, heightForWidth(0)};
}

QColor HabitMonthGrid::dayFill(const QString& day) const
{
    // Days are compared as text, which follows the calendar only while the keys put the year first
    // and pad month and day with zeros.
    if (day > today_)
        return Qt::transparent;
    const std::optional<HabitMath::Value> value = markOf_ ? markOf_(day) : std::nullopt;
    if (!value)
        return Theme::surface2().current();
    if (HabitMath::isOk(kind_, *value))
        return Theme::success().withOpacity(0.8).current();
    if (HabitMath::isSlip(kind_, *value))
        return Theme::warning().withOpacity(0.8).current();
    return Theme::textMuted().withOpacity(0.3).current();
}

void HabitMonthGrid::paintEvent(QPaintEvent*)
{
    using namespace habit_month_grid;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(MonospacedDigits::of(TypeScale::font(TypeScale::Style::caption2)));
    const qreal cellWidth = (width() - 6 * gap) / 7.0;
    for (int i = 0; i < cells_.size(); ++i) {
        // An empty cell still takes its place in the row, which keeps the days after it in their
        // columns.
        if (!cells_[i])
            continue;
        const QString& day = *cells_[i];
        const QRectF cell((i % 7) * (cellWidth + gap), (i / 7) * (cellHeight + gap), cellWidth, cellHeight);
        QPainterPath shape;
        shape.addRoundedRect(cell, 6, 6);
        painter.fillPath(shape, dayFill(day));
        if (day == today_) {
            painter.setPen(QPen(Theme::primary().current(), 2));
            painter.drawPath(shape);
        }
        painter.setPen(day > today_ ? Theme::textMuted().withOpacity(0.5).current() : Theme::text().current());
        painter.drawText(cell, Qt::AlignCenter, QString::number(day.right(2).toInt()));
    }
}
