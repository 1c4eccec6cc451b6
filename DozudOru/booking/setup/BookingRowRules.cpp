/*
 * Derives the booking row's text and action, and the setup sheet's first step, from one booking
 * page. Both functions test bookable first, then open, then the upcoming count, and have to stay
 * in agreement so that the row's action leads to the matching step.
 */
#include "DozudOru/booking/setup/BookingRowRules.h"

#include "api/schema/Schemas/BookingPage.h"
#include "l10n/generated/Booking.h"

namespace booking_row_rules {

// Anything booked at all, past or coming; an absent past count is none.
bool hasBookings(const Components::Schemas::BookingPage& page)
{
    return page.past.value_or(0) > 0 || page.upcoming > 0;
}

}  // namespace booking_row_rules

BookingRowRules::Face BookingRowRules::face(const Components::Schemas::BookingPage& page)
{
    namespace Row = L10n::Booking::Row;
    if (!page.bookable) {
        Face face{L10n::Booking::notBookable(), true, std::nullopt, false};
        if (booking_row_rules::hasBookings(page)) {
            face.action = L10n::Booking::History::title();
            face.enabled = true;
        }
        return face;
    }
    if (page.open)
        return {Row::open(page.upcoming), false, Row::manage(), true};
    // Closed with 2 upcoming bookings still offers manage, as startStep() does; with 0 it offers
    // setup.
    return {Row::closed(), false, page.upcoming > 0 ? Row::manage() : Row::setup(), true};
}

BookingSetupStep BookingRowRules::startStep(const Components::Schemas::BookingPage& page)
{
    if (!page.bookable)
        return BookingSetupStep::history;
    if (page.open || page.upcoming > 0)
        return BookingSetupStep::manage;
    return BookingSetupStep::when;
}
