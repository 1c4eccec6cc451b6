#pragma once

#include "ZazorKit/tasks/Calendar.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

// Instants and calendars for the rule tables.
namespace calendar_test {

// An instant from an ISO text with its offset or "Z".
inline QDateTime at(const char* iso)
{
    QDateTime value = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    return value.toUTC();
}

// A wall-clock reading in a zone, for readings that exist exactly once.
inline QDateTime wall(const char* zone, const char* localIso)
{
    QDateTime value = QDateTime::fromString(QString::fromLatin1(localIso), Qt::ISODate);
    value.setTimeZone(QTimeZone(zone));
    return value.toUTC();
}

inline Calendar in(const char* zone, int firstWeekday = 2)
{
    return Calendar(QTimeZone(zone), firstWeekday);
}

inline QString iso(const QDateTime& instant)
{
    return instant.toUTC().toString(Qt::ISODate);
}

inline QString localText(const Calendar& calendar, const QDateTime& instant)
{
    return calendar.local(instant).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// One member of each element, in order: each(entries, &CalendarEntry::key).
template <class T, class M> QList<M> each(const QList<T>& list, M T::*member)
{
    QList<M> values;
    values.reserve(list.size());
    for (const T& element : list)
        values.append(element.*member);
    return values;
}

} // namespace calendar_test
