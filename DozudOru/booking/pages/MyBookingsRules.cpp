/*
 * Computes the bookings list after a page, a move, an update or a removal, and words the dates
 * shown with it. The list functions leave their input alone and return a new list, which the model
 * stores in place of the old one. Bookings are matched by id.
 */
#include "DozudOru/booking/pages/MyBookingsRules.h"

#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"

#include <QtCore/QSet>

#include <algorithm>

namespace MyBookingsRules {

QList<Booking> applyPage(const QList<Booking>& items, const QList<Booking>& page, bool more, bool past,
                         const QDateTime& now)
{
    QList<Booking> arrived;
    for (const Booking& booking : page) {
        // A booking that ends exactly at `now` counts as past.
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
        // With A and B listed, a next page of B and C gives A, B, C, and B keeps the entry it had.
        // Ids are also noted as they are added, so a repeat within the page is skipped too.
        if (!listed.contains(booking.id)) {
            listed.insert(booking.id);
            result.append(booking);
        }
    }
    return result;
}

QList<Booking> afterMove(const QList<Booking>& items, const QString& movedId, const Booking& moved)
{
    // The old id comes separately, so the old entry goes even if the moved booking carries another
    // id.
    QList<Booking> result = without(items, movedId);
    result.append(moved);
    // Being appended last, the moved booking lands after others with the same start: moved to
    // 11:00, it follows the one already there.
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
    // The complete date with its year, each word a capital and then small
    // letters: "Friday, December 18, 2026", "Пятница, 18 Декабря 2026 Г.".
    const L10n::Formatter formatter;
    return formatter.titleCase(formatter.fullDate(formatter.dateOf(start)));
}

QString optionText(const QDateTime& start, const QDateTime& end)
{
    // "Dec 18, 2026, 9:00 AM–10:30 AM" as the desktop writes it: the end's
    // time alone, also on another day.
    const L10n::SystemDates system;
    return system.abbreviatedDateTime(start) + QChar(0x2013) + system.time(end);
}

}  // namespace MyBookingsRules
