#include "ZazorKit/calendar/CalendarExpand.h"

#include "ZazorKit/calendar/DayText.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "ZazorKit/tasks/NumberPieces.h"

#include <QtCore/QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>

namespace calendar_expand {

using CalendarExpand::Occurrence;
using Freq = Recurrence::Freq;

constexpr qint64 secondsPerDay = 86400;
constexpr int maxSteps = 5000;
constexpr int maxRangeAdvances = 50000;

// The UTC weekday, 1 Monday to 7 Sunday, counted from the epoch (a Thursday)
// rather than through a date.
qint64 utcWeekday(const QDateTime& instant)
{
    const qint64 ms = instant.toMSecsSinceEpoch();
    const qint64 msPerDay = secondsPerDay * 1000;
    const qint64 days = ms / msPerDay - (ms % msPerDay < 0 ? 1 : 0);
    return ((days + 3) % 7 + 7) % 7 + 1;
}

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

// `steps` plain steps that always make `days` days: the steps of a daily or
// weekly series without courses, counted from one of its weekdays.
struct Cycle {
    qint64 steps;
    qint64 days;
};

std::optional<Cycle> cycleOf(const Recurrence& r)
{
    if (hasCourses(r) || r.interval < 1)
        return std::nullopt;
    if (r.freq == Freq::daily)
        return Cycle{1, r.interval};
    if (r.freq != Freq::weekly)
        return std::nullopt;
    if (!r.byWeekday || r.byWeekday->isEmpty())
        return Cycle{1, r.interval * 7};
    // Each listed weekday once a cycle, back on the weekday it started from.
    bool listed[8] = {};
    qint64 count = 0;
    for (const qint64 weekday : *r.byWeekday) {
        if (weekday < 1 || weekday > 7)
            return std::nullopt;
        count += listed[weekday] ? 0 : 1;
        listed[weekday] = true;
    }
    return Cycle{count, r.interval * 7};
}

// Whether a cycle can be counted from this moment.
bool startsCycle(const Recurrence& r, const QDateTime& at)
{
    return r.freq != Freq::weekly || !r.byWeekday || r.byWeekday->isEmpty()
        || r.byWeekday->contains(utcWeekday(at));
}

// How many whole cycles from `at` end before the series could give an
// occurrence from `threshold` on, without passing its `until` or the step
// limit (`steps` taken so far): stepping through them would add nothing.
qint64 cyclesToSkip(const Recurrence& r, const Cycle& cycle, qint64 at, qint64 threshold, qint64 steps)
{
    const qint64 cycleMs = cycle.days * secondsPerDay * 1000;
    qint64 skip = threshold > at ? (threshold - at) / cycleMs : 0;
    if (r.until)
        skip = std::min(skip, std::max<qint64>(0, (r.until->toMSecsSinceEpoch() - at) / cycleMs));
    return std::min(skip, std::max<qint64>(0, (maxSteps - 1 - steps) / cycle.steps));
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
        if (!r.byWeekday || r.byWeekday->isEmpty())
            return plusDays(from, r.interval * 7);
        // The next listed weekday of this week, else the first of the week
        // `interval` weeks on.
        const qint64 weekday = calendar_expand::utcWeekday(from);
        qint64 first = std::numeric_limits<qint64>::max();
        qint64 later = std::numeric_limits<qint64>::max();
        for (const qint64 listed : *r.byWeekday) {
            first = std::min(first, listed);
            if (listed > weekday)
                later = std::min(later, listed);
        }
        if (later != std::numeric_limits<qint64>::max())
            return plusDays(from, later - weekday);
        return plusDays(from, r.interval * 7 + first - weekday);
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

std::optional<CalendarExpand::CoursePosition> CalendarExpand::coursePosition(const Recurrence& r,
                                                                             const QDateTime& at)
{
    if (!calendar_expand::hasCourses(r) || at < *r.start)
        return std::nullopt;
    CoursePosition position;
    position.index = courseIndex(r, *r.start, at);
    position.total = *r.count;
    position.start = calendar_expand::courseStart(r, position.index);
    position.last = courseLast(r, position.start);
    if (r.restartEvery)
        position.nextStart = calendar_expand::nextCourseStart(r, position.index);
    if (at > position.last) {
        position.position = *r.count;
        return position;
    }
    QDateTime moment = position.start;
    qint64 number = 1;
    for (; number < *r.count && moment < at; ++number)
        moment = advance(r, moment);
    position.position = number;
    return position;
}

QDateTime CalendarExpand::inCourse(const Recurrence& r, const QDateTime& at)
{
    if (!calendar_expand::hasCourses(r))
        return at;
    if (at < *r.start)
        return *r.start;
    const qint64 index = courseIndex(r, *r.start, at);
    if (at <= courseLast(r, calendar_expand::courseStart(r, index)) || !r.restartEvery)
        return at;
    return calendar_expand::nextCourseStart(r, index);
}

QList<QDateTime> CalendarExpand::occurrencesInRange(const Recurrence& r, const QDateTime& anchor,
                                                    const QDateTime& from, const QDateTime& to, int limit)
{
    QDateTime moment = inCourse(r, anchor);
    // Jump over the courses that end before the range.
    if (calendar_expand::hasCourses(r) && r.restartEvery && from > moment) {
        const QDateTime start = calendar_expand::courseStart(r, courseIndex(r, *r.start, from));
        if (start > moment)
            moment = start;
    }
    QList<QDateTime> result;
    for (int i = 0; i < calendar_expand::maxRangeAdvances; ++i) {
        if (result.size() >= limit || moment > to || pastUntil(r, moment))
            break;
        if (moment >= from)
            result.append(moment);
        const QDateTime following = next(r, moment);
        if (following <= moment)
            break;
        moment = following;
    }
    return result;
}

QList<CalendarExpand::Occurrence> CalendarExpand::occurrences(
    const QDateTime& dueAt, const std::optional<QDateTime>& startAt,
    const std::optional<Recurrence>& recurrence, const QDateTime& from, const QDateTime& to, int limit)
{
    QList<Occurrence> result;
    const qint64 length = startAt ? startAt->msecsTo(dueAt) : 0;
    QDateTime current = dueAt;
    // A daily or weekly series far behind the range leaps over the whole
    // cycles that end before it (before any occurrence whose due or start
    // could lie in it), once it stands on one of its weekdays, instead of
    // stepping through them one by one.
    std::optional<calendar_expand::Cycle> cycle = recurrence ? calendar_expand::cycleOf(*recurrence) : std::nullopt;
    const qint64 threshold = from.toMSecsSinceEpoch() + std::min<qint64>(0, length);
    for (qint64 i = 0; i < calendar_expand::maxSteps; ++i) {
        if (cycle && calendar_expand::startsCycle(*recurrence, current)) {
            const qint64 skip =
                calendar_expand::cyclesToSkip(*recurrence, *cycle, current.toMSecsSinceEpoch(), threshold, i);
            current = calendar_expand::plusDays(current, skip * cycle->days);
            i += skip * cycle->steps;
            cycle.reset();
        }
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
    const auto date = DayText::read(day);
    if (!date)
        return {};
    const int weekday = date->dayOfWeek();
    QList<ScheduleSlot> list;
    if (schedule.dates && schedule.dates->contains(day))
        list = schedule.dates->value(day);
    else
        list = ItemTime::slots(schedule, weekday);
    QList<Occurrence> result;
    for (const ScheduleSlot& slot : list) {
        const auto start = calendar_expand::time(slot.start, *date, calendar);
        const auto end = calendar_expand::time(slot.end, *date, calendar);
        if (start && end)
            result.append({*end, *start});
    }
    return result;
}
