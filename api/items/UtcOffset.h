#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>

// A time zone's offset from UTC in whole minutes at one moment (east
// positive, truncated toward zero), as request bodies carry it: the offset
// in force at that moment, daylight saving included.
namespace UtcOffset {

qint64 minutes(const QTimeZone& zone, const QDateTime& at);

}  // namespace UtcOffset
