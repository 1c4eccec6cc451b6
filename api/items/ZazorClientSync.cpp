/*
 * Pulls changes from the server and pushes stored mutations to it. A pull always sends its limit,
 * and since and spaceId only when set.
 */
#include "api/client/ZazorClient.h"

#include "api/client/AnswerMember.h"
#include "api/items/SyncMutationResult.h"
#include "api/records/SyncPull.h"

QCoro::Task<SyncPull> ZazorClient::syncPull(std::optional<QString> since, std::optional<QString> spaceId,
                                            qint64 limit) const
{
    Query query;
    query.insert("limit", QString::number(limit));
    if (since)
        query.insert("since", *since);
    if (spaceId)
        query.insert("spaceId", *spaceId);
    return makeRequest<SyncPull>("GET", "api/v1/sync/pull", {}, query);
}

QCoro::Task<QList<SyncMutationResult>> ZazorClient::syncPush(QString deviceId, QList<QByteArray> mutations) const
{
    // The mutations are already JSON: they are joined into the body as they
    // were stored, never decoded and written again.
    QByteArray body = "{\"deviceId\":" + JsonWriter::serialize(QJsonValue(deviceId)) + ",\"mutations\":[";
    // Each entry must be one whole JSON value, as nothing checks it here: m1 and m2 give [m1,m2],
    // no entries give [], and an empty entry would leave a stray comma.
    body += mutations.join(',');
    body += "]}";
    const auto answer =
        co_await makeRequest<AnswerMember<"results", QList<SyncMutationResult>>>("POST", "api/v1/sync/push", body);
    co_return answer.value;
}
