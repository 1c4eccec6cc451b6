/*
 * Connects the booking pages to the places that open them, giving each a client source instead of
 * a fixed client.
 */
#include "DozudOru/booking/pages/BookingPagesRoute.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/booking/pages/MyBookingsView.h"
#include "DozudOru/booking/pages/PublicBookingSheet.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/routes/RouteScreens.h"

namespace BookingPagesRoute {

void install()
{
    // The builder captures nothing and takes session and data from the context of each call, so
    // one registration serves them all.
    RouteScreens::setBuilder(Route::Kind::bookings, [](const Route&, const RouteScreens::Context& context) -> QWidget* {
        return new MyBookingsView(BookingClients::of(context.session, context.data), &context.data);
    });
}

QWidget* publicPage(Session& session, AppData& data, const QString& token, std::function<void()> onMine,
                    std::function<void()> dismiss)
{
    // Uses the session alone as client source, with no fallback to the application state.
    return NativeLayout::sheetFrame(
        new PublicBookingSheet(BookingClients::of(session), &data, token, std::move(onMine), std::move(dismiss)));
}

}  // namespace BookingPagesRoute
