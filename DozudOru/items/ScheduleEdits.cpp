/*
 * Works out what the schedule rows list and builds the schedule that results from an edit. The
 * editing functions take the schedule by value, change one part of that copy and return it, so the
 * caller's schedule stays as it was and saving the result is up to the caller.
 */
#include "DozudOru/items/ScheduleEdits.h"

#include "l10n/engine/Formatter.h"

#include <QtCore/QDate>

#include <algorithm>

namespace ScheduleEdits {

bool allowsPerDay(const std::optional<Recurrence>& recurrence)
{
    return recurrence && (recurrence->freq == Recurrence::Freq::daily || recurrence->freq == Recurrence::Freq::weekly);
}

QList<int> weekdays(const std::optional<Recurrence>& recurrence)
{
    // A weekly repeat without a day list, or with an empty one, falls through to all seven days.
    // Days 5, 1, 3 come back as 1, 3, 5.
    if (recurrence && recurrence->freq == Recurrence::Freq::weekly && recurrence->byWeekday
        && !recurrence->byWeekday->isEmpty()) {
        QList<int> days;
        for (const qint64 day : *recurrence->byWeekday)
            days.append(int(day));
        std::sort(days.begin(), days.end());
        return days;
    }
    return {1, 2, 3, 4, 5, 6, 7};
}

// Numbers past 7 wrap round by the remainder: 8 is taken as 1, and 14 as 7.
QString weekdayLabel(int weekday, const L10n::Formatter& formatter)
{
    // 1 Monday … 7 Sunday, as the weekday numbers count; 0 is Sunday too.
    const int day = weekday % 7 == 0 ? 7 : weekday % 7;
    return formatter.weekdayName(day, L10n::Formatter::Length::abbreviated, true);
}

QString dayLabel(const QString& dayKey, const L10n::Formatter& formatter)
{
    QList<int> numbers;
    for (const QString& piece : dayKey.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = piece.toInt(&ok);
        if (ok)
            numbers.append(number);
    }
    // "2026-03" yields only two numbers and "2026-02-30" yields three that make no date; both come
    // back unchanged.
    if (numbers.size() != 3)
        return dayKey;
    const QDate date(numbers.at(0), numbers.at(1), numbers.at(2));
    if (!date.isValid())
        return dayKey;
    // Short weekday and full month, every word with a capital: "Вт, 10 Марта".
    using Length = L10n::Formatter::Length;
    return formatter.titleCase(formatter.weekdayDayMonth(date, Length::abbreviated, Length::full));
}

Schedule withSlots(Schedule schedule, const QList<ScheduleSlot>& slots)
{
    schedule.slots = slots;
    return schedule;
}

Schedule withWeekday(Schedule schedule, int weekday, const QList<ScheduleSlot>& slots)
{
    // The first own weekday starts from an empty map. Keys are the weekday number as text, so
    // weekday 3 is stored under "3", and a list already there is replaced.
    QMap<QString, QList<ScheduleSlot>> days = schedule.byWeekday.value_or(QMap<QString, QList<ScheduleSlot>>());
    days.insert(QString::number(weekday), slots);
    schedule.byWeekday = days;
    return schedule;
}

Schedule withoutWeekdays(Schedule schedule)
{
    // The whole map goes, not just its entries, so the schedule no longer carries any weekday
    // lists.
    schedule.byWeekday.reset();
    return schedule;
}

Schedule withDate(Schedule schedule, const QString& dayKey, const std::optional<QList<ScheduleSlot>>& slots)
{
    QMap<QString, QList<ScheduleSlot>> dates = schedule.dates.value_or(QMap<QString, QList<ScheduleSlot>>());
    if (slots)
        dates.insert(dayKey, *slots);
    else
        dates.remove(dayKey);
    // Removing the last date leaves no map at all, not an empty one. An empty slot list is
    // different from none: it is stored, and the date stays in the map.
    schedule.dates = dates.isEmpty() ? std::nullopt : std::optional(dates);
    return schedule;
}

} // namespace ScheduleEdits
