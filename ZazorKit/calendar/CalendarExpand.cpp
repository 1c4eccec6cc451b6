#include "ZazorKit/calendar/CalendarExpand.h"

#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "ZazorKit/tasks/NumberPieces.h"

#include <QtCore/QTimeZone>

#include <algorithm>
#include <cmath>
#include <set>

namespace calendar_expand {

using CalendarExpand::Occurrence;
using Freq = Recurrence::Freq;

constexpr qint64 secondsPerDay = 86400;
constexpr int maxSteps = 5000;

QDateTime plusDays(const QDateTime& instant, qint64 days)
{
    return instant.addSecs(days * secondsPerDay);
}

QDateTime plusMs(const QDateTime& instant, double ms)
{
    return instant.addMSecs(qRound64(ms));
}

// `start` shifted by k periods of `freq` and `interval`.
QDateTime shifted(const QDateTime& start, Freq freq, qint64 interval, qint64 k)
{
    switch (freq) {
    case Freq::daily: return plusDays(start, k * interval);
    case Freq::weekly: return plusDays(start, k * interval * 7);
    case Freq::monthly: return CalendarExpand::addingMonths(int(k * interval), start);
    case Freq::yearly: return CalendarExpand::addingMonths(int(12 * k * interval), start);
    }
    return start;
}

QDateTime courseStart(const Recurrence& r, qint64 index)
{
    if (index >= 1 && r.restartEvery)
        return shifted(*r.start, r.restartEvery->freq, r.restartEvery->interval, index);
    return *r.start;
}

QDateTime nextCourseStart(const Recurrence& r, qint64 index)
{
    return shifted(*r.start, r.restartEvery->freq, r.restartEvery->interval, index + 1);
}

bool hasCourses(const Recurrence& r)
{
    return r.count && r.start;
}

Calendar zoneCalendar(const QString& zoneId)
{
    return Calendar(QTimeZone(zoneId.toUtf8()));
}

// A date from numbers that may run over, as a lenient calendar forms it.
std::optional<QDate> formDate(qint64 year, qint64 month, qint64 day)
{
    if (std::abs(year) > 999999 || std::abs(month) > 100000 || std::abs(day) > 10000000)
        return std::nullopt;
    const QDate date = QDate(int(year), 1, 1).addMonths(int(month) - 1).addDays(day - 1);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// A clock text on a day; hours and minutes beyond their range run over.
std::optional<QDateTime> time(const QString& clock, const QDate& day, const Calendar& calendar)
{
    const QList<qint64> numbers = NumberPieces::read(clock, u':');
    if (numbers.size() != 2 || std::abs(numbers[0]) > 1000000 || std::abs(numbers[1]) > 1000000)
        return std::nullopt;
    const qint64 minutes = numbers[0] * 60 + numbers[1];
    const qint64 days = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
    const qint64 rest = minutes - days * 1440;
    return calendar.instant(day.addDays(days), int(rest / 60), int(rest % 60), 0);
}

bool editApplies(const CalendarEdit& edit, const QDateTime& due)
{
    if (edit.scope == QLatin1String("all"))
        return true;
    if (edit.scope == QLatin1String("one"))
        return edit.occurrenceAt == due;
    return due >= edit.occurrenceAt;
}

bool inScope(const Item& item, const CalendarExpand::Scope& scope)
{
    if (scope.spaceIds && !scope.spaceIds->contains(item.spaceId))
        return false;
    if (scope.mine && !item.isAssigned(*scope.mine))
        return false;
    return !scope.viewer || item.concerns(*scope.viewer);
}

QString keyTime(const QDateTime& instant)
{
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

CalendarEntry makeEntry(const Item& item, const QDateTime& due, const std::optional<QDateTime>& start,
                        bool done, bool current)
{
    const Occurrence moved = done ? Occurrence{due, start}
                                  : CalendarExpand::edited(due, start, item.calendarEdits.value_or(
                                                                           QList<CalendarEdit>()));
    CalendarEntry entry;
    entry.key = item.id + u':' + keyTime(due);
    entry.itemId = item.id;
    entry.title = item.title;
    entry.type = toRaw(item.type);
    entry.spaceId = item.spaceId;
    entry.done = done;
    entry.startAt = moved.startAt;
    entry.dueAt = moved.dueAt;
    entry.recurring = item.recurrence.has_value();
    entry.current = current;
    entry.slot = item.schedule.has_value();
    entry.important = item.isImportant();
    entry.assigneeUserIds = item.assignedUserIds();
    entry.occurrenceAt = due;
    entry.version = item.version;
    return entry;
}

// One entry per slot of the day of `due` for a scheduled item, else one.
void appendEntries(QList<CalendarEntry>& out, const Item& item, const QDateTime& due,
                   const std::optional<QDateTime>& start, bool done, bool current)
{
    if (!item.schedule) {
        out.append(makeEntry(item, due, start, done, current));
        return;
    }
    const QString day = CalendarExpand::scheduleDay(*item.schedule, due);
    for (const Occurrence& slot : CalendarExpand::slots(*item.schedule, day))
        out.append(makeEntry(item, slot.dueAt, slot.startAt, done, current));
}

void expandItem(QList<CalendarEntry>& out, const Item& item, const QDateTime& from, const QDateTime& to,
                const QDateTime& now)
{
    const std::optional<QDateTime> anchorDue = item.recurrenceBase ? item.recurrenceBase->dueAt : item.dueAt;
    if (!anchorDue)
        return;
    const std::optional<QDateTime> anchorStart =
        item.recurrenceBase ? item.recurrenceBase->startAt : item.startAt;
    if (item.isDone()) {
        if (item.recurrence || *anchorDue < from || *anchorDue > to)
            return;
        appendEntries(out, item, *anchorDue, item.startAt, true, false);
        return;
    }
    const QList<CalendarEdit> edits = item.calendarEdits.value_or(QList<CalendarEdit>());
    double margin = 0;
    double longest = 0;
    for (const CalendarEdit& edit : edits) {
        margin += std::abs(edit.deltaMs) / 1000.0;
        if (edit.durationMs)
            longest = std::max(longest, *edit.durationMs / 1000.0);
    }
    const QDateTime windowFrom = plusMs(from, -margin * 1000);
    const QDateTime windowTo = plusMs(to, (margin + longest) * 1000);
    const QList<Occurrence> found = CalendarExpand::occurrences(
        *anchorDue, anchorStart, item.recurrence, windowFrom, windowTo, CalendarExpand::maxOccurrencesPerItem);
    for (const Occurrence& occurrence : found) {
        const bool current = occurrence.dueAt == *anchorDue;
        if (!current && CalendarExpand::edited(occurrence.dueAt, occurrence.startAt, edits).dueAt < now)
            continue;
        appendEntries(out, item, occurrence.dueAt, occurrence.startAt, false, current);
    }
}

} // namespace calendar_expand

QDateTime CalendarExpand::addingMonths(int months, const QDateTime& instant)
{
    const QDateTime utc = instant.toUTC();
    const QDate date = utc.date();
    const QDate target = QDate(date.year(), date.month(), 1).addMonths(months);
    if (!target.isValid())
        return instant;
    const int day = std::min(date.day(), target.daysInMonth());
    return QDateTime(QDate(target.year(), target.month(), day), utc.time(), Qt::UTC);
}

QDateTime CalendarExpand::advance(const Recurrence& r, const QDateTime& from)
{
    using calendar_expand::plusDays;
    switch (r.freq) {
    case Recurrence::Freq::daily:
        return plusDays(from, r.interval);
    case Recurrence::Freq::weekly: {
        const QList<qint64> listed = r.byWeekday.value_or(QList<qint64>());
        if (listed.isEmpty())
            return plusDays(from, r.interval * 7);
        const std::set<qint64> days(listed.cbegin(), listed.cend());
        const qint64 weekday = from.toUTC().date().dayOfWeek();
        const auto later = days.upper_bound(weekday);
        if (later != days.end())
            return plusDays(from, *later - weekday);
        return plusDays(from, r.interval * 7 + *days.begin() - weekday);
    }
    case Recurrence::Freq::monthly:
        return addingMonths(int(r.interval), from);
    case Recurrence::Freq::yearly:
        return addingMonths(int(r.interval * 12), from);
    }
    return from;
}

qint64 CalendarExpand::courseIndex(const Recurrence& r, const QDateTime& start, const QDateTime& at)
{
    if (!r.restartEvery || at < start)
        return 0;
    const Recurrence::Period& period = *r.restartEvery;
    double days = 1;
    switch (period.freq) {
    case Recurrence::Freq::daily: days = 1; break;
    case Recurrence::Freq::weekly: days = 7; break;
    case Recurrence::Freq::monthly: days = 30.44; break;
    case Recurrence::Freq::yearly: days = 365.25; break;
    }
    const double mean = double(period.interval) * days;
    const double elapsedDays = double(start.secsTo(at)) / double(calendar_expand::secondsPerDay);
    qint64 n = mean > 0 ? qint64(std::floor(elapsedDays / mean)) - 2 : 0;
    if (n < 1)
        n = 0;
    const auto shift = [&](qint64 k) {
        return calendar_expand::shifted(start, period.freq, period.interval, k);
    };
    while (n >= 1 && shift(n) > at)
        --n;
    for (int i = 0; i < 100 && shift(n + 1) <= at; ++i)
        ++n;
    return n;
}

QDateTime CalendarExpand::courseLast(const Recurrence& r, const QDateTime& courseStart)
{
    QDateTime last = courseStart;
    if (!r.count || *r.count < 2)
        return last;
    for (qint64 i = 1; i < *r.count; ++i)
        last = advance(r, last);
    return last;
}

QDateTime CalendarExpand::step(const Recurrence& r, const QDateTime& from)
{
    if (!calendar_expand::hasCourses(r))
        return advance(r, from);
    if (from < *r.start)
        return *r.start;
    const qint64 index = courseIndex(r, *r.start, from);
    const QDateTime last = courseLast(r, calendar_expand::courseStart(r, index));
    const QDateTime plain = advance(r, from);
    if (plain <= last || !r.restartEvery)
        return plain;
    return calendar_expand::nextCourseStart(r, index);
}

QDateTime CalendarExpand::next(const Recurrence& r, const QDateTime& from,
                               const std::optional<QDateTime>& notBefore)
{
    const QDateTime lower = notBefore.value_or(from);
    QDateTime candidate = step(r, from);
    if (candidate <= lower && calendar_expand::hasCourses(r) && r.restartEvery) {
        const qint64 index = courseIndex(r, *r.start, lower);
        const QDateTime start = index < 1 ? *r.start : calendar_expand::courseStart(r, index);
        if (start > candidate)
            candidate = start;
    }
    for (int i = 0; i < calendar_expand::maxSteps; ++i) {
        if (candidate > lower)
            return candidate;
        if (calendar_expand::hasCourses(r) && !r.restartEvery && candidate > courseLast(r, *r.start))
            return candidate;
        const QDateTime stepped = step(r, candidate);
        if (stepped <= candidate)
            return candidate;
        candidate = stepped;
    }
    return candidate;
}

bool CalendarExpand::pastUntil(const Recurrence& r, const QDateTime& next)
{
    if (r.until && next > *r.until)
        return true;
    if (!calendar_expand::hasCourses(r) || r.restartEvery)
        return false;
    return next > courseLast(r, *r.start);
}

QList<CalendarExpand::Occurrence> CalendarExpand::occurrences(
    const QDateTime& dueAt, const std::optional<QDateTime>& startAt,
    const std::optional<Recurrence>& recurrence, const QDateTime& from, const QDateTime& to, int limit)
{
    QList<Occurrence> result;
    const qint64 length = startAt ? startAt->msecsTo(dueAt) : 0;
    QDateTime current = dueAt;
    for (int i = 0; i < calendar_expand::maxSteps; ++i) {
        if (result.size() >= limit || current > to)
            break;
        const std::optional<QDateTime> start =
            startAt ? std::optional<QDateTime>(current.addMSecs(-length)) : std::nullopt;
        if (current >= from || start.value_or(current) >= from)
            result.append({current, start});
        if (!recurrence)
            break;
        const QDateTime following = next(*recurrence, current);
        if (pastUntil(*recurrence, following) || following <= current)
            break;
        current = following;
    }
    return result;
}

CalendarExpand::Occurrence CalendarExpand::edited(const QDateTime& dueAt,
                                                  const std::optional<QDateTime>& startAt,
                                                  const QList<CalendarEdit>& edits)
{
    Occurrence occurrence{dueAt, startAt};
    for (const CalendarEdit& edit : edits) {
        if (!calendar_expand::editApplies(edit, dueAt))
            continue;
        occurrence.dueAt = calendar_expand::plusMs(occurrence.dueAt, edit.deltaMs);
        occurrence.startAt = edit.durationMs
                                 ? std::optional<QDateTime>(
                                       calendar_expand::plusMs(occurrence.dueAt, -*edit.durationMs))
                                 : std::nullopt;
    }
    return occurrence;
}

QString CalendarExpand::scheduleDay(const Schedule& schedule, const QDateTime& at)
{
    return ItemTime::dayKey(at, calendar_expand::zoneCalendar(schedule.timeZone));
}

QList<CalendarExpand::Occurrence> CalendarExpand::slots(const Schedule& schedule, const QString& day)
{
    const Calendar calendar = calendar_expand::zoneCalendar(schedule.timeZone);
    const QList<qint64> numbers = NumberPieces::read(day, u'-');
    if (numbers.size() != 3)
        return {};
    const auto date = calendar_expand::formDate(numbers[0], numbers[1], numbers[2]);
    const int weekday = date ? date->dayOfWeek() : QDate::currentDate().dayOfWeek();
    QList<ScheduleSlot> list;
    if (schedule.dates && schedule.dates->contains(day))
        list = schedule.dates->value(day);
    else
        list = ItemTime::slots(schedule, weekday);
    QList<Occurrence> result;
    if (!date)
        return result;
    for (const ScheduleSlot& slot : list) {
        const auto start = calendar_expand::time(slot.start, *date, calendar);
        const auto end = calendar_expand::time(slot.end, *date, calendar);
        if (start && end)
            result.append({*end, *start});
    }
    return result;
}

QList<CalendarEntry> CalendarExpand::entries(const QList<Item>& items, const QDateTime& from,
                                             const QDateTime& to, const QDateTime& now, const Scope& scope)
{
    QList<CalendarEntry> expanded;
    for (const Item& item : items) {
        if (calendar_expand::inScope(item, scope))
            calendar_expand::expandItem(expanded, item, from, to, now);
    }
    QList<CalendarEntry> result;
    QSet<QString> seen;
    for (const CalendarEntry& entry : expanded) {
        if (entry.dueAt < from || entry.startAt.value_or(entry.dueAt) > to)
            continue;
        if (seen.contains(entry.key))
            continue;
        seen.insert(entry.key);
        result.append(entry);
    }
    return result;
}
