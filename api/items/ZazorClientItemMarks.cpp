/*
 * Reads and changes the marks and the history of an item, and fetches the limits for items.
 * Setting a mark and restoring a revision both send the version the caller holds and answer with
 * the whole item.
 */
#include "api/client/ZazorClient.h"

#include "api/items/ItemHistory.h"
#include "api/items/ItemLimits.h"
#include "api/items/ItemMarks.h"
#include "api/records/Item.h"

namespace zazor_client_item_marks {

ZazorClient::Path item(const QString& id)
{
    return ZazorClient::Path("api/v1/items") / id;
}

}  // namespace zazor_client_item_marks

QCoro::Task<ItemMarks> ZazorClient::itemMarks(QString itemId, QDateTime from, QDateTime to) const
{
    Query query;
    // Both ends are always sent and not compared, so a reversed range reaches the server as it is.
    query.insert("from", encodeDate(from));
    query.insert("to", encodeDate(to));
    return makeRequest<ItemMarks>("GET", zazor_client_item_marks::item(itemId) / "marks", {}, query);
}

QCoro::Task<Item> ZazorClient::setItemMark(QString itemId, QDateTime occurrence, std::optional<ItemMarkOutcome> outcome,
                                           qint64 version) const
{
    JsonWriter body;
    body.set("occurrence", occurrence).set("version", version);
    // No outcome is an explicit null: it clears the occurrence's mark.
    if (outcome)
        body.set("outcome", *outcome);
    else
        body.setNull("outcome");
    return makeRequest<Item>("PUT", zazor_client_item_marks::item(itemId) / "marks", body.object());
}

QCoro::Task<ItemHistory> ZazorClient::itemHistory(QString itemId) const
{
    return makeRequest<ItemHistory>("GET", zazor_client_item_marks::item(itemId) / "history");
}

QCoro::Task<Item> ZazorClient::restoreItem(QString itemId, qint64 revision, qint64 version) const
{
    // The revision belongs in the path and the version in the body: restoreItem("a", 3, 7) posts
    // version 7 to api/v1/items/a/history/3/restore. Both are qint64, so swapped arguments would
    // still compile.
    return makeRequest<Item>("POST",
                             zazor_client_item_marks::item(itemId) / "history" / QString::number(revision) / "restore",
                             JsonWriter().set("version", version).object());
}

QCoro::Task<ItemLimits> ZazorClient::itemLimits() const
{
    return makeRequest<ItemLimits>("GET", "api/v1/items/config");
}
