#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTime>
#include <QtCore/QTimeZone>

#include <optional>

// The user's calendar: Gregorian dates in one time zone, with the first day of
// the week. Every rule that reads or builds a wall-clock time goes through
// it, so that a time inside a daylight-saving gap or overlap is resolved the
// same way everywhere:
//   - a time that does not exist on a day (the clocks jumped over it) becomes
//     the next existing time, that is the instant of the jump;
//   - a time that exists twice (the clocks went back) is the first of the two.
// Qt's own QDateTime(date, time, zone) makes a time in a gap invalid and
// takes the second of two, so it is never used for that directly.
//
// Instants go in as any QDateTime and come out in UTC. Weekdays use the
// numbering 1 = Sunday to 7 = Saturday, as the rules that call this one
// expect; isoWeekday gives 1 = Monday to 7 = Sunday.
class Calendar
{
public:
    // UTC, with Monday as the first day of the week.
    Calendar();
    // An invalid zone falls back to UTC. firstWeekday: 1 = Sunday to 7 = Saturday.
    explicit Calendar(const QTimeZone& zone, int firstWeekday = 2);

    // The system's time zone and the system locale's first day of the week.
    static Calendar current();
    // The Gregorian calendar in UTC.
    static Calendar utc();

    const QTimeZone& timeZone() const { return m_zone; }
    void setTimeZone(const QTimeZone& zone);
    int firstWeekday() const { return m_firstWeekday; }
    void setFirstWeekday(int weekday);

    // Wall-clock components of an instant in this calendar.
    QDate date(const QDateTime& instant) const;
    QTime time(const QDateTime& instant) const;
    QDateTime local(const QDateTime& instant) const;
    int weekday(const QDateTime& instant) const;     // 1 = Sunday .. 7 = Saturday
    int isoWeekday(const QDateTime& instant) const;  // 1 = Monday .. 7 = Sunday
    int offsetSeconds(const QDateTime& instant) const;

    // The instant at which this calendar's clocks read `time` on `day`, with
    // the gap and overlap policy above. Nothing for an invalid date or time.
    std::optional<QDateTime> instant(const QDate& day, const QTime& time) const;
    std::optional<QDateTime> instant(const QDate& day, int hour, int minute, int second = 0) const;
    // The instant's own day at the given clock time.
    std::optional<QDateTime> settingTime(const QDateTime& instant, int hour, int minute,
                                         int second = 0) const;

    // The first instant of the instant's day (a midnight that the clocks skip
    // gives the first existing time of that day).
    QDateTime startOfDay(const QDateTime& instant) const;
    QDateTime startOfDay(const QDate& day) const;

    // Calendar additions: the wall-clock time is kept and resolved by the
    // policy above; months clamp the day to the target month's length.
    std::optional<QDateTime> addingDays(qint64 days, const QDateTime& instant) const;
    std::optional<QDateTime> addingMonths(int months, const QDateTime& instant) const;

    bool isSameDay(const QDateTime& a, const QDateTime& b) const;
    // Whole days from the day of `from` to the day of `to`.
    qint64 daysBetween(const QDateTime& from, const QDateTime& to) const;

    bool operator==(const Calendar& other) const;

private:
    QTimeZone m_zone;
    int m_firstWeekday = 2;
};
