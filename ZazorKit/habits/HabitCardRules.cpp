/*
 * Works out which mark buttons a habit offers, what a tap on one sends, and the figures behind the
 * card's trigger list, week bars and month grid. Dates are text keys throughout, and HabitMath
 * does the calendar arithmetic and the weekly counts. tapValue() and asksTrigger() must be given
 * the same mark from before the tap, since both compare against it. weekBars() supplies the bars
 * that peak() scales.
 */
#include "ZazorKit/habits/HabitCardRules.h"

#include <QtCore/QMap>

#include <algorithm>

QList<HabitCardRules::HabitMarkValue> HabitCardRules::rowValues(HabitKind kind)
{
    if (kind == HabitKind::build)
        return {HabitMarkValue::done, HabitMarkValue::skip};
    return {HabitMarkValue::none, HabitMarkValue::slip};
}

QList<HabitCardRules::HabitMarkValue> HabitCardRules::cardValues(HabitKind kind)
{
    if (kind == HabitKind::build)
        return {HabitMarkValue::done, HabitMarkValue::skip};
    return {HabitMarkValue::none, HabitMarkValue::held, HabitMarkValue::slip};
}

std::optional<HabitCardRules::HabitMarkValue> HabitCardRules::tapValue(HabitMarkValue tapped,
                                                                      std::optional<HabitMarkValue> current)
{
    // An unmarked day has an empty optional, which equals no value, so a first tap always sets the
    // mark.
    if (current == tapped)
        return std::nullopt;
    return tapped;
}

bool HabitCardRules::asksTrigger(HabitMarkValue tapped, std::optional<HabitMarkValue> current, bool hasTriggers)
{
    const bool tempted = tapped == HabitMarkValue::held || tapped == HabitMarkValue::slip;
    return tempted && current != tapped && hasTriggers;
}

QList<HabitCardRules::TriggerCount> HabitCardRules::triggerCounts(const QList<Components::Schemas::HabitMark>& marks,
                                                                  const QString& habitId)
{
    QMap<QString, int> counted;
    for (const Components::Schemas::HabitMark& mark : marks)
        if (mark.habitId == habitId && mark.trigger)
            ++counted[*mark.trigger];
    QList<TriggerCount> counts;
    for (auto it = counted.cbegin(); it != counted.cend(); ++it)
        counts.append({it.key(), it.value()});
    // The map gave them in text order; a stable sort by count keeps it for equals.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const TriggerCount& a, const TriggerCount& b) { return a.count > b.count; });
    return counts;
}

QList<HabitCardRules::WeekBar> HabitCardRules::weekBars(const HabitMath::Habit& habit,
                                                        const QList<HabitMath::Mark>& marks, const QString& today)
{
    const QString start = HabitMath::weekStart(today);
    QList<WeekBar> bars;
    for (int k = 0; k < 8; ++k) {
        // k = 0 gives -49 days, seven weeks back; k = 7 gives 0, the week of today.
        const QString week = HabitMath::addDays(start, -49 + 7 * k);
        bars.append({week, HabitMath::weekUsed(habit, marks, week), HabitMath::limit(habit, week)});
    }
    return bars;
}

int HabitCardRules::peak(const QList<WeekBar>& bars)
{
    // Starting at 1 keeps the result usable as a divisor when the list is empty or every figure is
    // 0.
    int tallest = 1;
    for (const WeekBar& bar : bars)
        tallest = std::max({tallest, bar.used, bar.limit});
    return tallest;
}

QList<std::optional<QString>> HabitCardRules::monthCells(const QString& today)
{
    // Keys have the form "2024-05-17": eight characters keep "2024-05-", and adding "01" gives the
    // first of the month.
    const QString first = today.left(8) + QStringLiteral("01");
    QList<std::optional<QString>> cells;
    // Zero-padded keys sort as text in date order, so < works here. For 2024-05-01, a Wednesday,
    // the week starts on 2024-04-29 and two blanks are added.
    for (QString day = HabitMath::weekStart(first); day < first; day = HabitMath::addDays(day, 1))
        cells.append(std::nullopt);
    // Runs until the year and month part changes, so month lengths and leap years need no table.
    for (QString day = first; day.left(7) == first.left(7); day = HabitMath::addDays(day, 1))
        cells.append(day);
    return cells;
}
