/*
 * Turns outside events into timeline rows and sorts rows into now, next and past around a moment.
 * An entry without a start is a point at its due time, and a point due at 23:59 on the calendar's
 * clock stands for a whole day. external writes that mark for all-day events, and line reads it
 * through isAllDay to leave such rows out. span is the shared reading of when an entry begins and
 * ends, used by line and minutesUntil alike.
 */
#include "ZazorKit/calendar/TodayTimeline.h"

#include "ZazorKit/calendar/DayText.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "api/records/HashFeed.h"

#include <QtCore/QHash>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace today_timeline {

using TodayTimeline::Entry;

constexpr qint64 pointSeconds = qint64(TodayTimeline::pointMinutes * 60);
// Bounds the rows one event can add: an end date years away still gives 31.
constexpr qint64 maxWholeDayRows = 31;

Entry row(const Components::Schemas::ExternalEvent& event, const std::optional<QString>& calendarName,
          const std::optional<qint64>& hue)
{
    Entry entry;
    entry.key = event.key;
    entry.title = event.title;
    entry.calendarName = calendarName;
    entry.hue = hue;
    return entry;
}

// The rows of a whole-day event, or none when its date does not read.
std::optional<QList<Entry>> wholeDayRows(const Components::Schemas::ExternalEvent& event,
                                         const std::optional<QString>& calendarName,
                                         const std::optional<qint64>& hue, const Calendar& calendar)
{
    if (!event.allDay || !event.date)
        return std::nullopt;
    const std::optional<QDate> first = DayText::read(*event.date);
    if (!first)
        return std::nullopt;
    // A missing or unreadable end falls back to the first day below, which makes one row.
    const std::optional<QDate> end = event.endDate ? DayText::read(*event.endDate) : std::nullopt;
    const qint64 days = first->daysTo(end.value_or(*first));
    // The end day is exclusive: 7 March to 9 March is 2 days, giving rows for the 7th and 8th. An
    // end on or before the first day still gives one row.
    const qint64 count = days < 1 ? 1 : std::min(days, maxWholeDayRows);
    QList<Entry> rows;
    for (qint64 i = 0; i < count; ++i) {
        const QDate day = first->addDays(i);
        // The hour and minute must match the test in isAllDay, or line would list these rows as
        // timed ones.
        const std::optional<QDateTime> anchor = calendar.instant(day, 23, 59, 0);
        if (!anchor)
            continue;
        Entry entry = row(event, calendarName, hue);
        // The rows of one event would otherwise share a key, so the day is added to tell them
        // apart.
        entry.key = event.key + u':' + ItemTime::dayKey(*anchor, calendar);
        entry.dueAt = *anchor;
        rows.append(entry);
    }
    return rows;
}

} // namespace today_timeline

size_t TodayTimeline::qHash(const Entry& e, size_t seed)
{
    HashFeed feed(seed);
    feed.add(e.key).add(e.itemId).add(e.title).add(e.startAt).add(e.dueAt).add(e.done).add(e.spaceId);
    feed.add(e.calendarName).add(e.hue);
    return feed.value();
}

// A point lasts pointSeconds from its due time, so it counts as current for that while instead of
// being past at once.
std::pair<QDateTime, QDateTime> TodayTimeline::span(const Entry& entry)
{
    if (entry.startAt)
        return {*entry.startAt, entry.dueAt};
    return {entry.dueAt, entry.dueAt.addSecs(today_timeline::pointSeconds)};
}

// Seconds are ignored, so 23:59:30 counts too. An entry with a start is never all-day, even when
// it ends at 23:59.
bool TodayTimeline::isAllDay(const Entry& entry, const Calendar& calendar)
{
    if (entry.startAt)
        return false;
    const QTime clock = calendar.time(entry.dueAt);
    return clock.hour() == 23 && clock.minute() == 59;
}

TodayTimeline::Line TodayTimeline::line(const QList<Entry>& entries, const QDateTime& at, const Calendar& calendar)
{
    // The rows are ordered as instants, not as entries: a long day would
    // otherwise copy every entry and compare dates through their zones.
    struct Timed {
        qint64 start;
        qint64 end;
        qsizetype index;
    };
    std::vector<Timed> timed;
    timed.reserve(size_t(entries.size()));
    // Many rows share their moment (the hour a routine is due): the local
    // clock is read once per moment.
    QHash<qint64, bool> allDayAt;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const Entry& entry = entries.at(index);
        if (!entry.startAt) {
            const qint64 due = entry.dueAt.toMSecsSinceEpoch();
            auto known = allDayAt.constFind(due);
            if (known == allDayAt.cend())
                known = allDayAt.insert(due, isAllDay(entry, calendar));
            if (*known)
                continue;
        }
        const auto [start, end] = span(entry);
        // The index leads back to the entry, which is copied only once its list is known.
        timed.push_back({start.toMSecsSinceEpoch(), end.toMSecsSinceEpoch(), index});
    }
    // Being stable, the sort leaves rows with the same start in the order of `entries`.
    std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) { return a.start < b.start; });
    const qint64 now = at.toMSecsSinceEpoch();
    // The start is inclusive and the end exclusive: a row from 10:00 to 11:00 is current at 10:00
    // and past at 11:00.
    const auto isNow = [&](const Timed& row) { return row.start <= now && row.end > now && !entries.at(row.index).done; };
    const auto isNext = [&](const Timed& row) { return row.start > now && !entries.at(row.index).done; };
    // A done row is past whatever its time, even when it has not started yet.
    const auto isPast = [&](const Timed& row) { return row.end <= now || entries.at(row.index).done; };
    // Each list is made once at its size: a long day worked out again at
    // every turn of the minute would otherwise grow its lists step by step
    // through blocks of every size, which the heap keeps.
    Line result;
    result.now.reserve(std::count_if(timed.cbegin(), timed.cend(), isNow));
    result.next.reserve(std::count_if(timed.cbegin(), timed.cend(), isNext));
    result.past.reserve(std::count_if(timed.cbegin(), timed.cend(), isPast));
    for (const Timed& row : timed) {
        if (isNow(row))
            result.now.append(entries.at(row.index));
        if (isNext(row))
            result.next.append(entries.at(row.index));
        if (isPast(row))
            result.past.append(entries.at(row.index));
    }
    return result;
}

qint64 TodayTimeline::minutesUntil(const Entry& entry, const QDateTime& at)
{
    // Rounds to the nearest minute: 90 seconds ahead gives 2 and 29 seconds gives 0. An entry that
    // has already begun gives 0, not a negative count.
    const double minutes = at.msecsTo(span(entry).first) / 60000.0;
    return std::max<qint64>(0, qint64(std::round(minutes)));
}

TodayTimeline::Soon TodayTimeline::soon(qint64 minutes)
{
    if (minutes >= -59 && minutes <= 59)
        return Soon::inMinutes(minutes);
    // Division truncates toward zero, so hours and rest share a sign: 135 gives 2 and 15, -135
    // gives -2 and -15, and 120 gives 2 hours with no rest.
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes - 60 * hours;
    return rest == 0 ? Soon::inHours(hours) : Soon::inHoursMinutes(hours, rest);
}

qint64 TodayTimeline::spaceHue(const QString& spaceId)
{
    qint64 hue = 0;
    // Taking the remainder at every step keeps the hue within 0 to 359 and the product far from
    // overflow, however long the identifier. For "ab", 97 becomes 97 * 31 + 98 = 3105, which
    // leaves 225.
    for (QChar unit : spaceId)
        hue = (hue * 31 + unit.unicode()) % 360;
    return hue;
}

QList<TodayTimeline::Entry> TodayTimeline::external(const Components::Schemas::ExternalEvent& event,
                                                    const std::optional<QString>& calendarName,
                                                    const std::optional<qint64>& hue, const Calendar& calendar)
{
    // No value, unlike an empty list, means the event was not read as whole days: an all-day event
    // with an unreadable date is still placed by its start if it has one.
    if (auto rows = today_timeline::wholeDayRows(event, calendarName, hue, calendar))
        return *rows;
    if (!event.start)
        return {};
    Entry entry = today_timeline::row(event, calendarName, hue);
    // Without an end later than the start the entry gets no startAt, so span gives it the length
    // of a point instead of an empty or reversed stretch.
    if (event.end && *event.end > *event.start) {
        entry.startAt = event.start;
        entry.dueAt = *event.end;
    } else {
        entry.dueAt = *event.start;
    }
    return {entry};
}
