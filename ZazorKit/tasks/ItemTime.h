#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Schedule.h"
#include "api/records/ScheduleSlot.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// Clock times of an item and the time slots of its schedule. A clock of
// 23:59 marks a day without a time of day; clock texts are "HH:mm", day keys
// "yyyy-MM-dd" in the given calendar.
namespace ItemTime {

// Which time row an edit comes from: the start (or the single time) or the end.
enum class Field { from, to };

// What an edit does to the item's start.
struct StartChange {
    enum class Kind { set, keep, clear };
    Kind kind = Kind::keep;
    QDateTime instant;  // for `set`

    static StartChange set(const QDateTime& instant) { return {Kind::set, instant}; }
    static StartChange keep() { return {Kind::keep, {}}; }
    static StartChange clear() { return {Kind::clear, {}}; }
    bool operator==(const StartChange&) const = default;
};

// The result of editing a time row: change the start and maybe the due, or
// refuse a time that does not come after the start, or change nothing.
struct Edit {
    enum class Kind { patch, wrong, none };
    Kind kind = Kind::none;
    StartChange start;
    std::optional<QDateTime> due;  // absent: the due stays

    static Edit patch(const StartChange& start, const std::optional<QDateTime>& due)
    {
        return {Kind::patch, start, due};
    }
    static Edit wrong() { return {Kind::wrong, {}, std::nullopt}; }
    static Edit none() { return {Kind::none, {}, std::nullopt}; }
    bool operator==(const Edit&) const = default;
};

// The texts of the two time rows.
struct Fields {
    std::optional<QString> from;
    std::optional<QString> to;
    bool operator==(const Fields&) const = default;
};

// An item's times after a move to another day.
struct Times {
    std::optional<QDateTime> startAt;
    QDateTime dueAt;
    bool operator==(const Times&) const = default;
};

struct DaySlots {
    QString day;
    QList<ScheduleSlot> slots;
    bool operator==(const DaySlots&) const = default;
};

inline constexpr int maxSlots = 6;
inline constexpr int slotGapMinutes = 60;
inline constexpr int lastMinuteOfDay = 1439;

QString clock(const QDateTime& instant, const Calendar& calendar);
bool hasClock(const QDateTime& instant, const Calendar& calendar);
// The instant's day at a clock text of two numbers, hour 0-23 and minute 0-59.
std::optional<QDateTime> at(const QDateTime& day, const QString& clock, const Calendar& calendar);
QString dayKey(const QDateTime& instant, const Calendar& calendar);
int isoWeekday(const QDateTime& instant, const Calendar& calendar);

Fields fields(const std::optional<QDateTime>& startAt, const QDateTime& dueAt,
              const Calendar& calendar);
Edit edit(Field field, const std::optional<QString>& clock,
          const std::optional<QDateTime>& startAt, const QDateTime& dueAt,
          const Calendar& calendar, bool preserveDuration);
// The item's times moved to `day`, keeping their clocks and length.
Times onDay(const QDateTime& day, const std::optional<QDateTime>& startAt,
            const std::optional<QDateTime>& dueAt, const Calendar& calendar);

QList<ScheduleSlot> slots(const Schedule& schedule, const QDateTime& on, const Calendar& calendar);
QList<ScheduleSlot> slots(const Schedule& schedule, int onWeekday);
// "09:00–10:00, 11:00–12:00"
QString slotsLine(const QList<ScheduleSlot>& slots);
bool slotsValid(const QList<ScheduleSlot>& slots);

ScheduleSlot firstSlot(const std::optional<QDateTime>& startAt, const QDateTime& dueAt,
                       const Calendar& calendar);
std::optional<ScheduleSlot> nextSlot(const QList<ScheduleSlot>& after);
std::optional<QList<ScheduleSlot>> withAddedSlot(const QList<ScheduleSlot>& slots);

QList<DaySlots> upcomingDates(const Schedule& schedule, const QString& today);
// The schedule as it may be saved (past dates dropped), or nothing.
std::optional<Schedule> cleaned(const Schedule& schedule, const QString& today);

} // namespace ItemTime
