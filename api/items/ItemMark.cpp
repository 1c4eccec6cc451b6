/*
 * Reads, writes and hashes the mark of one occurrence, and decides whether it can be taken back.
 */
#include "api/items/ItemMark.h"

#include "api/client/Json.h"
#include "api/records/HashFeed.h"

bool ItemMark::canClear() const
{
    // An absent source never equals "mark", so a mark without one cannot be cleared.
    return outcome != Outcome::current && source == QLatin1String("mark");
}

ItemMark ItemMark::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("ItemMark"));
    const QDateTime at = r.date("at");
    const Outcome outcome = fromRaw<Outcome>(r.string("outcome")).value_or(Outcome::unknown);
    return {at, outcome, r.optString("by"), r.optString("source")};
}

QJsonValue ItemMark::toJson() const
{
    return JsonWriter().set("at", at).set("outcome", outcome).set("by", by).set("source", source);
}

size_t qHash(const ItemMark& mark, size_t seed)
{
    // Feeds the same four members that the defaulted equality compares.
    return HashFeed(seed).add(mark.at).add(toRaw(mark.outcome)).add(mark.by).add(mark.source).value();
}
