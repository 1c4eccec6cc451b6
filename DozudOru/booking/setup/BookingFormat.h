#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <algorithm>

// The formatting and grouping of every booking screen: times, days and zone
// offsets in a given zone, records grouped by their day, and choice lists
// that hold a current value.
namespace BookingFormat {

// The short time in the desktop's locale, without a date ("14:30", "2:30 PM").
QString timeText(const QDateTime& instant, const QTimeZone& zone);
// The abbreviated weekday and the day of the month in the desktop's locale
// ("Tue 14").
QString dayText(const QDateTime& instant, const QTimeZone& zone);
// The day, one space and the time ("Tue 14 2:30 PM"), as the sheet names a
// suggested time: the space is the sheet's own, whatever the locale puts
// between a date and a time.
QString dayTimeText(const QDateTime& instant, const QTimeZone& zone);
// "GMT", or "GMT" with the signed whole hours and ":mm" when there are
// minutes ("GMT+5:30", "GMT-3"); leftover seconds dropped.
QString zoneOffsetText(const QTimeZone& zone, const QDateTime& at);
// "yyyy-MM-dd" of the instant's day in the zone.
QString dayKeyIn(const QDateTime& instant, const QTimeZone& zone);
// The zone a page names when the system knows it, else the system's own.
QTimeZone zoneNamed(const std::optional<QString>& identifier);

template <class Record>
struct DayRecords {
    QString day;
    QList<Record> items;
};

// Records with a `start` grouped by its day in the zone: groups in the order
// their days first appear, records in their given order.
template <class Record>
QList<DayRecords<Record>> groupedByDay(const QList<Record>& records, const QTimeZone& zone)
{
    QList<DayRecords<Record>> groups;
    for (const Record& record : records) {
        const QString key = dayKeyIn(record.start, zone);
        auto found = std::find_if(groups.begin(), groups.end(), [&](const auto& group) { return group.day == key; });
        if (found == groups.end())
            groups.append({key, {record}});
        else
            found->items.append(record);
    }
    return groups;
}

// The list as it is when it holds the value, else with the value added and
// the whole sorted ascending.
QList<qint64> choices(QList<qint64> list, qint64 including);

}  // namespace BookingFormat
