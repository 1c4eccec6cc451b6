#include "api/items/UtcOffset.h"

qint64 UtcOffset::minutes(const QTimeZone& zone, const QDateTime& at)
{
    // Integer division truncates toward zero, as the bodies want.
    return qint64(zone.offsetFromUtc(at)) / 60;
}
