/*
 * Converts the merge preview to and from JSON, with both accounts as nested records, and adds up
 * its counts.
 */
#include "api/account/AccountMergePreview.h"

#include "api/client/Json.h"

#include <numeric>

qint64 AccountMergePreview::recordCount() const
{
    // The start value's type is the type of the sum, so it stays 64 bits wide. Counts of 3 and 4
    // give 7, an empty map 0.
    return std::accumulate(counts.cbegin(), counts.cend(), qint64(0));
}

AccountMergePreview AccountMergePreview::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AccountMergePreview"));
    return {r.string("id"),
            r.string("proof"),
            r.string("expiresAt"),
            r.record<AccountMergeIdentity>("primary"),
            r.record<AccountMergeIdentity>("source"),
            r.map<qint64>("counts"),
            r.list<QString>("conflicts"),
            r.map<qint64>("replacements")};
}

QJsonValue AccountMergePreview::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("proof", proof)
        .set("expiresAt", expiresAt)
        .set("primary", primary)
        .set("source", source)
        .set("counts", counts)
        .set("conflicts", conflicts)
        .set("replacements", replacements);
}
