/*
 * Sends the calendar requests: the entries of a date range, busy times, busy sharing, calendar
 * feeds and external calendars. The three range reads share range(), which writes the two dates as
 * query text; calendar() then adds its own filters. The two deletions await their request and drop
 * the answer, so their callers learn only of success or of an exception; the other methods return
 * makeRequest's task untouched.
 */
#include "api/client/ZazorClient.h"

#include "api/client/AnswerMember.h"
#include "api/client/Json.h"
#include "api/schema/Schemas/AddExternalCalendarBody.h"
#include "api/schema/Schemas/BusySharing.h"
#include "api/schema/Schemas/BusySharingBody.h"
#include "api/schema/Schemas/CalendarFeedLink.h"
#include "api/schema/Schemas/CalendarFeedList.h"
#include "api/schema/Schemas/CalendarPage.h"
#include "api/schema/Schemas/CircleBusy.h"
#include "api/schema/Schemas/CreateCalendarFeedBody.h"
#include "api/schema/Schemas/ExternalCalendar.h"
#include "api/schema/Schemas/ExternalCalendarList.h"
#include "api/schema/Schemas/PeopleBusy.h"
#include "api/schema/Schemas/UpdateExternalCalendarBody.h"

using namespace Components::Schemas;

namespace zazor_client_calendar {

// Keeping from before to is the caller's part: the pair goes out as given.
ZazorClient::Query range(const QDateTime& from, const QDateTime& to)
{
    return {{"from", ZazorClient::encodeDate(from)}, {"to", ZazorClient::encodeDate(to)}};
}

}  // namespace zazor_client_calendar

QCoro::Task<CalendarPage> ZazorClient::calendar(QDateTime from, QDateTime to, std::optional<QString> spaceId,
                                                std::optional<QString> circleId, bool mine) const
{
    Query query = zazor_client_calendar::range(from, to);
    // Each filter is added on its own, so they can be combined: spaceId s1 with no circleId and
    // mine false gives from, to and spaceId=s1.
    if (spaceId)
        query.insert("spaceId", *spaceId);
    if (circleId)
        query.insert("circleId", *circleId);
    // False is never sent; leaving the key out stands for it.
    if (mine)
        query.insert("mine", "true");
    return makeRequest<CalendarPage>("GET", "api/v1/calendar", {}, query);
}

QCoro::Task<CircleBusy> ZazorClient::circleBusy(QString circleId, QDateTime from, QDateTime to) const
{
    // The empty braces fill the body's place, so that the range lands in the query argument.
    return makeRequest<CircleBusy>("GET", Path("api/v1/circles") / circleId / "busy", {},
                                   zazor_client_calendar::range(from, to));
}

QCoro::Task<PeopleBusy> ZazorClient::peopleBusy(QDateTime from, QDateTime to) const
{
    return makeRequest<PeopleBusy>("GET", "api/v1/me/people-busy", {}, zazor_client_calendar::range(from, to));
}

// The same call turns sharing on and off: the body holds the wanted state, not a toggle.
QCoro::Task<BusySharing> ZazorClient::setBusySharing(QString circleId, bool enabled) const
{
    return makeRequest<BusySharing>("PUT", Path("api/v1/circles") / circleId / "busy-sharing",
                                    BusySharingBody{enabled});
}

QCoro::Task<CalendarFeedList> ZazorClient::calendarFeeds() const
{
    return makeRequest<CalendarFeedList>("GET", "api/v1/me/calendar/feeds");
}

// The caller has to keep scope and scopeId in step: both are passed on as given, an absent scopeId
// too.
QCoro::Task<CalendarFeedLink> ZazorClient::createCalendarFeed(CalendarFeedTarget target, CalendarFeedScope scope,
                                                              std::optional<QString> scopeId, QString timeZone) const
{
    return makeRequest<CalendarFeedLink>("POST", "api/v1/me/calendar/feeds",
                                         CreateCalendarFeedBody{target, scope, scopeId, timeZone});
}

// Awaits the request because its task carries a value and Task<> does not. The answer is still
// decoded, and "deleted" is a required member of it.
QCoro::Task<> ZazorClient::revokeCalendarFeed(QString id) const
{
    // A false answer is the work done all the same: nothing was left to do.
    co_await makeRequest<AnswerMember<"deleted", bool>>("DELETE", Path("api/v1/me/calendar/feeds") / id);
}

QCoro::Task<ExternalCalendarList> ZazorClient::externalCalendars() const
{
    return makeRequest<ExternalCalendarList>("GET", "api/v1/me/calendars");
}

QCoro::Task<ExternalCalendar> ZazorClient::addExternalCalendar(QString url, std::optional<QString> name) const
{
    return makeRequest<ExternalCalendar>("POST", "api/v1/me/calendars", AddExternalCalendarBody{url, name});
}

// Both fields are optional, so one PATCH can carry a new name, a new visibility or the two
// together.
QCoro::Task<ExternalCalendar> ZazorClient::updateExternalCalendar(QString id, std::optional<QString> name,
                                                                  std::optional<bool> visible) const
{
    return makeRequest<ExternalCalendar>("PATCH", Path("api/v1/me/calendars") / id,
                                         UpdateExternalCalendarBody{name, visible});
}

// Works like revokeCalendarFeed(): the answer is decoded, then dropped, and a failed request
// throws to the caller.
QCoro::Task<> ZazorClient::deleteExternalCalendar(QString id) const
{
    // A false answer is the work done all the same: nothing was left to do.
    co_await makeRequest<AnswerMember<"deleted", bool>>("DELETE", Path("api/v1/me/calendars") / id);
}
