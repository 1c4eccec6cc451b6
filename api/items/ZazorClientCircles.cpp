/*
 * Manages a circle, its persons and its members through ZazorClient. The paths start from
 * circle(), and the bodies are built with JsonWriter, which leaves an empty optional out, so a
 * value the caller does not give is absent from the request. Where a member has to be cleared,
 * setNull() writes it as null instead. Most methods pass makeRequest's task straight on; persons()
 * awaits it to unwrap the list and deletePerson() to drop the answer.
 */
#include "api/client/ZazorClient.h"

#include "api/client/AnswerMember.h"
#include "api/records/AvatarTraits.h"
#include "api/records/CircleMembershipChange.h"
#include "api/records/CircleRole.h"
#include "api/records/FamilyCircle.h"
#include "api/records/FamilyCircleMember.h"
#include "api/records/Mood.h"
#include "api/records/Page.h"
#include "api/records/Person.h"
#include "api/records/PersonKind.h"
#include "api/records/PetTraits.h"
#include "api/records/PresenceMode.h"

namespace zazor_client_circles {

// Ids are joined as segments of their own: circle("c1") / "persons" / "p1" gives
// api/v1/circles/c1/persons/p1.
ZazorClient::Path circle(const QString& circleId)
{
    return ZazorClient::Path("api/v1/circles") / circleId;
}

}  // namespace zazor_client_circles

using zazor_client_circles::circle;

QCoro::Task<QList<Person>> ZazorClient::persons(QString circleId) const
{
    // One request is made, and the items of the page it returns are the result.
    const auto page = co_await makeRequest<Page<Person>>("GET", circle(circleId) / "persons");
    co_return page.items;
}

QCoro::Task<Person> ZazorClient::createPerson(QString circleId, PersonKind kind, QString name,
                                              std::optional<QString> birthday, std::optional<AvatarTraits> avatar,
                                              std::optional<PetTraits> pet, std::optional<Mood> mood) const
{
    // kind and name go into every body; birthday, avatar, pet and mood appear only when given.
    const QJsonObject body = JsonWriter()
                                 .set("kind", kind)
                                 .set("name", name)
                                 .set("birthday", birthday)
                                 .set("avatar", avatar)
                                 .set("pet", pet)
                                 .set("mood", mood)
                                 .object();
    return makeRequest<Person>("POST", circle(circleId) / "persons", body);
}

QCoro::Task<Person> ZazorClient::updatePerson(QString circleId, QString personId, PersonKind kind, QString name,
                                              std::optional<AvatarTraits> avatar, std::optional<PetTraits> pet,
                                              std::optional<Mood> mood, std::optional<PresenceMode> mode) const
{
    // Unlike createPerson(), this takes no birthday. As absent optionals are left out, the call
    // cannot send a null for avatar, pet, mood or mode; the end of a mode goes through
    // setPersonState().
    const QJsonObject body = JsonWriter()
                                 .set("kind", kind)
                                 .set("name", name)
                                 .set("avatar", avatar)
                                 .set("pet", pet)
                                 .set("mood", mood)
                                 .set("mode", mode)
                                 .object();
    return makeRequest<Person>("PATCH", circle(circleId) / "persons" / personId, body);
}

QCoro::Task<Person> ZazorClient::setPersonState(QString circleId, QString personId, std::optional<Mood> mood,
                                                std::optional<PresenceMode> mode,
                                                std::optional<QDateTime> modeUntil) const
{
    // A mood alone gives a body with just mood; a mode without an end gives mode and a null
    // modeUntil; without a mode, modeUntil is dropped even when the caller passes one.
    JsonWriter body;
    body.set("mood", mood);
    // The end belongs to the mode: it goes only with one, and as null when
    // the mode has none, so that an old end does not outlive its mode.
    if (mode) {
        body.set("mode", *mode);
        if (modeUntil)
            body.set("modeUntil", *modeUntil);
        else
            body.setNull("modeUntil");
    }
    return makeRequest<Person>("PATCH", circle(circleId) / "persons" / personId, body.object());
}

QCoro::Task<void> ZazorClient::deletePerson(QString circleId, QString personId) const
{
    // A false answer is the work done all the same: nothing was left to do.
    co_await makeRequest<AnswerMember<"removed", bool>>("DELETE", circle(circleId) / "persons" / personId);
}

QCoro::Task<FamilyCircle> ZazorClient::updateCircle(QString circleId, QString name) const
{
    return makeRequest<FamilyCircle>("PATCH", circle(circleId), JsonWriter().set("name", name).object());
}

QCoro::Task<FamilyCircle> ZazorClient::setMembersFurnish(QString circleId, bool membersFurnish) const
{
    // Uses the same verb and path as updateCircle(); only the body differs, and it holds no name.
    return makeRequest<FamilyCircle>("PATCH", circle(circleId),
                                     JsonWriter().set("membersFurnish", membersFurnish).object());
}

QCoro::Task<FamilyCircleMember> ZazorClient::changeMemberRole(QString circleId, QString userId, CircleRole role) const
{
    // Shares verb and path with renameMember(): the body tells them apart, with role here and
    // alias there.
    return makeRequest<FamilyCircleMember>("PATCH", circle(circleId) / "members" / userId,
                                           JsonWriter().set("role", role).object());
}

QCoro::Task<FamilyCircleMember> ZazorClient::renameMember(QString circleId, QString userId, QString alias) const
{
    // "  Boss " goes out as "Boss". An empty or blank alias goes out as null, so that it clears
    // the alias; leaving the member out would say nothing about it.
    const QString trimmed = alias.trimmed();
    JsonWriter body;
    if (trimmed.isEmpty())
        body.setNull("alias");
    else
        body.set("alias", trimmed);
    return makeRequest<FamilyCircleMember>("PATCH", circle(circleId) / "members" / userId, body.object());
}

QCoro::Task<CircleMembershipChange> ZazorClient::removeMember(QString circleId, QString userId) const
{
    // The answer is read as a membership change, as in leaveCircle(), and not as the member that
    // the two PATCH calls on this path return.
    return makeRequest<CircleMembershipChange>("DELETE", circle(circleId) / "members" / userId);
}

QCoro::Task<FamilyCircle> ZazorClient::transferOwnership(QString circleId, QString userId) const
{
    // The user id travels in the body here, while the calls under "members" put it in the path.
    return makeRequest<FamilyCircle>("POST", circle(circleId) / "transfer",
                                     JsonWriter().set("userId", userId).object());
}

QCoro::Task<CircleMembershipChange> ZazorClient::leaveCircle(QString circleId) const
{
    // Takes no user id, in contrast to removeMember(): the request names only the circle.
    return makeRequest<CircleMembershipChange>("POST", circle(circleId) / "leave");
}

QCoro::Task<FamilyCircle> ZazorClient::archiveCircle(QString circleId, std::optional<QString> moveToSpaceId) const
{
    // Without moveToSpaceId the request still gets a body, an empty object.
    return makeRequest<FamilyCircle>("POST", circle(circleId) / "archive",
                                     JsonWriter().set("moveToSpaceId", moveToSpaceId).object());
}
