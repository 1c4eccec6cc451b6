/*
 * Paints weekly bars on one shared scale, so their heights compare, and marks the week's limit
 * across each. setWeeks stores the kind and the bars and asks for a repaint. paintEvent then works
 * out the sizes from the current width.
 */
#include "DozudOru/habits/HabitWeekChart.h"

#include "design-system/Theme.h"
#include "design-system/ui/AccessibleSilence.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace habit_week_chart {

constexpr int height = 96;
constexpr int gap = 6;
constexpr qreal minimumBar = 4;

// For a habit being built the limit is a goal: 3 of 5 is pale and 5 of 5 is solid. For the other
// kinds it is a ceiling: 5 of 5 is still within it and 6 takes the warning colour.
QColor barColor(HabitMath::Kind kind, const HabitCardRules::WeekBar& bar)
{
    if (kind == HabitMath::Kind::build)
        return Theme::success().withOpacity(bar.used >= bar.limit ? 1.0 : 0.4).current();
    return bar.used > bar.limit ? Theme::warning().current() : Theme::primary().withOpacity(0.5).current();
}

}  // namespace habit_week_chart

HabitWeekChart::HabitWeekChart(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(habit_week_chart::height);
    AccessibleSilence::apply(this);
}

QSize HabitWeekChart::sizeHint() const
{
    return {8 * 24 + 7 * habit_week_chart::gap, habit_week_chart::height};
}

void HabitWeekChart::setWeeks(HabitMath::Kind kind, QList<HabitCardRules::WeekBar> bars)
{
    kind_ = kind;
    bars_ = std::move(bars);
    update();
}

void HabitWeekChart::paintEvent(QPaintEvent*)
{
    using namespace habit_week_chart;
    if (bars_.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal peak = HabitCardRules::peak(bars_);
    const qreal barWidth = (width() - gap * (bars_.size() - 1)) / qreal(bars_.size());
    const qreal room = height();
    for (int i = 0; i < bars_.size(); ++i) {
        const HabitCardRules::WeekBar& bar = bars_[i];
        const qreal x = i * (barWidth + gap);
        // A week of zero still shows a stub 4 pixels tall.
        const qreal tall = std::max(minimumBar, room * bar.used / peak);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(x, room - tall, barWidth, tall), 4, 4);
        painter.fillPath(shape, barColor(kind_, bar));
        // A limit of 0 would fall on the bottom edge; the cap keeps the 2 pixel line at 94 to 96,
        // inside the widget.
        const qreal limitAt = std::min(room - 1, room - room * bar.limit / peak);
        painter.fillRect(QRectF(x, limitAt - 1, barWidth, 2), Theme::text().withOpacity(0.4).current());
    }
}
