/*
 * Links, confirms, retries and removes the Google Calendar connection. Connecting answers with a
 * GoogleCalendarConnect; the other three calls each answer with a GoogleCalendarStatus, so one
 * handler can take their results. The state and proof for the confirmation come from the caller,
 * as nothing is kept here between the calls.
 */
#include "api/client/ZazorClient.h"

#include "api/account/NativeDistribution.h"
#include "api/client/Json.h"
#include "api/schema/Schemas/ConfirmGoogleCalendarBody.h"
#include "api/schema/Schemas/ConnectGoogleCalendarBody.h"
#include "api/schema/Schemas/GoogleCalendarConnect.h"
#include "api/schema/Schemas/GoogleCalendarStatus.h"

using namespace Components::Schemas;

// fromRaw gives an empty optional for a word the enum lacks; value_or then puts zazor in its
// place, so a scheme is always sent.
QCoro::Task<GoogleCalendarConnect> ZazorClient::connectGoogleCalendar(QString returnTo) const
{
    using Scheme = ConnectGoogleCalendarBody::NativeSchemePayload;
    // callbackScheme() gives one of the two words.
    const Scheme scheme = fromRaw<Scheme>(NativeDistribution::callbackScheme()).value_or(Scheme::zazor);
    return makeRequest<GoogleCalendarConnect>("POST", "api/v1/integrations/google-calendar/connect",
                                              ConnectGoogleCalendarBody{returnTo, true, scheme});
}

QCoro::Task<GoogleCalendarStatus> ZazorClient::confirmGoogleCalendar(QString state, QString proof) const
{
    return makeRequest<GoogleCalendarStatus>("POST", "api/v1/integrations/google-calendar/confirm",
                                             ConfirmGoogleCalendarBody{state, proof});
}

QCoro::Task<GoogleCalendarStatus> ZazorClient::retryGoogleCalendarRemovals() const
{
    return makeRequest<GoogleCalendarStatus>("POST", "api/v1/integrations/google-calendar/retry");
}

QCoro::Task<GoogleCalendarStatus> ZazorClient::disconnectGoogleCalendar() const
{
    return makeRequest<GoogleCalendarStatus>("DELETE", "api/v1/integrations/google-calendar");
}
