/*
 * Makes functions that fetch a client at the moment of each call, and uses them for two small
 * lookups. The functions hold their source through a QPointer and throw once it is destroyed;
 * serviceBase and meetingThread turn that into an empty result.
 */
#include "DozudOru/booking/pages/BookingClient.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/booking/pages/PublicBookingRules.h"
#include "ZazorKit/session/Session.h"

#include <QtCore/QPointer>

#include <stdexcept>

namespace BookingClients {

BookingClient of(Session& session)
{
    return [session = QPointer<Session>(&session)] {
        if (!session)
            throw std::runtime_error("the window's session is gone");
        return session->client();
    };
}

BookingClient of(Session* session, AppData& data)
{
    // The source is chosen once, here. If the session is destroyed later, the function throws and
    // does not fall back to the application state.
    if (session)
        return of(*session);
    return [data = QPointer<AppData>(&data)] {
        if (!data)
            throw std::runtime_error("the application state is gone");
        return data->client();
    };
}

QUrl serviceBase(const BookingClient& client)
{
    try {
        return client().baseURL();
    } catch (...) {
        return QUrl();
    }
}

QCoro::Task<std::optional<QString>> meetingThread(BookingClient client, QString bookingId)
{
    try {
        // Inside the try, so a vanished session also gives no thread instead of an exception.
        const ZazorClient service = client();
        const Components::Schemas::Booking opened = co_await service.openBookingMeeting(bookingId);
        co_return PublicBookingRules::meetingThread(opened);
    } catch (...) {
        co_return std::nullopt;
    }
}

}  // namespace BookingClients
