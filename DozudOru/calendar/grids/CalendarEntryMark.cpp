/*
 * Picks at most one badge for an entry by testing its properties in a fixed order, so an entry
 * that is both a booking and a guest event gets the booking's badge. The space is consulted last
 * and may be absent.
 */
#include "DozudOru/calendar/grids/CalendarEntryMark.h"

#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/Theme.h"
#include "l10n/generated/Booking.h"
#include "l10n/generated/Guests.h"

using CalendarGridRules::systemBlue;
using CalendarGridRules::systemPurple;
using CalendarGridRules::systemTeal;

std::optional<CalendarEntryMark> CalendarEntryMark::of(const CalendarEntry& entry, const std::optional<Space>& space)
{
    if (entry.bookingId)
        return CalendarEntryMark{QStringLiteral("person.crop.circle.badge.checkmark"), L10n::Booking::Mine::title(),
                                 systemTeal()};
    // Tests whether a count is present, not its size: a bookable time with 0 bookings still gets
    // the mark.
    if (entry.booked)
        return CalendarEntryMark{QStringLiteral("calendar.badge.plus"), L10n::Booking::Row::title(), systemBlue()};
    if (entry.isGuestEvent)
        return CalendarEntryMark{QStringLiteral("person.2.fill"), L10n::Guests::title(), systemPurple()};
    if (space && space->encMode == QStringLiteral("private"))
        return CalendarEntryMark{QStringLiteral("lock.fill"), SpaceDisplay::displayName(*space),
                                 Theme::textMuted().current()};
    return std::nullopt;
}
