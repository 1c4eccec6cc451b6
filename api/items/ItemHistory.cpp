/*
 * Reads an item's history from the "revisions" list, whose entries ItemRevision parses itself.
 */
#include "api/items/ItemHistory.h"

#include "api/client/Json.h"

ItemHistory ItemHistory::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ItemHistory"));
    return {r.list<ItemRevision>("revisions")};
}
