#include "ZazorKit/tasks/Calendar.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QLocale>

#include <chrono>

namespace calendar_cpp {

constexpr qint64 msPerSecond = 1000;
constexpr qint64 msPerDay = 86400 * msPerSecond;
// Far beyond the years any date here means, and far inside the range of the
// milliseconds the search for an instant adds days and offsets to.
constexpr qint64 maxWall = qint64(1) << 60;

QDateTime utcAt(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

int validWeekday(int weekday)
{
    return weekday >= 1 && weekday <= 7 ? weekday : 2;
}

} // namespace calendar_cpp

Calendar::Calendar()
    : m_zone(QTimeZone::utc())
{
}

Calendar::Calendar(const QTimeZone& zone, int firstWeekday)
    : m_zone(zone.isValid() ? zone : QTimeZone::utc())
    , m_firstWeekday(calendar_cpp::validWeekday(firstWeekday))
{
}

Calendar Calendar::current()
{
    // Asking the system for its zone looks at the zone files each time, and
    // rows of long lists ask for every label they draw: each thread keeps
    // the answer for a second, so a change of the system's zone still shows
    // at once to a person.
    using namespace std::chrono_literals;
    thread_local std::optional<Calendar> kept;
    thread_local QDeadlineTimer until;
    if (!kept || until.hasExpired()) {
        // Qt counts Monday = 1 .. Sunday = 7; this calendar counts Sunday = 1.
        const int qtDay = QLocale::system().firstDayOfWeek();
        kept = Calendar(QTimeZone::systemTimeZone(), qtDay % 7 + 1);
        until.setRemainingTime(1s);
    }
    return *kept;
}

Calendar Calendar::utc()
{
    return Calendar(QTimeZone::utc(), 2);
}

void Calendar::setTimeZone(const QTimeZone& zone)
{
    m_zone = zone.isValid() ? zone : QTimeZone::utc();
}

void Calendar::setFirstWeekday(int weekday)
{
    m_firstWeekday = calendar_cpp::validWeekday(weekday);
}

QDateTime Calendar::local(const QDateTime& instant) const
{
    return instant.toTimeZone(m_zone);
}

QDate Calendar::date(const QDateTime& instant) const
{
    return local(instant).date();
}

QTime Calendar::time(const QDateTime& instant) const
{
    return local(instant).time();
}

int Calendar::weekday(const QDateTime& instant) const
{
    return date(instant).dayOfWeek() % 7 + 1;
}

int Calendar::isoWeekday(const QDateTime& instant) const
{
    return date(instant).dayOfWeek();
}

int Calendar::offsetSeconds(const QDateTime& instant) const
{
    return m_zone.offsetFromUtc(instant);
}

std::optional<QDateTime> Calendar::instant(const QDate& day, const QTime& time) const
{
    using namespace calendar_cpp;
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    // The wall-clock reading as if it were UTC; an instant u shows it exactly
    // when u plus the offset in force at u equals it.
    const QDateTime reading(day, time, Qt::UTC);
    if (!reading.isValid())
        return std::nullopt;
    const qint64 wall = reading.toMSecsSinceEpoch();
    // Days far past any calendar's use would take the search below beyond
    // the range of its milliseconds.
    if (wall < -maxWall || wall > maxWall)
        return std::nullopt;
    if (!m_zone.hasTransitions())
        return utcAt(wall - m_zone.offsetFromUtc(utcAt(wall)) * msPerSecond);

    const QDateTime from = utcAt(wall - 2 * msPerDay);
    const QDateTime to = utcAt(wall + 2 * msPerDay);
    const QTimeZone::OffsetDataList transitions = m_zone.transitions(from, to);
    QList<int> offsets{m_zone.offsetFromUtc(from)};
    for (const QTimeZone::OffsetData& t : transitions)
        offsets.append(t.offsetFromUtc);

    std::optional<qint64> first;
    for (int offset : offsets) {
        const qint64 candidate = wall - offset * msPerSecond;
        if (m_zone.offsetFromUtc(utcAt(candidate)) == offset && (!first || candidate < *first))
            first = candidate;
    }
    if (first)
        return utcAt(*first);

    // No instant shows this reading: it lies in a gap, and the next existing
    // time is the instant at which the clocks jumped over it.
    int before = offsets.front();
    for (const QTimeZone::OffsetData& t : transitions) {
        const qint64 at = t.atUtc.toMSecsSinceEpoch();
        if (at + before * msPerSecond <= wall && wall < at + t.offsetFromUtc * msPerSecond)
            return utcAt(at);
        before = t.offsetFromUtc;
    }
    return utcAt(wall - m_zone.offsetFromUtc(utcAt(wall)) * msPerSecond);
}

std::optional<QDateTime> Calendar::instant(const QDate& day, int hour, int minute, int second) const
{
    if (!QTime::isValid(hour, minute, second))
        return std::nullopt;
    return instant(day, QTime(hour, minute, second));
}

std::optional<QDateTime> Calendar::settingTime(const QDateTime& at, int hour, int minute,
                                               int second) const
{
    return instant(date(at), hour, minute, second);
}

QDateTime Calendar::startOfDay(const QDate& day) const
{
    return instant(day, QTime(0, 0)).value_or(QDateTime());
}

QDateTime Calendar::startOfDay(const QDateTime& at) const
{
    return startOfDay(date(at));
}

std::optional<QDateTime> Calendar::addingDays(qint64 days, const QDateTime& at) const
{
    const QDateTime wall = local(at);
    return instant(wall.date().addDays(days), wall.time());
}

std::optional<QDateTime> Calendar::addingMonths(int months, const QDateTime& at) const
{
    const QDateTime wall = local(at);
    return instant(wall.date().addMonths(months), wall.time());
}

bool Calendar::isSameDay(const QDateTime& a, const QDateTime& b) const
{
    return date(a) == date(b);
}

qint64 Calendar::daysBetween(const QDateTime& from, const QDateTime& to) const
{
    return date(from).daysTo(date(to));
}

bool Calendar::operator==(const Calendar& other) const
{
    return m_zone == other.m_zone && m_firstWeekday == other.m_firstWeekday;
}
