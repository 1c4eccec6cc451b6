#include "DozudOru/booking/pages/MyBookingsRules.h"

#include "l10n/engine/L10n.h"

#include <QtCore/QSet>

#include <algorithm>

namespace MyBookingsRules {

QList<Booking> applyPage(const QList<Booking>& items, const QList<Booking>& page, bool more, bool past,
                         const QDateTime& now)
{
    QList<Booking> arrived;
    for (const Booking& booking : page) {
        if (!past || booking.end <= now)
            arrived.append(booking);
    }
    if (!more)
        return arrived;
    QSet<QString> listed;
    for (const Booking& booking : items)
        listed.insert(booking.id);
    QList<Booking> result = items;
    for (const Booking& booking : arrived) {
        if (!listed.contains(booking.id)) {
            listed.insert(booking.id);
            result.append(booking);
        }
    }
    return result;
}

QList<Booking> afterMove(const QList<Booking>& items, const QString& movedId, const Booking& moved)
{
    QList<Booking> result = without(items, movedId);
    result.append(moved);
    std::stable_sort(result.begin(), result.end(), [](const Booking& a, const Booking& b) { return a.start < b.start; });
    return result;
}

QList<Booking> replaced(const QList<Booking>& items, const Booking& updated)
{
    QList<Booking> result = items;
    for (Booking& booking : result) {
        if (booking.id == updated.id) {
            booking = updated;
            break;
        }
    }
    return result;
}

QList<Booking> without(const QList<Booking>& items, const QString& id)
{
    QList<Booking> result;
    for (const Booking& booking : items) {
        if (booking.id != id)
            result.append(booking);
    }
    return result;
}

QString dayHeader(const QDateTime& start)
{
    const QLocale locale = L10n::formattingLocale();
    const QString text = locale.toString(start.toLocalTime().date(), QLocale::LongFormat);
    QString result;
    bool wordStart = true;
    for (const QChar c : text) {
        result += wordStart ? c.toUpper() : c.toLower();
        wordStart = !c.isLetterOrNumber();
    }
    return result;
}

QString optionText(const QDateTime& start, const QDateTime& end)
{
    const QLocale locale = L10n::formattingLocale();
    const QDateTime from = start.toLocalTime();
    return locale.toString(from.date(), QStringLiteral("d MMM yyyy")) + QLatin1Char(' ')
           + locale.toString(from.time(), QLocale::ShortFormat) + QStringLiteral("–")
           + locale.toString(end.toLocalTime().time(), QLocale::ShortFormat);
}

}  // namespace MyBookingsRules
