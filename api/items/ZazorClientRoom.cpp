/*
 * Keeps positions in a space's room and drives the guide's stories. Room calls share one address
 * and differ by HTTP method, while guide calls each answer with the whole GuideState for the
 * locale they are given.
 */
#include "api/client/ZazorClient.h"

#include "api/client/AnswerMember.h"
#include "api/records/GuideState.h"
#include "api/records/RoomPosition.h"

namespace zazor_client_room {

ZazorClient::Path positions(const QString& spaceId)
{
    return ZazorClient::Path("api/v1/spaces") / spaceId / "room" / "positions";
}

// The step is read as Latin-1, which suits the fixed words passed here: "s1" and "start" give
// api/v1/guide/stories/s1/start. Text from outside that range would be garbled.
ZazorClient::Path story(const QString& id, const char* step)
{
    return ZazorClient::Path("api/v1/guide/stories") / id / QString::fromLatin1(step);
}

}  // namespace zazor_client_room

QCoro::Task<QList<RoomPosition>> ZazorClient::roomPositions(QString spaceId) const
{
    const auto answer =
        co_await makeRequest<AnswerMember<"items", QList<RoomPosition>>>("GET", zazor_client_room::positions(spaceId));
    co_return answer.value;
}

QCoro::Task<void> ZazorClient::standInRoom(QString spaceId, double x, double y) const
{
    // The coordinates are sent as given, neither clamped nor checked.
    const QJsonObject spot = JsonWriter().set("x", x).set("y", y).object();
    // The answer's "ok" is read and not used: a false is no failure.
    co_await makeRequest<AnswerMember<"ok", bool>>("PUT", zazor_client_room::positions(spaceId), spot);
}

QCoro::Task<void> ZazorClient::leaveRoom(QString spaceId) const
{
    // A false answer is the work done all the same: nothing was left to do.
    co_await makeRequest<AnswerMember<"ok", bool>>("DELETE", zazor_client_room::positions(spaceId));
}

QCoro::Task<GuideState> ZazorClient::guide(QString locale) const
{
    Query query;
    query.insert("locale", locale);
    return makeRequest<GuideState>("GET", "api/v1/guide", {}, query);
}

QCoro::Task<GuideState> ZazorClient::startGuideStory(QString id, QString locale) const
{
    Query query;
    query.insert("locale", locale);
    // The locale goes into the query, after the body in the argument list, so an empty object
    // stands as the body.
    return makeRequest<GuideState>("POST", zazor_client_room::story(id, "start"), QJsonObject(), query);
}

QCoro::Task<GuideState> ZazorClient::claimGuideStory(QString id, QString locale) const
{
    Query query;
    query.insert("locale", locale);
    return makeRequest<GuideState>("POST", zazor_client_room::story(id, "claim"), QJsonObject(), query);
}
