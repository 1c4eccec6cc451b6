/*
 * Turns instants into text for a given zone and settles which zone and which choices a screen
 * works with. The locale is read at each call and nothing is kept between calls.
 */
#include "DozudOru/booking/setup/BookingFormat.h"

#include "l10n/engine/SystemDates.h"

// Times and days of meetings read as the desktop writes them, and follow
// it when its locale changes.
QString BookingFormat::timeText(const QDateTime& instant, const QTimeZone& zone)
{
    return L10n::SystemDates(QLocale::system(), zone).time(instant);
}

QString BookingFormat::dayText(const QDateTime& instant, const QTimeZone& zone)
{
    const L10n::SystemDates system(QLocale::system(), zone);
    return system.weekdayDay(system.dateOf(instant));
}

QString BookingFormat::dayTimeText(const QDateTime& instant, const QTimeZone& zone)
{
    return dayText(instant, zone) + u' ' + timeText(instant, zone);
}

QString BookingFormat::zoneOffsetText(const QTimeZone& zone, const QDateTime& at)
{
    const int seconds = zone.offsetFromUtc(at);
    if (seconds == 0)
        return QStringLiteral("GMT");
    // The sign is written separately, so hours and minutes come from the magnitude: -12600 seconds
    // gives 12600 / 3600 = 3 and 1800 / 60 = 30, hence "GMT-3:30".
    const int magnitude = std::abs(seconds);
    QString text = QStringLiteral("GMT") + (seconds > 0 ? u'+' : u'-') + QString::number(magnitude / 3600);
    const int minutes = magnitude % 3600 / 60;
    if (minutes > 0)
        text += u':' + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'));
    return text;
}

QString BookingFormat::dayKeyIn(const QDateTime& instant, const QTimeZone& zone)
{
    return instant.toTimeZone(zone).date().toString(QStringLiteral("yyyy-MM-dd"));
}

QTimeZone BookingFormat::zoneNamed(const std::optional<QString>& identifier)
{
    if (identifier) {
        // An identifier the system does not know gives an invalid zone and falls through to the
        // system's own, as an absent one does.
        const QTimeZone zone(identifier->toUtf8());
        if (zone.isValid())
            return zone;
    }
    return QTimeZone::systemTimeZone();
}

QList<qint64> BookingFormat::choices(QList<qint64> list, qint64 including)
{
    // A list that already holds the value keeps its given order; {15, 30, 60} with 45 becomes {15,
    // 30, 45, 60}.
    if (list.contains(including))
        return list;
    list.append(including);
    std::sort(list.begin(), list.end());
    return list;
}
