/*
 * Decides what the habit form shows as a plan, accepts as triggers, lets the user save and sends
 * as a target. The list from planWeeks() is meant to feed target(), which reads the final limit
 * from it.
 */
#include "ZazorKit/habits/HabitFormRules.h"

QList<HabitFormRules::HabitPlanWeek> HabitFormRules::planWeeks(const PlanInput& input)
{
    if (input.kind == HabitKind::build || !input.withPlan)
        return {};
    // A stored plan survives only while the kind is unchanged; switching from reduce to quit gets
    // a fresh suggestion. A new habit has no stored kind, so it never matches.
    if (input.storedKind == input.kind && !input.storedPlan.isEmpty())
        return input.storedPlan;
    const HabitMath::Kind kind = input.kind == HabitKind::quit ? HabitMath::Kind::quit : HabitMath::Kind::reduce;
    QList<HabitPlanWeek> weeks;
    for (const HabitMath::PlanWeek& week : HabitMath::suggestPlan(kind, input.now, input.today))
        weeks.append({week.week, week.limit});
    return weeks;
}

QString HabitFormRules::trimmed(const QString& text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype from = 0;
    qsizetype to = text.size();
    // The from < to bound stops an all-blank text at its end, and the result is then empty.
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

QStringList HabitFormRules::triggers(const QString& text)
{
    QStringList pieces;
    for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Splitting drops only truly empty pieces, so "a, ,b" still yields a blank one that is
        // removed after trimming.
        const QString trigger = trimmed(piece);
        if (!trigger.isEmpty() && pieces.size() < maxTriggers)
            pieces.append(trigger);
    }
    return pieces;
}

bool HabitFormRules::canSave(const SaveInput& input)
{
    if (trimmed(input.title).isEmpty() || input.spaceId.isEmpty())
        return false;
    if (input.mode == Mode::people && input.people == 0)
        return false;
    return input.mode != Mode::circle || input.hasCircle;
}

int HabitFormRules::target(HabitKind kind, int target, const QList<HabitPlanWeek>& plan)
{
    if (kind == HabitKind::quit)
        return 0;
    // Relies on the plan being in week order: limits 3, 2, 1 send 1.
    if (kind == HabitKind::reduce && !plan.isEmpty())
        return int(plan.last().limit);
    return target;
}
