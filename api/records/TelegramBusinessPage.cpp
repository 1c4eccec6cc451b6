/*
 * Converts one inbox page to and from JSON, each entry through its own record type.
 */
#include "api/records/TelegramBusinessPage.h"

#include "api/client/Json.h"

TelegramBusinessPage TelegramBusinessPage::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("TelegramBusinessPage"));
    // The three values after items may be absent, and then stay empty rather than turning into an
    // empty text or 0.
    return {r.list<TelegramBusinessEntry>("items"), r.optString("before"), r.optDate("snapshotAt"),
            r.optInteger("unprocessed")};
}

QJsonValue TelegramBusinessPage::toJson() const
{
    return JsonWriter()
        .set("items", items)
        .set("before", before)
        .set("snapshotAt", snapshotAt)
        .set("unprocessed", unprocessed);
}
