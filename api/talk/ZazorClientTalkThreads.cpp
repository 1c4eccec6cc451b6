/*
 * Builds the requests that list, read, open and patch talk threads; each method hands back the
 * task from makeRequest, typed by the record its answer is read into. Three methods send PATCH to
 * the same thread path and differ only in the body: a typed update, a single right switched on or
 * off, or a null that clears a member's rights. Nothing is kept between calls.
 */
#include "api/client/ZazorClient.h"

#include "api/client/Json.h"
#include "api/schema/Schemas/OpenTalkThreadBody.h"
#include "api/schema/Schemas/TalkThread.h"
#include "api/schema/Schemas/TalkThreadPage.h"
#include "api/schema/Schemas/UpdateTalkThreadBody.h"

#include <QtCore/QJsonObject>

using Components::Schemas::OpenTalkThreadBody;
using Components::Schemas::TalkThread;
using Components::Schemas::TalkThreadPage;
using Components::Schemas::UpdateTalkThreadBody;

namespace zazor_client_talk_threads {

ZazorClient::Path thread(const QString& id)
{
    return ZazorClient::Path("api/v1/talk/threads") / id;
}

}  // namespace zazor_client_talk_threads

QCoro::Task<TalkThreadPage> ZazorClient::talkThreads(std::optional<QString> cursor) const
{
    Query query;
    // Without a cursor the query stays empty, which asks for the first page; a cursor that is
    // present but empty is still inserted.
    if (cursor)
        query.insert(QStringLiteral("cursor"), *cursor);
    return makeRequest<TalkThreadPage>("GET", "api/v1/talk/threads", {}, query);
}

QCoro::Task<TalkThread> ZazorClient::talkThread(QString id) const
{
    return makeRequest<TalkThread>("GET", zazor_client_talk_threads::thread(id));
}

QCoro::Task<TalkThread> ZazorClient::openTalkThread(OpenTalkThreadBody body) const
{
    return makeRequest<TalkThread>("POST", "api/v1/talk/threads", body);
}

QCoro::Task<TalkThread> ZazorClient::updateTalkThread(QString id, UpdateTalkThreadBody body) const
{
    return makeRequest<TalkThread>("PATCH", zazor_client_talk_threads::thread(id), body);
}

QCoro::Task<TalkThread> ZazorClient::setTalkPermission(QString id, std::optional<QString> userId, QString right,
                                                       bool enabled) const
{
    const QJsonObject rights{{right, enabled}};
    // The place of the rights decides whom they apply to. With userId "u2" they go under "member"
    // beside that id; without a userId they sit at the top level, for the thread itself. Only the
    // named right is sent, so no other right is mentioned in the patch.
    const QJsonObject body = userId
        ? QJsonObject{{QStringLiteral("member"), QJsonObject{{QStringLiteral("userId"), *userId},
                                                             {QStringLiteral("permissions"), rights}}}}
        : QJsonObject{{QStringLiteral("permissions"), rights}};
    return makeRequest<TalkThread>("PATCH", zazor_client_talk_threads::thread(id), JsonWriter::serialize(body));
}

QCoro::Task<TalkThread> ZazorClient::resetTalkPermissions(QString id, QString userId) const
{
    // The explicit null asks the service to drop the member's own rights.
    const QJsonObject member{{QStringLiteral("userId"), userId}, {QStringLiteral("permissions"), QJsonValue::Null}};
    const QJsonObject body{{QStringLiteral("member"), member}};
    return makeRequest<TalkThread>("PATCH", zazor_client_talk_threads::thread(id), JsonWriter::serialize(body));
}
