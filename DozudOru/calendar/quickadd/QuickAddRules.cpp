/*
 * Turns the form's state into a span, a summary text, a yes or no for saving and a new-item
 * record, keeping nothing between calls. The title is read again each time through reading(), and
 * a date found there wins over the form's own switches and time. A due time of 23:59 stands for a
 * whole day, so it is tested before a span or a start is made from it.
 */
#include "DozudOru/calendar/quickadd/QuickAddRules.h"

#include "ZazorKit/tasks/ItemTime.h"
#include "api/items/SyncMutations.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Smart.h"

#include <QtCore/QLocale>

#include <algorithm>

namespace quick_add_rules {

// Spaces and tabs only: line breaks stay.
QString trimmedOfSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (first < last && blank(text.at(first)))
        ++first;
    while (last > first && blank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

// The day of `date` at a clock time, as the calendar resolves it.
std::optional<QDateTime> onDay(const QDateTime& date, int hour, int minute, const Calendar& calendar)
{
    return calendar.settingTime(date, hour, minute, 0);
}

}  // namespace quick_add_rules

using namespace quick_add_rules;

QDateTime QuickAddRules::referenceDay(const QuickAddState& state, const QDateTime& day, const Calendar& calendar)
{
    return state.parseDay ? *state.parseDay : calendar.startOfDay(day);
}

DueFromTitle::Result QuickAddRules::reading(const QuickAddState& state, const QDateTime& day, const Calendar& calendar)
{
    return DueFromTitle::parse(state.title, referenceDay(state, day, calendar), calendar);
}

bool QuickAddRules::isAllDayMarker(const QDateTime& date, const Calendar& calendar)
{
    if (!date.isValid())
        return false;
    // Seconds are not looked at: 23:59:30 counts too, and so does a 23:59 picked by hand.
    const QTime clock = calendar.time(date);
    return clock.hour() == 23 && clock.minute() == 59;
}

qint64 QuickAddRules::lengthSeconds(const QuickAddState& state)
{
    // An end an hour before the start gives -3600 seconds and one five minutes after it gives 300;
    // both become 900.
    return std::max(state.time.secsTo(state.endTime), minimumSeconds);
}

std::optional<CalendarInterval> QuickAddRules::formInterval(const QuickAddState& state, const QDateTime& day,
                                                            const Calendar& calendar)
{
    const std::optional<QDateTime> due = reading(state, day, calendar).due;
    // A date in the title gives a span even when the form is unscheduled or set to all day. Time
    // slots rule a span out in either case.
    if ((!state.scheduled && !due) || state.schedule || (state.allDay && !due))
        return std::nullopt;
    const QDateTime start = due ? *due : state.time;
    if (isAllDayMarker(start, calendar))
        return std::nullopt;
    // The length comes from the form even when the start comes from the title: a form set to
    // 10:00–11:30 and a title read as 14:00 give 14:00–15:30.
    return CalendarInterval(start, start.addSecs(lengthSeconds(state)));
}

QString QuickAddRules::timeText(const QDateTime& date, const std::optional<CalendarInterval>& interval, bool hasDraft,
                                const Calendar& calendar, const QLocale& locale)
{
    const L10n::SystemDates dates(locale, calendar.timeZone());
    // Each end in the short time style ("9:00 AM–10:30 AM"), not a range
    // form that shares the day period between them.
    if (hasDraft && interval)
        return dates.time(date) + QChar(0x2013) + dates.time(interval->end());
    return dates.time(date);
}

QString QuickAddRules::whenText(const QuickAddState& state, const QDateTime& day, bool hasDraft,
                                const Calendar& calendar, const QLocale& locale)
{
    const std::optional<QDateTime> due = reading(state, day, calendar).due;
    if (!due && !state.scheduled)
        return L10n::Smart::unscheduled();
    // With time slots there is no span, so timeText() writes a single clock time even when there
    // is a draft.
    const std::optional<CalendarInterval> interval = formInterval(state, day, calendar);
    QString clock;
    if (due)
        clock = isAllDayMarker(*due, calendar) ? L10n::Calendar::New::allDay()
                                               : timeText(*due, interval, hasDraft, calendar, locale);
    else
        clock = state.allDay ? L10n::Calendar::New::allDay() : timeText(state.time, interval, hasDraft, calendar, locale);
    const L10n::SystemDates dates(locale, calendar.timeZone());
    return dates.shortWeekdayDayMonth(calendar.date(due ? *due : state.time)) + QStringLiteral(" \u00B7 ") + clock;
}

bool QuickAddRules::scheduleValid(const std::optional<Schedule>& schedule)
{
    if (!schedule)
        return true;
    if (!ItemTime::slotsValid(schedule->slots))
        return false;
    // Each entry points to an optional map, hence the two dereferences below. An absent map has no
    // slots to check.
    for (const auto* map : {&schedule->byWeekday, &schedule->dates}) {
        if (!*map)
            continue;
        for (const QList<ScheduleSlot>& slots : **map) {
            if (!ItemTime::slotsValid(slots))
                return false;
        }
    }
    return true;
}

bool QuickAddRules::canSave(const QuickAddState& state, const QDateTime& day, const Calendar& calendar)
{
    if (state.voiceActive || state.uploading)
        return false;
    const DueFromTitle::Result read = reading(state, day, calendar);
    // Once a date is read, only the title returned by the reading counts as the name. If that is
    // blank, the item cannot be saved, although the field itself has text.
    const QString name = read.due ? read.title : state.title;
    return !name.trimmed().isEmpty() && !state.spaceId.isEmpty() && scheduleValid(state.schedule);
}

// Settles the times in order: the due time from the title or the form, then a start, then the end.
// A schedule replaces the start and the end last, so its block has to stay after the others.
QuickAddRules::Record QuickAddRules::record(const QuickAddState& state, const QDateTime& day, bool openedWithStart,
                                            bool pixelWorld, const Calendar& calendar)
{
    const QString trimmed = trimmedOfSpaces(state.title);
    const DueFromTitle::Result read = reading(state, day, calendar);

    std::optional<QDateTime> due = read.due;
    if (!due && state.scheduled) {
        if (state.allDay) {
            due = onDay(state.time, 23, 59, calendar);
        } else {
            const QTime clock = calendar.time(state.time);
            // Setting the clock again drops the seconds, so 14:30:45 becomes 14:30:00. When the
            // calendar cannot place the time on that day, `due` stays empty.
            due = clock.isValid() ? onDay(state.time, clock.hour(), clock.minute(), calendar)
                                  : onDay(state.time, 9, 0, calendar);
        }
    }
    std::optional<QDateTime> start;
    if (due && !isAllDayMarker(*due, calendar) && (openedWithStart || state.type == ItemType::event))
        start = due;
    // With a start, the item's due time becomes the end of the span. An event at 10:00–11:00 gets
    // start 10:00 and due 11:00; a task opened without a time gets no start and is due at 10:00.
    const std::optional<QDateTime> dueAt = start ? std::optional<QDateTime>(start->addSecs(lengthSeconds(state))) : due;

    // A repeat chosen by hand wins over one read from the title, also when the choice was no
    // repeat at all.
    SyncMutations::NewItem item(state.spaceId, read.due ? read.title : trimmed, dueAt,
                                state.hasChosenRepeat ? state.recurrence : read.recurrence);
    item.type = state.type;
    item.startAt = start;
    // Blank notes are left out; other notes keep their outer spaces and line breaks.
    if (!state.notes.trimmed().isEmpty())
        item.notes = state.notes;
    item.important = state.important;
    item.remindAt = state.reminder;
    item.assignees = state.assignees;
    // "house" is the area a form starts with, and it leaves the place unset.
    if (pixelWorld && state.area != QLatin1String("house"))
        item.place = ItemPlace{state.area, std::nullopt, std::nullopt};

    QStringList titles;
    for (const QuickAddState::DraftStep& step : state.steps)
        titles.append(step.title);
    // Text still standing in the new-step field is saved as the last step, even if it was never
    // added to the list.
    titles.append(state.newStep);
    QList<SyncMutations::NewItem::NewStep> steps;
    for (const QString& title : std::as_const(titles)) {
        const QString cleaned = title.trimmed();
        if (cleaned.isEmpty())
            continue;
        // Measured after trimming, so 2000 units pass and 2001 do not. One long step stops the
        // whole save, and no item is returned.
        if (cleaned.size() > maxStepLength)
            return {std::nullopt, L10n::Item::Card::stepTooLong(qint64(maxStepLength))};
        steps.append({cleaned});
    }

    item.schedule = state.schedule;
    if (state.schedule) {
        // The slots carry the times, so the item itself keeps only its day, marked by 23:59.
        item.startAt = std::nullopt;
        item.dueAt = onDay(due ? *due : state.time, 23, 59, calendar);
    }
    item.steps = steps;
    return {item, std::nullopt};
}

QString QuickAddRules::appendedTitle(const QString& title, const QString& dictated)
{
    const QString kept = trimmedOfSpaces(title);
    if (kept.isEmpty())
        return dictated;
    if (dictated.isEmpty())
        return kept;
    return kept + QLatin1Char(' ') + dictated;
}

std::pair<QDateTime, QDateTime> QuickAddRules::movedStart(const QDateTime& time, const QDateTime& endTime,
                                                          const QDateTime& start)
{
    // Moving 10:00–11:30 to a start of 14:00 gives 14:00–15:30.
    const qint64 length = time.secsTo(endTime);
    return {start, start.addSecs(std::max(length, minimumSeconds))};
}

QDateTime QuickAddRules::firstStart(const std::optional<QDateTime>& initialStart, const QDateTime& day,
                                    const Calendar& calendar)
{
    if (initialStart)
        return *initialStart;
    return onDay(day, 9, 0, calendar).value_or(day);
}
