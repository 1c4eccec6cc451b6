#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

// How the item card writes dates: in the interface's formatting locale,
// the user's calendar and time zone.
namespace CardDates {

// "Dec 17, 2026", "17 дек. 2026 г."
QString date(const QDateTime& instant);
// The same and the time, joined with the locale's own words:
// "Dec 17, 2026, 6:30 PM", "17 дек. 2026 г., 18:30"
QString dateTime(const QDateTime& instant);
// "18:30"
QString time(const QDateTime& instant);

}  // namespace CardDates
