#include "api/records/SyncPull.h"

#include "api/client/Json.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>

namespace sync_pull {

Q_LOGGING_CATEGORY(logPull, "app.zazor.client.sync")

// An item whose repeat this program refuses (an interval it cannot keep, a
// word it does not know) is kept without that repeat, as the service's copy
// still holds it, so that one item never fails the page on every pull. Any
// other fault still fails the page.
std::optional<Item> withoutRepeat(const QJsonValue& element)
{
    QJsonObject object = element.toObject();
    if (!object.contains(QLatin1String("recurrence")) && !object.contains(QLatin1String("recurrenceBase")))
        return std::nullopt;
    for (const char* key : {"recurrence", "recurrenceBase"}) {
        object.remove(QLatin1String(key));
        try {
            Item item = Item::fromJson(object);
            qCWarning(logPull) << "item" << item.id << "kept without the repeat it came with";
            return item;
        } catch (const JsonDecodingError&) {
        }
    }
    return std::nullopt;
}

QList<Item> items(const JsonReader& r)
{
    try {
        return r.list<Item>("items");
    } catch (const JsonDecodingError& whole) {
        // The page's own error (with its path) tells of any other fault.
        const QJsonArray elements = r.array("items");
        QList<Item> kept;
        kept.reserve(elements.size());
        for (const QJsonValue& element : elements) {
            try {
                kept.append(Item::fromJson(element));
            } catch (const JsonDecodingError&) {
                const std::optional<Item> item = withoutRepeat(element);
                if (!item)
                    throw whole;
                kept.append(*item);
            }
        }
        return kept;
    }
}

}  // namespace sync_pull

SyncPull SyncPull::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("SyncPull"));
    return {sync_pull::items(r),
            r.list<QString>("deleted"),
            r.list<SyncSpace>("spaces"),
            r.string("cursor"),
            r.boolean("more"),
            r.optBoolean("resync")};
}

QJsonValue SyncPull::toJson() const
{
    return JsonWriter()
        .set("items", items)
        .set("deleted", deleted)
        .set("spaces", spaces)
        .set("cursor", cursor)
        .set("more", more)
        .set("resync", resync);
}
