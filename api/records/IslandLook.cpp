/*
 * Converts an island's look to and from JSON and hashes it in agreement with its equality.
 */
#include "api/records/IslandLook.h"

#include "api/client/Json.h"
#include "api/records/HashFeed.h"

IslandLook IslandLook::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("IslandLook"));
    return {r.optString("theme"),
            r.optString("house"),
            r.optString("left"),
            r.optString("right"),
            r.optInteger("seed"),
            r.optList<IslandDecorItem>("decor")};
}

QJsonValue IslandLook::toJson() const
{
    return JsonWriter()
        .set("theme", theme)
        .set("house", house)
        .set("left", left)
        .set("right", right)
        .set("seed", seed)
        .set("decor", decor);
}

// The parameter `seed` starts the hash; `look.seed` is a field of the record and is fed like the
// others.
size_t qHash(const IslandLook& look, size_t seed)
{
    HashFeed feed(seed);
    feed.add(look.theme).add(look.house).add(look.left).add(look.right).add(look.seed);
    // Presence and size go in ahead of the items: an absent decor feeds 0, an empty one feeds 1,
    // 0, and a single item feeds 1, 1, spot, id.
    feed.add(int(look.decor.has_value()));
    if (look.decor) {
        feed.add(look.decor->size());
        for (const IslandDecorItem& item : *look.decor)
            feed.add(item.spot).add(item.id);
    }
    return feed.value();
}
