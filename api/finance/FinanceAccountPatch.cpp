/*
 * Turns an account patch into JSON for sending; only its assets can also be read back.
 */
#include "api/finance/FinanceAccountPatch.h"

#include "api/client/Json.h"

FinanceAccountPatch::Asset FinanceAccountPatch::Asset::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Asset"));
    // The values fill Asset by position, so their order must follow its field order.
    return {r.string("code"), r.string("opening")};
}

QJsonValue FinanceAccountPatch::Asset::toJson() const
{
    return JsonWriter().set("code", code).set("opening", opening);
}

QJsonValue FinanceAccountPatch::toJson() const
{
    JsonWriter writer;
    writer.set("expectedVersion", expectedVersion).set("name", name);
    // institutionId, shareId and autoSource write themselves, so each decides what appears under
    // its key.
    institutionId.writeTo(writer, "institutionId");
    writer.set("assets", assets).set("archived", archived);
    shareId.writeTo(writer, "shareId");
    writer.set("cards", cards);
    autoSource.writeTo(writer, "autoSource");
    return writer;
}
