/*
 * Turns a budget change into its JSON body and converts a limit to and from JSON. Plain optionals
 * go through set, which leaves out an absent one, while the patches write themselves so that
 * clearing a field differs from not touching it.
 */
#include "api/finance/FinanceBudgetPatch.h"

#include "api/client/Json.h"

FinanceBudgetPatch::Limit FinanceBudgetPatch::Limit::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Limit"));
    return {r.string("amount"), r.string("asset")};
}

QJsonValue FinanceBudgetPatch::Limit::toJson() const
{
    return JsonWriter().set("amount", amount).set("asset", asset);
}

QJsonValue FinanceBudgetPatch::toJson() const
{
    JsonWriter writer;
    writer.set("expectedVersion", expectedVersion);
    name.writeTo(writer, "name");
    writer.set("period", period).set("limit", limit).set("scope", scope);
    categoryId.writeTo(writer, "categoryId");
    objectId.writeTo(writer, "objectId");
    writer.set("economy", economy);
    warnAt.writeTo(writer, "warnAt");
    writer.set("archived", archived);
    return writer;
}
