#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/schema/Schemas/ExternalEvent.h"

#include <QtCore/QDateTime>
#include <QtCore/QHashFunctions>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <utility>

// The Today screen's timeline: the day's rows split into what happens now,
// what comes next and what is past, how soon a row starts and how to word
// it, a hue per space, and the rows of an event of an outside calendar. A
// row without a start lasts `pointMinutes` from its due time; a whole-day row
// is due at 23:59 of its day and has no start.
namespace TodayTimeline {

inline constexpr double pointMinutes = 30;

struct Entry {
    QString key;
    // The item shown, when the row comes from one.
    std::optional<QString> itemId;
    QString title;
    std::optional<QDateTime> startAt;
    // The end of a row with a start, else the moment it is anchored at.
    QDateTime dueAt;
    bool done = false;
    std::optional<QString> spaceId;
    // The outside calendar the row comes from.
    std::optional<QString> calendarName;
    // Degrees.
    std::optional<qint64> hue;

    const QString& id() const { return key; }
    bool operator==(const Entry&) const = default;
};

size_t qHash(const Entry& entry, size_t seed = 0);

struct Line {
    QList<Entry> now;
    QList<Entry> next;
    QList<Entry> past;
    // Rows the line counts without holding them: on now or next after all
    // those it holds, and past. A first read of a long day holds only the
    // rows a screen shows first.
    qsizetype unheldAhead = 0;
    qsizetype unheldPast = 0;

    qsizetype aheadCount() const { return now.size() + next.size() + unheldAhead; }
    qsizetype pastCount() const { return past.size() + unheldPast; }
    bool isEmpty() const { return aheadCount() == 0 && pastCount() == 0; }
    bool operator==(const Line&) const = default;
};

// How far away something is, for wording.
struct Soon {
    enum class Kind { minutes, hours, hoursMinutes };
    Kind kind = Kind::minutes;
    qint64 hours = 0;
    qint64 minutes = 0;

    static Soon inMinutes(qint64 minutes) { return {Kind::minutes, 0, minutes}; }
    static Soon inHours(qint64 hours) { return {Kind::hours, hours, 0}; }
    static Soon inHoursMinutes(qint64 hours, qint64 minutes) { return {Kind::hoursMinutes, hours, minutes}; }
    bool operator==(const Soon&) const = default;
};

// [start, due], or [due, due + 30 minutes] without a start.
std::pair<QDateTime, QDateTime> span(const Entry& entry);
// No start and due at 23:59 (any second) in the calendar.
bool isAllDay(const Entry& entry, const Calendar& calendar);
// Whole-day rows left out; the rest by span start, input order for equal
// starts. A done row is always past; an inverted row in the future is both
// next and past.
Line line(const QList<Entry>& entries, const QDateTime& at, const Calendar& calendar);
// Rounded to the nearest minute, halves away from zero; 0 once started.
qint64 minutesUntil(const Entry& entry, const QDateTime& at);
// Minutes below an hour either way, else whole hours, else hours and the
// remaining minutes (signed like the distance).
Soon soon(qint64 minutes);
// 0 to 359 from the identifier's UTF-16 code units.
qint64 spaceHue(const QString& spaceId);
// One row per day (at most 31) of a whole-day event whose date reads as a
// day, each due at 23:59 of its day and keyed "<key>:<day key>"; else one
// timed row (a point row without a later end), none without a start.
QList<Entry> external(const Components::Schemas::ExternalEvent& event, const std::optional<QString>& calendarName,
                      const std::optional<qint64>& hue, const Calendar& calendar);

} // namespace TodayTimeline
