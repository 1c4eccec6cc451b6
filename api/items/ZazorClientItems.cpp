/*
 * Lists, creates, changes, completes and deletes items. Filters for the list go into the query,
 * while changes travel as JSON bodies to an address built from the item's id. Changes answer with
 * the whole item, even when only a step was touched; deleting gives the caller nothing but the end
 * of the task.
 */
#include "api/client/ZazorClient.h"

#include "api/client/AnswerMember.h"
#include "api/records/Item.h"
#include "api/records/ItemPatch.h"
#include "api/records/ItemSpot.h"
#include "api/records/Page.h"

namespace zazor_client_items {

// The methods append parts such as "steps" or "complete" to this address. ZazorClient has a method
// of the same name, so inside the class this function must be called with its namespace.
ZazorClient::Path item(const QString& id)
{
    return ZazorClient::Path("api/v1/items") / id;
}

}  // namespace zazor_client_items

QCoro::Task<Page<Item>> ZazorClient::items(std::optional<QString> spaceId, std::optional<ItemType> type,
                                           std::optional<ItemStatus> status, bool mine,
                                           std::optional<QString> assigneeId, std::optional<QDateTime> dueBefore,
                                           std::optional<QString> cursor, std::optional<qint64> limit) const
{
    Query query;
    // Each filter is added only when it holds a value. An empty string is still a value: spaceId
    // set to "" is put into the query, while nullopt is not.
    if (spaceId)
        query.insert("spaceId", *spaceId);
    if (assigneeId)
        query.insert("assigneeId", *assigneeId);
    if (type)
        query.insert("type", toRaw(*type));
    if (status)
        query.insert("status", toRaw(*status));
    if (cursor)
        query.insert("cursor", *cursor);
    if (dueBefore)
        query.insert("dueBefore", encodeDate(*dueBefore));
    if (limit)
        query.insert("limit", QString::number(*limit));
    // A plain flag, so false cannot be told from not asked for: it is left out.
    if (mine)
        query.insert("mine", "true");
    return makeRequest<Page<Item>>("GET", "api/v1/items", {}, query);
}

QCoro::Task<Item> ZazorClient::createItem(QString spaceId, QString title, ItemType type, std::optional<QDateTime> dueAt,
                                          std::optional<QString> assigneeId, std::optional<bool> forFund,
                                          QString source) const
{
    // Unset optionals are handed to the writer as they are; nothing here turns them into an
    // explicit null.
    const QJsonObject body = JsonWriter()
                                 .set("spaceId", spaceId)
                                 .set("title", title)
                                 .set("type", type)
                                 .set("dueAt", dueAt)
                                 .set("assigneeId", assigneeId)
                                 .set("forFund", forFund)
                                 .set("source", source)
                                 .object();
    return makeRequest<Item>("POST", "api/v1/items", body);
}

QCoro::Task<Item> ZazorClient::updateItem(QString id, ItemPatch patch) const
{
    return makeRequest<Item>("PATCH", zazor_client_items::item(id), patch);
}

QCoro::Task<Item> ZazorClient::moveItem(QString id, ItemSpot spot, qint64 version) const
{
    // Shares its address and method with updateItem, but the body names just the spot and the
    // version, so a move carries no other field along.
    return makeRequest<Item>("PATCH", zazor_client_items::item(id),
                             JsonWriter().set("spot", spot).set("version", version).object());
}

QCoro::Task<Item> ZazorClient::updateStep(QString itemId, QString stepId, std::optional<bool> done,
                                          std::optional<QString> title) const
{
    // Either value may be unset: passing true and nullopt marks the step done without giving a
    // title.
    return makeRequest<Item>("PATCH", zazor_client_items::item(itemId) / "steps" / stepId,
                             JsonWriter().set("done", done).set("title", title).object());
}

QCoro::Task<Item> ZazorClient::completeItem(QString id, bool done) const
{
    // Both directions use this one address; taking completion back is the same POST with done
    // false.
    return makeRequest<Item>("POST", zazor_client_items::item(id) / "complete",
                             JsonWriter().set("done", done).object());
}

QCoro::Task<Item> ZazorClient::item(QString id) const
{
    return makeRequest<Item>("GET", zazor_client_items::item(id));
}

QCoro::Task<void> ZazorClient::deleteItem(QString id) const
{
    // A false answer is the work done all the same: nothing was left to do.
    co_await makeRequest<AnswerMember<"deleted", bool>>("DELETE", zazor_client_items::item(id));
}
