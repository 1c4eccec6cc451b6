#include "api/finance/FinanceOperationDraft.h"

#include "api/client/JsonWriter.h"

QJsonValue FinanceOperationDraft::Fee::toJson() const
{
    return JsonWriter()
        .set("accountId", accountId)
        .set("asset", asset)
        .set("amount", amount)
        .set("categoryId", JsonWriter::encode(categoryId));
}

QJsonValue FinanceOperationDraft::Original::toJson() const
{
    return JsonWriter().set("asset", asset).set("amount", amount);
}

QJsonObject FinanceOperationDraft::commonJson() const
{
    // JsonWriter::encode of an optional writes null for none, which is
    // what these keys need; set() alone would leave them out.
    return JsonWriter()
        .set("kind", kind)
        .set("status", status)
        .set("at", at)
        .set("from", from)
        .set("to", JsonWriter::encode(to))
        .set("rate", JsonWriter::encode(rate))
        .set("fee", JsonWriter::encode(fee))
        .set("categoryId", JsonWriter::encode(categoryId))
        .set("objectIds", objectIds)
        .set("note", JsonWriter::encode(note))
        .set("original", JsonWriter::encode(original))
        .set("routeId", JsonWriter::encode(routeId))
        .set("shareId", JsonWriter::encode(shareId))
        .object();
}

QJsonObject FinanceOperationDraft::toJsonObject() const
{
    return JsonWriter(commonJson())
        .set("itemId", JsonWriter::encode(itemId))
        .set("itemOccurrence", itemOccurrence)
        .object();
}
