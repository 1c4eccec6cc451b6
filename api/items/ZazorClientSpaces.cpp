/*
 * Creates and changes circles and spaces, and handles invitations to a circle. Most methods write
 * a small JSON body and return the decoded record. Several changes to a space share one PATCH
 * address and differ only in the members they send, so the body decides what is being changed.
 * Revoking an invitation has no record to return, and its answer is checked while it is decoded.
 */
#include "api/client/ZazorClient.h"

#include "api/client/Acknowledgement.h"
#include "api/client/JsonReader.h"
#include "api/records/CircleInvite.h"
#include "api/records/CircleInviteCreated.h"
#include "api/records/FamilyCircle.h"
#include "api/records/IslandLook.h"
#include "api/records/MapBounds.h"
#include "api/records/Space.h"
#include "api/records/SpaceMapSpot.h"
#include "api/records/SpaceRoom.h"

namespace zazor_client_spaces {

ZazorClient::Path space(const QString& id)
{
    return ZazorClient::Path("api/v1/spaces") / id;
}

// The answer of a revoked invitation: an object of Booleans, such as
// {"ok": true}. Each must read and be true, so that a refusal never passes
// for success; an empty object is such an object and refuses nothing.
struct Revoked {
    static Revoked fromJson(const QJsonValue& value)
    {
        const auto confirmed = JsonReader::decode<QMap<QString, bool>>(value);
        // The key goes along with its value, so the check knows which member it is looking at.
        // QMap walks its keys in sorted order, not in the order of the answer.
        for (auto it = confirmed.begin(); it != confirmed.end(); ++it)
            requireConfirmed(it.value(), it.key());
        // Nothing is kept: getting this far is the whole result.
        return {};
    }
};

}  // namespace zazor_client_spaces

QCoro::Task<FamilyCircle> ZazorClient::createCircle(QString kind, QString name) const
{
    return makeRequest<FamilyCircle>("POST", "api/v1/circles",
                                     JsonWriter().set("kind", kind).set("name", name).object());
}

QCoro::Task<FamilyCircle> ZazorClient::updateCircleMap(QString circleId, MapBounds map) const
{
    // The body names only the map, so the circle's name and kind are not part of the request.
    return makeRequest<FamilyCircle>("PATCH", Path("api/v1/circles") / circleId, JsonWriter().set("map", map).object());
}

QCoro::Task<Space> ZazorClient::createSpace(std::optional<QString> circleId, QString kind, QString name,
                                            std::optional<QString> icon, std::optional<SpaceMapSpot> map,
                                            bool isPrivate, std::optional<IslandLook> island) const
{
    // Only the private case has a word of its own: true gives "private", and false leaves encMode
    // unset without naming another mode.
    const std::optional<QString> encMode = isPrivate ? std::optional<QString>(QStringLiteral("private")) : std::nullopt;
    const QJsonObject body = JsonWriter()
                                 .set("circleId", circleId)
                                 .set("kind", kind)
                                 .set("name", name)
                                 .set("icon", icon)
                                 .set("map", map)
                                 .set("encMode", encMode)
                                 .set("island", island)
                                 .object();
    return makeRequest<Space>("POST", "api/v1/spaces", body);
}

QCoro::Task<Space> ZazorClient::updateSpace(QString id, std::optional<QString> name, std::optional<QString> icon,
                                            std::optional<QString> kind, std::optional<SpaceMapSpot> map) const
{
    // Values left unset are passed to the writer as unset optionals, so a caller who wants to
    // rename a space gives just the name.
    const QJsonObject body =
        JsonWriter().set("name", name).set("icon", icon).set("kind", kind).set("map", map).object();
    return makeRequest<Space>("PATCH", zazor_client_spaces::space(id), body);
}

QCoro::Task<Space> ZazorClient::updateSpaceRoom(QString id, SpaceRoom room) const
{
    // Same address as updateSpace, with the room as the only member.
    return makeRequest<Space>("PATCH", zazor_client_spaces::space(id), JsonWriter().set("room", room).object());
}

QCoro::Task<Space> ZazorClient::archiveSpace(QString id, std::optional<QString> moveToSpaceId) const
{
    // Archiving is an action that answers with the space, not a DELETE, so the caller still gets a
    // record to show or store.
    return makeRequest<Space>("POST", zazor_client_spaces::space(id) / "archive",
                              JsonWriter().set("moveToSpaceId", moveToSpaceId).object());
}

QCoro::Task<Space> ZazorClient::setSpaceFavorite(QString spaceId, bool favorite) const
{
    // The wanted state is sent, not a toggle, so repeating a call asks for the same result.
    return makeRequest<Space>("PUT", zazor_client_spaces::space(spaceId) / "favorite",
                              JsonWriter().set("favorite", favorite).object());
}

QCoro::Task<CircleInviteCreated> ZazorClient::createInvite(QString circleId, QString role,
                                                           std::optional<QString> spaceId,
                                                           std::optional<QString> personId,
                                                           QStringList openSpaceIds) const
{
    // An empty list becomes an unset value, so the request never carries an empty openSpaceIds; a
    // list with one id is sent as a list of one.
    const std::optional<QStringList> open = openSpaceIds.isEmpty() ? std::nullopt : std::optional(openSpaceIds);
    const QJsonObject body = JsonWriter()
                                 .set("role", role)
                                 .set("spaceId", spaceId)
                                 .set("personId", personId)
                                 .set("openSpaceIds", open)
                                 .object();
    return makeRequest<CircleInviteCreated>("POST", Path("api/v1/circles") / circleId / "invites", body);
}

QCoro::Task<QList<CircleInvite>> ZazorClient::activeInvites(QString circleId) const
{
    // This answer is a bare array, so it is decoded as a list directly, with no named member to
    // take out.
    return makeRequest<QList<CircleInvite>>("GET", Path("api/v1/circles") / circleId / "invites");
}

QCoro::Task<void> ZazorClient::revokeInvite(QString circleId, QString inviteId) const
{
    const Path path = Path("api/v1/circles") / circleId / "invites" / inviteId;
    // Decoding Revoked does the checking, so this type must stay even though its value is dropped.
    co_await makeRequest<zazor_client_spaces::Revoked>("DELETE", path);
}
