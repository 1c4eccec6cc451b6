/*
 * Turns a repeat rule into plain editable fields and back. Optional parts of the rule become a
 * value plus a choice, so the editor has something to show for parts that are switched off. load()
 * expects a draft from startingAt(), because it leaves the end day alone when the rule has none.
 */
#include "DozudOru/sheets/CustomRepeatDraft.h"

#include "ZazorKit/tasks/ItemSchedule.h"

#include <algorithm>

CustomRepeatDraft CustomRepeatDraft::startingAt(const QDateTime& now)
{
    CustomRepeatDraft draft;
    // addMonths() shortens to the month's last day: 31 January gives 28 or 29 February.
    const QDateTime later = now.addMonths(1);
    draft.until = later.isValid() ? later : now;
    return draft;
}

void CustomRepeatDraft::load(const Recurrence& initial)
{
    freq = initial.freq;
    interval = initial.interval;
    weekdays.clear();
    for (const qint64 day : initial.byWeekday.value_or(QList<qint64>()))
        weekdays.insert(int(day));
    // A count wins over an end day: a rule with both loads as Length::count, and its end day
    // returns to the result only through courseUntil, which also needs a restart.
    if (initial.count) {
        length = Length::count;
        count = *initial.count;
    } else {
        count = 21;
        length = initial.until ? Length::until : Length::forever;
    }
    if (initial.until)
        until = *initial.until;
    restartFreq = initial.restartEvery ? std::optional<Recurrence::Freq>(initial.restartEvery->freq) : std::nullopt;
    restartEvery = initial.restartEvery ? initial.restartEvery->interval : 6;
    forgiving = initial.forgivesMiss();
    courseUntil = initial.count && initial.restartEvery && initial.until;
}

Recurrence CustomRepeatDraft::makeRecurrence(const std::optional<Recurrence>& initial, const Calendar& calendar) const
{
    Recurrence rule;
    QList<qint64> days;
    for (const int day : weekdays)
        days.append(day);
    // QSet has no fixed order, so sorting gives equal drafts equal rules.
    std::sort(days.begin(), days.end());
    if (!days.isEmpty() && freq == Recurrence::Freq::daily) {
        // Daily on picked days means every week on those days.
        rule.freq = Recurrence::Freq::weekly;
        // Daily with interval 3 on days 1 and 3 becomes weekly, interval 1, days 1 and 3; the 3 is
        // dropped.
        rule.interval = 1;
        rule.byWeekday = days;
    } else if (!days.isEmpty() && freq == Recurrence::Freq::weekly) {
        rule.freq = Recurrence::Freq::weekly;
        rule.interval = interval;
        rule.byWeekday = days;
    } else {
        rule.freq = freq;
        rule.interval = interval;
    }
    const bool course = length == Length::count && restartFreq.has_value();
    if (length == Length::until || (course && courseUntil))
        rule.until = ItemSchedule::endOfToday(until, calendar);
    if (length == Length::count)
        rule.count = count;
    if (course)
        rule.restartEvery = Recurrence::Period{*restartFreq, restartEvery};
    if (initial)
        rule.start = initial->start;
    if (forgiving) {
        rule.missed = Recurrence::missedSkip;
        rule.tz = initial && initial->tz ? *initial->tz : QString::fromUtf8(calendar.timeZone().id());
    }
    return rule;
}

QList<int> CustomRepeatDraft::weekdayOrder(int firstWeekday)
{
    // Sunday first (1) gives 7 and the order 7, 1, 2 to 6; Monday first (2) gives 1 to 7.
    const int first = firstWeekday == 1 ? 7 : firstWeekday - 1;
    QList<int> order;
    for (int i = 0; i < 7; ++i)
        order.append((first - 1 + i) % 7 + 1);
    return order;
}
