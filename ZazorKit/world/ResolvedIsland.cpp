/*
 * Carries a resolved island to and from JSON and hashes it for use as a key. An island without
 * decor survives the round trip, since the key is skipped on writing and its absence reads back as
 * an empty list.
 */
#include "ZazorKit/world/ResolvedIsland.h"

#include "api/client/Json.h"

#include <QtCore/QHashFunctions>

ResolvedIsland ResolvedIsland::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ResolvedIsland"));
    // The values fill the struct by position, so their order has to follow the field declarations.
    return {r.string("theme"), r.string("house"), r.string("left"), r.string("right"), r.integer("seed"),
            r.optList<IslandDecorItem>("decor").value_or(QList<IslandDecorItem>())};
}

QJsonValue ResolvedIsland::toJson() const
{
    JsonWriter writer;
    writer.set("theme", theme).set("house", house).set("left", left).set("right", right).set("seed", seed);
    if (!decor.isEmpty())
        writer.set("decor", decor);
    return writer;
}

size_t qHash(const ResolvedIsland& island, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, island.theme);
    seed = combine(seed, island.house);
    seed = combine(seed, island.left);
    seed = combine(seed, island.right);
    seed = combine(seed, island.seed);
    // Items are folded in list order, which agrees with operator==, where the order of decor
    // counts too.
    for (const IslandDecorItem& item : island.decor)
        seed = combine(seed, qHash(item));
    return seed;
}
