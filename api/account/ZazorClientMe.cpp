/*
 * Reads the user's settings, presence, circles and spaces. The two lists arrive wrapped in an
 * "items" member, which is taken off before they are returned.
 */
#include "api/client/ZazorClient.h"

#include "api/account/MySettings.h"
#include "api/client/AnswerMember.h"
#include "api/records/FamilyCircle.h"
#include "api/records/PresenceState.h"
#include "api/records/Space.h"

QCoro::Task<MySettings> ZazorClient::mySettings() const
{
    co_return co_await makeRequest<MySettings>("GET", "api/v1/me/settings");
}

QCoro::Task<PresenceState> ZazorClient::presence() const
{
    co_return co_await makeRequest<PresenceState>("GET", "api/v1/me/presence");
}

QCoro::Task<QList<FamilyCircle>> ZazorClient::circles() const
{
    const auto answer = co_await makeRequest<AnswerMember<"items", QList<FamilyCircle>>>("GET", "api/v1/circles");
    co_return answer.value;
}

QCoro::Task<QList<Space>> ZazorClient::spaces(std::optional<QString> circleId) const
{
    Query query;
    // Without a circle the key is left out and the list is not narrowed; an empty text would still
    // be sent as a value.
    if (circleId)
        query.insert(QStringLiteral("circleId"), *circleId);
    const auto answer = co_await makeRequest<AnswerMember<"items", QList<Space>>>("GET", "api/v1/spaces", {}, query);
    co_return answer.value;
}
