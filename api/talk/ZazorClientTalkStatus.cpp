/*
 * Reads chat status from the service: availability, configuration, the unread count and the
 * incoming calls. All four are GET requests without parameters from the caller. Two answers are
 * objects around a single value, so small local types decode them and the methods return just the
 * value inside.
 */
#include "api/client/ZazorClient.h"

#include "api/client/Json.h"
#include "api/schema/Schemas/TalkAvailability.h"
#include "api/schema/Schemas/TalkCall.h"
#include "api/schema/Schemas/TalkConfig.h"

namespace zazor_client_talk_status {

struct Unread {
    qint64 count = 0;
    // A missing or wrongly typed "count" throws a decoding error, so a bad answer is not mistaken
    // for zero unread messages.
    static Unread fromJson(const QJsonValue& value)
    {
        return {JsonReader(value, QStringLiteral("TalkUnread")).integer("count")};
    }
};

struct CallList {
    QList<Components::Schemas::TalkCall> items;
    static CallList fromJson(const QJsonValue& value)
    {
        return {JsonReader(value, QStringLiteral("TalkCallList")).list<Components::Schemas::TalkCall>("items")};
    }
};

}  // namespace zazor_client_talk_status

QCoro::Task<Components::Schemas::TalkAvailability> ZazorClient::talkAvailability() const
{
    co_return co_await makeRequest<Components::Schemas::TalkAvailability>("GET", Path("api/v1/talk/availability"),
                                                                          {}, {}, false);
}

QCoro::Task<Components::Schemas::TalkConfig> ZazorClient::talkConfig() const
{
    co_return co_await makeRequest<Components::Schemas::TalkConfig>("GET", Path("api/v1/talk/config"));
}

QCoro::Task<qint64> ZazorClient::talkUnread() const
{
    const auto answer = co_await makeRequest<zazor_client_talk_status::Unread>("GET", Path("api/v1/talk/unread"));
    co_return answer.count;
}

// Uses the bare calls path, the one that talkCall extends with an id. The list is taken out of its
// "items" wrapper before it is returned.
QCoro::Task<QList<Components::Schemas::TalkCall>> ZazorClient::incomingTalkCalls() const
{
    const auto answer = co_await makeRequest<zazor_client_talk_status::CallList>("GET", Path("api/v1/talk/calls"));
    co_return answer.items;
}
