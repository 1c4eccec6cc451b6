#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

// How the item card writes dates: in the interface's formatting locale,
// the user's calendar and time zone.
namespace CardDates {

// "17 Dec 2026"
QString date(const QDateTime& instant);
// "17 Dec 2026, 18:30"
QString dateTime(const QDateTime& instant);
// "18:30"
QString time(const QDateTime& instant);

}  // namespace CardDates
