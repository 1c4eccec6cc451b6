#pragma once

#include <QtCore/QDateTime>

#include <algorithm>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

// How the booking screens write times, days and zones, in the interface's
// language and in a given time zone.
namespace BookingFormat {

// "14:30" or "2:30 PM".
QString time(const QDateTime& instant, const QTimeZone& zone);
// The abbreviated weekday and the day of the month: "Tue 14".
QString day(const QDateTime& instant, const QTimeZone& zone);
// "GMT", "GMT+5:30", "GMT-3": whole hours, minutes only when there are
// some, leftover seconds dropped.
QString zoneOffset(const QTimeZone& zone, const QDateTime& at);
// "2025-03-07": the calendar day of an instant in a zone.
QString dayKey(const QDateTime& instant, const QTimeZone& zone);

// Records grouped by the day of their start in a zone: groups in the order
// their days first appear, records in input order within a group.
template <class T> struct DayGroup {
    QString day;
    QList<T> items;
};

template <class T> QList<DayGroup<T>> byDay(const QList<T>& records, const QTimeZone& zone)
{
    QList<DayGroup<T>> groups;
    for (const T& record : records) {
        const QString key = dayKey(record.start, zone);
        auto found = std::find_if(groups.begin(), groups.end(), [&](const DayGroup<T>& g) { return g.day == key; });
        if (found == groups.end())
            groups.append({key, {record}});
        else
            found->items.append(record);
    }
    return groups;
}

}  // namespace BookingFormat
