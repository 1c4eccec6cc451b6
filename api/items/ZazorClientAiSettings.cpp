/*
 * Sends ZazorClient's AI requests: drafts from a text, the preferences, and the provider keys with
 * their models. aiDrafts() and aiVoiceDrafts() post to the same path and differ in body and answer
 * type. The methods for one provider build their path with key(). Those that return a single
 * member of the answer await it first; the others pass makeRequest's task on.
 */
#include "api/client/ZazorClient.h"

#include "api/ai/VoiceAssistantReply.h"
#include "api/client/AnswerMember.h"
#include "api/records/AiDraftsResult.h"
#include "api/records/AiKey.h"
#include "api/records/AiPrefs.h"

#include <QtCore/QTimeZone>

namespace zazor_client_ai_settings {

// The common path of one provider's key: key("x") gives api/v1/me/ai/keys/x, to which aiModels()
// adds "models".
ZazorClient::Path key(const QString& provider)
{
    return ZazorClient::Path("api/v1/me/ai/keys") / provider;
}

// The answer to storing a key: the key as the service shows it, and the
// models it opens.
struct StoredKey {
    AiKey key;
    QStringList models;

    static StoredKey fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("Response"));
        return {r.record<AiKey>("key"), r.list<QString>("models")};
    }
};

}  // namespace zazor_client_ai_settings

QCoro::Task<AiDraftsResult> ZazorClient::aiDrafts(QString text, qint64 offsetMinutes, QString requestId) const
{
    const QJsonObject body =
        JsonWriter().set("text", text).set("offsetMinutes", offsetMinutes).set("requestId", requestId).object();
    return makeRequest<AiDraftsResult>("POST", "api/v1/ai/drafts", body);
}

QCoro::Task<VoiceAssistantReply> ZazorClient::aiVoiceDrafts(QString text, qint64 offsetMinutes, QString requestId,
                                                       std::optional<QString> screenSpaceId,
                                                       std::optional<QString> screenItemId) const
{
    // Absent screen ids are left out of the body. The zone travels in two forms: the caller's
    // offset in minutes and the system zone's id, such as Europe/Paris, which an offset alone
    // cannot tell. keep and moduleCards are fixed here and have no counterpart in aiDrafts().
    const QJsonObject body = JsonWriter()
                                 .set("text", text)
                                 .set("offsetMinutes", offsetMinutes)
                                 .set("requestId", requestId)
                                 .set("screenSpaceId", screenSpaceId)
                                 .set("screenItemId", screenItemId)
                                 .set("timeZone", QString::fromUtf8(QTimeZone::systemTimeZoneId()))
                                 .set("keep", true)
                                 .set("moduleCards", true)
                                 .object();
    return makeRequest<VoiceAssistantReply>("POST", "api/v1/ai/drafts", body);
}

QCoro::Task<AiPrefs> ZazorClient::putAiPrefs(bool single, AiPrefs::Choice all,
                                             QMap<QString, AiPrefs::Choice> features) const
{
    // The PUT carries all three parts, so a caller who changes one must pass the other two as they
    // stand.
    const QJsonObject body = JsonWriter().set("single", single).set("all", all).set("features", features).object();
    return makeRequest<AiPrefs>("PUT", "api/v1/me/ai/prefs", body);
}

QCoro::Task<QList<AiKey>> ZazorClient::aiKeys() const
{
    // The list comes wrapped in an "items" member, so the answer is awaited and unwrapped to
    // return the bare list.
    const auto answer = co_await makeRequest<AnswerMember<"items", QList<AiKey>>>("GET", "api/v1/me/ai/keys");
    co_return answer.value;
}

QCoro::Task<QStringList> ZazorClient::putAiKey(QString provider, QString key, std::optional<QString> folderId) const
{
    using zazor_client_ai_settings::StoredKey;
    // Inside this method key alone means the parameter, so the path helper is called by its
    // qualified name. An absent folderId is left out of the body.
    const StoredKey answer =
        co_await makeRequest<StoredKey>("PUT", zazor_client_ai_settings::key(provider),
                                        JsonWriter().set("key", key).set("folderId", folderId).object());
    co_return answer.models;
}

QCoro::Task<QList<AiKey>> ZazorClient::deleteAiKey(QString provider) const
{
    // The DELETE answers with a list of keys in the same shape as aiKeys() reads, and that list
    // goes back to the caller.
    const auto answer =
        co_await makeRequest<AnswerMember<"items", QList<AiKey>>>("DELETE", zazor_client_ai_settings::key(provider));
    co_return answer.value;
}

QCoro::Task<QStringList> ZazorClient::aiModels(QString provider) const
{
    const auto answer = co_await makeRequest<AnswerMember<"items", QStringList>>(
        "GET", zazor_client_ai_settings::key(provider) / "models");
    co_return answer.value;
}
