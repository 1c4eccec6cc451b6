/*
 * Converts the API's habits and marks into the HabitMath types, then computes and words the
 * figures for one day. Callers first pass a habit through mathHabit() and its marks through
 * marksOf(), hand both to line(), and give the resulting Line to text().
 */
#include "ZazorKit/habits/HabitFigures.h"

#include "l10n/generated/Habits.h"

HabitMath::Habit HabitFigures::mathHabit(const Components::Schemas::Habit& habit)
{
    HabitMath::Habit math;
    // The two enums are matched by raw word, not by number, so their orders may differ. A word
    // HabitMath does not know counts as building.
    math.kind = fromRaw<HabitMath::Kind>(Components::Schemas::toRaw(habit.kind)).value_or(HabitMath::Kind::build);
    math.target = int(habit.target);
    for (const Components::Schemas::HabitPlanWeek& week : habit.plan)
        math.plan.append({week.week, int(week.limit)});
    return math;
}

QList<HabitMath::Mark> HabitFigures::marksOf(const QList<Components::Schemas::HabitMark>& marks,
                                             const QString& habitId)
{
    QList<HabitMath::Mark> found;
    for (const Components::Schemas::HabitMark& mark : marks) {
        if (mark.habitId != habitId)
            continue;
        // A mark whose word HabitMath cannot read is left out instead of being counted as
        // something else.
        if (const std::optional<HabitMath::Value> value =
                fromRaw<HabitMath::Value>(Components::Schemas::toRaw(mark.value)))
            found.append({mark.date, *value});
    }
    return found;
}

HabitFigures::Line HabitFigures::line(const HabitMath::Habit& habit, const QList<HabitMath::Mark>& marks,
                                      const QString& today)
{
    const QString week = HabitMath::weekStart(today);
    // The values follow the field order of Line. The first four are all int, so a swap would still
    // compile.
    return {HabitMath::streak(habit, marks, today), HabitMath::bestStreak(habit, marks),
            HabitMath::weekUsed(habit, marks, week), HabitMath::limit(habit, week),
            HabitMath::sproutStage(habit, marks, today)};
}

QString HabitFigures::text(HabitMath::Kind kind, const Line& line)
{
    const QString week = L10n::Habits::Line::week({QString::number(line.used), QString::number(line.limit)});
    switch (kind) {
    case HabitMath::Kind::build: return week + separator + L10n::Habits::Line::streak(line.streak);
    case HabitMath::Kind::reduce: return L10n::Habits::Line::without(line.streak) + separator + week;
    case HabitMath::Kind::quit: return L10n::Habits::Line::without(line.streak);
    }
    return week;
}
