/*
 * Turns instants into text for a given zone, converting to the zone first and only then taking the
 * time or date. This matters near midnight: 22:30 UTC on 7 March is already 8 March in a zone
 * three hours ahead.
 */
#include "DozudOru/booking/pages/BookingFormat.h"

#include "l10n/engine/L10n.h"

namespace BookingFormat {

QString time(const QDateTime& instant, const QTimeZone& zone)
{
    return L10n::formattingLocale().toString(instant.toTimeZone(zone).time(), QLocale::ShortFormat);
}

QString day(const QDateTime& instant, const QTimeZone& zone)
{
    return L10n::formattingLocale().toString(instant.toTimeZone(zone).date(), QStringLiteral("ddd d"));
}

QString zoneOffset(const QTimeZone& zone, const QDateTime& at)
{
    // Asked for the given instant, since summer time changes a zone's offset.
    const int seconds = zone.offsetFromUtc(at);
    if (seconds == 0)
        return QStringLiteral("GMT");
    // For -12600 seconds the magnitude 12600 gives 3 hours and 1800 / 60 = 30 minutes: "GMT-3:30".
    const int magnitude = std::abs(seconds);
    QString text = QStringLiteral("GMT") + (seconds > 0 ? QLatin1Char('+') : QLatin1Char('-'))
                   + QString::number(magnitude / 3600);
    const int minutes = (magnitude % 3600) / 60;
    if (minutes > 0)
        text += QLatin1Char(':') + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'));
    return text;
}

QString dayKey(const QDateTime& instant, const QTimeZone& zone)
{
    return instant.toTimeZone(zone).date().toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace BookingFormat
