/*
 * Tells the server who is editing what and how the user is present, and reads the same about
 * others; it also shifts calendar occurrences and reads recent activity. Lists arrive as one named
 * member of an object, which AnswerMember takes out, so those methods await the answer and return
 * its value.
 */
#include "api/client/ZazorClient.h"

#include "api/client/AnswerMember.h"
#include "api/records/ActivityEntry.h"
#include "api/records/EditingField.h"
#include "api/records/Editor.h"
#include "api/records/Item.h"
#include "api/records/MemberPresence.h"
#include "api/records/Mood.h"
#include "api/records/PresenceMode.h"
#include "api/records/PresenceState.h"

namespace zazor_client_presence {

// markEditing posts to this address and stopEditing deletes at it, so both must be given the same
// item id to concern the same editing mark.
ZazorClient::Path editing(const QString& itemId)
{
    return ZazorClient::Path("api/v1/items") / itemId / "editing";
}

}  // namespace zazor_client_presence

QCoro::Task<QList<Editor>> ZazorClient::markEditing(QString itemId, std::optional<EditingField> field) const
{
    const auto answer = co_await makeRequest<AnswerMember<"editors", QList<Editor>>>(
        "POST", zazor_client_presence::editing(itemId), JsonWriter().set("field", field).object());
    co_return answer.value;
}

QCoro::Task<void> ZazorClient::stopEditing(QString itemId) const
{
    // The editors left are read to check the answer and not used.
    co_await makeRequest<AnswerMember<"editors", QList<Editor>>>("DELETE", zazor_client_presence::editing(itemId));
}

QCoro::Task<Item> ZazorClient::adjustCalendar(QString itemId, QDateTime occurrenceAt, QDateTime dueAt,
                                              std::optional<QDateTime> startAt, QString scope, qint64 version) const
{
    JsonWriter body;
    // These four are always written; only the start needs the choice below between a value and
    // null.
    body.set("occurrenceAt", occurrenceAt).set("dueAt", dueAt).set("scope", scope).set("version", version);
    // Null takes the start away; it is never left out.
    if (startAt)
        body.set("startAt", *startAt);
    else
        body.setNull("startAt");
    return makeRequest<Item>("POST", Path("api/v1/items") / itemId / "calendar", body.object());
}

QCoro::Task<PresenceState> ZazorClient::setPresence(PresenceMode mode, Mood mood, std::optional<QDateTime> until,
                                                    QStringList spaceIds) const
{
    // An empty spaceIds is passed on as a list and not turned into an unset value.
    const QJsonObject body =
        JsonWriter().set("mode", mode).set("mood", mood).set("until", until).set("spaceIds", spaceIds).object();
    return makeRequest<PresenceState>("PUT", "api/v1/me/presence", body);
}

QCoro::Task<QList<MemberPresence>> ZazorClient::spacePresence(QString spaceId) const
{
    const auto answer = co_await makeRequest<AnswerMember<"people", QList<MemberPresence>>>(
        "GET", Path("api/v1/spaces") / spaceId / "presence");
    co_return answer.value;
}

QCoro::Task<QList<MemberPresence>> ZazorClient::presenceAround() const
{
    // Reads the same "people" member as spacePresence, but names no space.
    const auto answer =
        co_await makeRequest<AnswerMember<"people", QList<MemberPresence>>>("GET", "api/v1/me/presence/around");
    co_return answer.value;
}

QCoro::Task<QList<ActivityEntry>> ZazorClient::activity(QDateTime since) const
{
    Query query;
    // The start time is the only bound sent: there is no limit or cursor, so the list is whatever
    // one answer holds.
    query.insert("since", encodeDate(since));
    const auto answer =
        co_await makeRequest<AnswerMember<"items", QList<ActivityEntry>>>("GET", "api/v1/me/activity", {}, query);
    co_return answer.value;
}
