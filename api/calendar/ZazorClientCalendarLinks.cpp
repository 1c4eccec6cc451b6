/*
 * Sends the busy-sharing switch of a circle and the confirmation of a Google Calendar link, with
 * JSON bodies put together by JsonWriter instead of a body type.
 */
#include "api/client/ZazorClient.h"

#include "api/client/Json.h"
#include "api/schema/Schemas/BusySharing.h"
#include "api/schema/Schemas/GoogleCalendarStatus.h"

QCoro::Task<Components::Schemas::BusySharing> ZazorClient::setBusySharing(QString circleId, bool enabled) const
{
    // The object is built key by key: enabled true gives {"enabled": true}.
    co_return co_await makeRequest<Components::Schemas::BusySharing>(
        "PUT", Path("api/v1/circles") / circleId / "busy-sharing", JsonWriter().set("enabled", enabled).object());
}

QCoro::Task<Components::Schemas::GoogleCalendarStatus> ZazorClient::confirmGoogleCalendar(QString state,
                                                                                        QString proof) const
{
    co_return co_await makeRequest<Components::Schemas::GoogleCalendarStatus>(
        "POST", Path("api/v1/integrations/google-calendar/confirm"),
        JsonWriter().set("state", state).set("proof", proof).object());
}
