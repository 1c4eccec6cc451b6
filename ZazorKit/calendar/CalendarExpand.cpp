#include "ZazorKit/calendar/CalendarExpand.h"

#include "ZazorKit/calendar/DayText.h"
#include "ZazorKit/calendar/SeriesClock.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "ZazorKit/tasks/NumberPieces.h"

#include <QtCore/QTimeZone>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace calendar_expand {

using CalendarExpand::Occurrence;
using Freq = Recurrence::Freq;

constexpr int maxSteps = 5000;
constexpr int maxRangeAdvances = 50000;
// More days than the years 1 to 9999 hold: a step this long forms no date.
constexpr qint64 maxDaySpan = 3700000;

bool hasCourses(const Recurrence& r)
{
    return r.count && r.start;
}

// The rule as it is stepped: a weekday number outside 1 to 7 names no day
// (the repeat's text leaves it out too), so it is left out here, and a
// weekly rule that lists no real weekday steps by whole weeks. Kept, such a
// number would bring a step back to the moment it started from (or past
// every date), and end the series there.
Recurrence steppable(const Recurrence& rule)
{
    if (!rule.byWeekday)
        return rule;
    Recurrence kept = rule;
    kept.byWeekday->removeIf([](qint64 weekday) { return weekday < 1 || weekday > 7; });
    return kept;
}

// A rule and the wall clock it is stepped on; a counted rule counts from its
// own start, any other from the origin it is given.
struct Series {
    Series(const Recurrence& rule, const QDateTime& origin)
        : r(steppable(rule)), clock(r, hasCourses(r) ? *r.start : origin)
    {
    }
    const Recurrence r;
    SeriesClock clock;
};

// a × b, none when it leaves 64 bits.
std::optional<qint64> times(qint64 a, qint64 b)
{
    qint64 product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return std::nullopt;
    return product;
}

std::optional<QDate> daysFrom(const QDate& day, std::optional<qint64> days)
{
    if (!days || *days > maxDaySpan || *days < -maxDaySpan)
        return std::nullopt;
    return day.addDays(*days);
}

// The series' time of day on `day`; `stay` when no such moment can be
// formed, which callers read as the end of the series (no step forward).
QDateTime at(const Series& s, const std::optional<QDate>& day, const QDateTime& stay)
{
    if (!day)
        return stay;
    return s.clock.on(*day).value_or(stay);
}

// `start` shifted by k periods of `freq` and `interval`, on the wall clock.
QDateTime shifted(const Series& s, const QDateTime& start, Freq freq, qint64 interval, qint64 k)
{
    const QDate day = s.clock.day(start);
    const std::optional<qint64> units = times(k, interval);
    switch (freq) {
    case Freq::daily: return at(s, daysFrom(day, units), start);
    case Freq::weekly: return at(s, daysFrom(day, units ? times(*units, 7) : std::nullopt), start);
    case Freq::monthly: return at(s, units ? s.clock.monthsFrom(day, *units) : std::nullopt, start);
    case Freq::yearly: {
        const std::optional<qint64> months = units ? times(*units, 12) : std::nullopt;
        return at(s, months ? s.clock.monthsFrom(day, *months) : std::nullopt, start);
    }
    }
    return start;
}

QDateTime advanceOn(const Series& s, const QDateTime& from)
{
    const Recurrence& r = s.r;
    if (r.freq != Freq::weekly || !r.byWeekday || r.byWeekday->isEmpty())
        return shifted(s, from, r.freq, r.interval, 1);
    // The next listed weekday of this week, else the first of the week
    // `interval` weeks on.
    const QDate day = s.clock.day(from);
    const qint64 weekday = day.dayOfWeek();
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 later = std::numeric_limits<qint64>::max();
    for (const qint64 listed : *r.byWeekday) {
        first = std::min(first, listed);
        if (listed > weekday)
            later = std::min(later, listed);
    }
    if (later != std::numeric_limits<qint64>::max())
        return at(s, daysFrom(day, later - weekday), from);
    const std::optional<qint64> weeks = times(r.interval, 7);
    const bool formable = weeks && std::abs(*weeks) <= maxDaySpan && std::abs(first) <= maxDaySpan;
    return at(s, daysFrom(day, formable ? std::optional(*weeks + first - weekday) : std::nullopt), from);
}

// The distinct listed weekdays of a weekly rule, none when one lies outside
// 1 to 7.
std::optional<qint64> listedWeekdays(const Recurrence& r)
{
    bool listed[8] = {};
    qint64 count = 0;
    for (const qint64 weekday : *r.byWeekday) {
        if (weekday < 1 || weekday > 7)
            return std::nullopt;
        count += listed[weekday] ? 0 : 1;
        listed[weekday] = true;
    }
    return count;
}

// The moment `k` plain steps after `start`, without stepping through them
// where whole weeks can be counted.
QDateTime stepsFrom(const Series& s, const QDateTime& start, qint64 k)
{
    const Recurrence& r = s.r;
    if (k <= 0)
        return start;
    if (r.freq != Freq::weekly || !r.byWeekday || r.byWeekday->isEmpty())
        return shifted(s, start, r.freq, r.interval, k);
    // After the first step the series stands on a listed weekday, and each
    // round of the listed weekdays brings it `interval` weeks on.
    QDateTime moment = advanceOn(s, start);
    qint64 rest = k - 1;
    if (const std::optional<qint64> listed = listedWeekdays(r); listed && r.interval >= 1) {
        moment = shifted(s, moment, Freq::weekly, r.interval, rest / *listed);
        rest %= *listed;
    }
    for (qint64 i = 0; i < rest && i < maxSteps; ++i)
        moment = advanceOn(s, moment);
    return moment;
}

QDateTime courseStart(const Series& s, qint64 index)
{
    const Recurrence& r = s.r;
    if (index >= 1 && r.restartEvery)
        return shifted(s, *r.start, r.restartEvery->freq, r.restartEvery->interval, index);
    return *r.start;
}

QDateTime nextCourseStart(const Series& s, qint64 index)
{
    return shifted(s, *s.r.start, s.r.restartEvery->freq, s.r.restartEvery->interval, index + 1);
}

qint64 courseIndexOn(const Series& s, const QDateTime& start, const QDateTime& at)
{
    const Recurrence& r = s.r;
    if (!r.restartEvery || at < start)
        return 0;
    const Recurrence::Period& period = *r.restartEvery;
    double days = 1;
    switch (period.freq) {
    case Freq::daily: days = 1; break;
    case Freq::weekly: days = 7; break;
    case Freq::monthly: days = 30.44; break;
    case Freq::yearly: days = 365.25; break;
    }
    const double mean = double(period.interval) * days;
    const double elapsedDays = double(start.secsTo(at)) / 86400.0;
    qint64 n = mean > 0 ? qint64(std::floor(elapsedDays / mean)) - 2 : 0;
    if (n < 1)
        n = 0;
    const auto shift = [&](qint64 k) { return shifted(s, start, period.freq, period.interval, k); };
    while (n >= 1 && shift(n) > at)
        --n;
    for (int i = 0; i < 100 && shift(n + 1) <= at && shift(n + 1) > shift(n); ++i)
        ++n;
    return n;
}

QDateTime courseLastOn(const Series& s, const QDateTime& start)
{
    if (!s.r.count || *s.r.count < 2)
        return start;
    return stepsFrom(s, start, *s.r.count - 1);
}

QDateTime stepOn(const Series& s, const QDateTime& from)
{
    const Recurrence& r = s.r;
    if (!hasCourses(r))
        return advanceOn(s, from);
    if (from < *r.start)
        return *r.start;
    const qint64 index = courseIndexOn(s, *r.start, from);
    const QDateTime last = courseLastOn(s, courseStart(s, index));
    const QDateTime plain = advanceOn(s, from);
    if (plain <= last || !r.restartEvery)
        return plain;
    return nextCourseStart(s, index);
}

QDateTime nextOn(const Series& s, const QDateTime& from, const std::optional<QDateTime>& notBefore)
{
    const Recurrence& r = s.r;
    const QDateTime lower = notBefore.value_or(from);
    QDateTime candidate = stepOn(s, from);
    if (candidate <= lower && hasCourses(r) && r.restartEvery) {
        const QDateTime start = courseStart(s, courseIndexOn(s, *r.start, lower));
        if (start > candidate)
            candidate = start;
    }
    for (int i = 0; i < maxSteps; ++i) {
        if (candidate > lower)
            return candidate;
        if (hasCourses(r) && !r.restartEvery && candidate > courseLastOn(s, *r.start))
            return candidate;
        const QDateTime stepped = stepOn(s, candidate);
        if (stepped <= candidate)
            return candidate;
        candidate = stepped;
    }
    return candidate;
}

bool pastUntilOn(const Series& s, const QDateTime& next)
{
    const Recurrence& r = s.r;
    if (r.until && next > *r.until)
        return true;
    if (!hasCourses(r) || r.restartEvery)
        return false;
    return next > courseLastOn(s, *r.start);
}

QDateTime inCourseOn(const Series& s, const QDateTime& at)
{
    const Recurrence& r = s.r;
    if (!hasCourses(r))
        return at;
    if (at < *r.start)
        return *r.start;
    const qint64 index = courseIndexOn(s, *r.start, at);
    if (at <= courseLastOn(s, courseStart(s, index)) || !r.restartEvery)
        return at;
    return nextCourseStart(s, index);
}

Calendar zoneCalendar(const QString& zoneId)
{
    return Calendar(QTimeZone(zoneId.toUtf8()));
}

QDateTime plusMs(const QDateTime& instant, double ms)
{
    return instant.addMSecs(qRound64(ms));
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
    if (hasCourses(r) || r.interval < 1 || r.interval > maxDaySpan)
        return std::nullopt;
    if (r.freq == Freq::daily)
        return Cycle{1, r.interval};
    if (r.freq != Freq::weekly)
        return std::nullopt;
    if (!r.byWeekday || r.byWeekday->isEmpty())
        return Cycle{1, r.interval * 7};
    // Each listed weekday once a cycle, back on the weekday it started from.
    const std::optional<qint64> listed = listedWeekdays(r);
    if (!listed)
        return std::nullopt;
    return Cycle{*listed, r.interval * 7};
}

// Whether a cycle can be counted from this moment.
bool startsCycle(const Series& s, const QDateTime& at)
{
    const Recurrence& r = s.r;
    return r.freq != Freq::weekly || !r.byWeekday || r.byWeekday->isEmpty()
        || r.byWeekday->contains(s.clock.day(at).dayOfWeek());
}

// How many whole cycles from `at` end before the series could give an
// occurrence from `threshold` on, without passing its `until` or the step
// limit (`steps` taken so far): stepping through them would add nothing.
// Counted in days of the clock, one cycle short, so that no change of the
// clocks between the two days can carry a skipped occurrence past them.
qint64 cyclesToSkip(const Series& s, const Cycle& cycle, const QDateTime& at, const QDateTime& threshold,
                    qint64 steps)
{
    const QDate day = s.clock.day(at);
    const auto wholeCycles = [&](const QDateTime& limit) {
        return std::max<qint64>(0, day.daysTo(s.clock.calendar().date(limit)) / cycle.days - 1);
    };
    qint64 skip = threshold > at ? wholeCycles(threshold) : 0;
    if (s.r.until)
        skip = std::min(skip, wholeCycles(*s.r.until));
    return std::min(skip, std::max<qint64>(0, (maxSteps - 1 - steps) / cycle.steps));
}

} // namespace calendar_expand

QDateTime CalendarExpand::advance(const Recurrence& r, const QDateTime& origin, const QDateTime& from)
{
    return calendar_expand::advanceOn({r, origin}, from);
}

qint64 CalendarExpand::courseIndex(const Recurrence& r, const QDateTime& start, const QDateTime& at)
{
    return calendar_expand::courseIndexOn({r, start}, start, at);
}

QDateTime CalendarExpand::courseLast(const Recurrence& r, const QDateTime& courseStart)
{
    return calendar_expand::courseLastOn({r, courseStart}, courseStart);
}

QDateTime CalendarExpand::step(const Recurrence& r, const QDateTime& origin, const QDateTime& from)
{
    return calendar_expand::stepOn({r, origin}, from);
}

QDateTime CalendarExpand::next(const Recurrence& r, const QDateTime& origin, const QDateTime& from,
                               const std::optional<QDateTime>& notBefore)
{
    return calendar_expand::nextOn({r, origin}, from, notBefore);
}

bool CalendarExpand::pastUntil(const Recurrence& r, const QDateTime& next)
{
    return calendar_expand::pastUntilOn({r, next}, next);
}

std::optional<CalendarExpand::CoursePosition> CalendarExpand::coursePosition(const Recurrence& r,
                                                                             const QDateTime& at)
{
    using namespace calendar_expand;
    if (!hasCourses(r) || at < *r.start)
        return std::nullopt;
    const Series s(r, *r.start);
    CoursePosition position;
    position.index = courseIndexOn(s, *r.start, at);
    position.total = *r.count;
    position.start = courseStart(s, position.index);
    position.last = courseLastOn(s, position.start);
    if (r.restartEvery)
        position.nextStart = nextCourseStart(s, position.index);
    if (at > position.last) {
        position.position = *r.count;
        return position;
    }
    QDateTime moment = position.start;
    qint64 number = 1;
    for (; number < *r.count && moment < at; ++number) {
        const QDateTime following = advanceOn(s, moment);
        if (following <= moment)
            break;
        moment = following;
    }
    position.position = number;
    return position;
}

QDateTime CalendarExpand::inCourse(const Recurrence& r, const QDateTime& at)
{
    return calendar_expand::inCourseOn({r, at}, at);
}

QList<QDateTime> CalendarExpand::occurrencesInRange(const Recurrence& r, const QDateTime& anchor,
                                                    const QDateTime& from, const QDateTime& to, int limit)
{
    using namespace calendar_expand;
    const Series s(r, anchor);
    QDateTime moment = inCourseOn(s, anchor);
    // Jump over the courses that end before the range.
    if (hasCourses(r) && r.restartEvery && from > moment) {
        const QDateTime start = courseStart(s, courseIndexOn(s, *r.start, from));
        if (start > moment)
            moment = start;
    }
    QList<QDateTime> result;
    for (int i = 0; i < maxRangeAdvances; ++i) {
        if (result.size() >= limit || moment > to || pastUntilOn(s, moment))
            break;
        if (moment >= from)
            result.append(moment);
        const QDateTime following = nextOn(s, moment, std::nullopt);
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
    using namespace calendar_expand;
    QList<Occurrence> result;
    const qint64 length = startAt ? startAt->msecsTo(dueAt) : 0;
    const Recurrence none;
    const Series s(recurrence ? *recurrence : none, dueAt);
    QDateTime current = dueAt;
    // A daily or weekly series far behind the range leaps over the whole
    // cycles that end before it (before any occurrence whose due or start
    // could lie in it), once it stands on one of its weekdays, instead of
    // stepping through them one by one.
    std::optional<Cycle> cycle = recurrence ? cycleOf(*recurrence) : std::nullopt;
    const QDateTime threshold = from.addMSecs(std::min<qint64>(0, length));
    for (qint64 i = 0; i < maxSteps; ++i) {
        if (cycle && startsCycle(s, current)) {
            const qint64 skip = cyclesToSkip(s, *cycle, current, threshold, i);
            current = shifted(s, current, Recurrence::Freq::daily, cycle->days, skip);
            i += skip * cycle->steps;
            cycle.reset();
        }
        const std::optional<QDateTime> start =
            startAt ? std::optional<QDateTime>(current.addMSecs(-length)) : std::nullopt;
        // An occurrence that begins by the end of the range touches it,
        // however late it is due.
        if (result.size() >= limit || std::min(current, start.value_or(current)) > to)
            break;
        if (current >= from || start.value_or(current) >= from)
            result.append({current, start});
        if (!recurrence)
            break;
        const QDateTime following = nextOn(s, current, std::nullopt);
        if (pastUntilOn(s, following) || following <= current)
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
