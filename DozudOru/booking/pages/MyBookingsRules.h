#pragma once

#include "api/schema/Schemas/Booking.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>

// The list of the user's own bookings, apart from any widget.
namespace MyBookingsRules {

using Components::Schemas::Booking;

inline constexpr qint64 pageSize = 30;

// The list after a page arrived: the first page replaces it, a next page
// adds the bookings not listed yet (by id, in the page's order). The past
// tab lists only bookings that have ended by `now`.
QList<Booking> applyPage(const QList<Booking>& items, const QList<Booking>& page, bool more, bool past,
                         const QDateTime& now);
// The list after a move: the old entry out, the moved booking in, ordered
// by start (equal starts keep their order).
QList<Booking> afterMove(const QList<Booking>& items, const QString& movedId, const Booking& moved);
// The first entry with the booking's id replaced; none: unchanged.
QList<Booking> replaced(const QList<Booking>& items, const Booking& updated);
QList<Booking> without(const QList<Booking>& items, const QString& id);

// A day's header: weekday, day, month and year, each word capitalised.
QString dayHeader(const QDateTime& start);
// "14 мар. 2025 г., 14:30–15:00": a move option, in the device's zone.
QString optionText(const QDateTime& start, const QDateTime& end);

}  // namespace MyBookingsRules
