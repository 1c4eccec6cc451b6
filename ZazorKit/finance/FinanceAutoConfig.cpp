/*
 * Converts the placement settings to JSON and back, with one reader and one writer for the whole
 * and another pair for a single account. Both directions spell the key names by hand, so a key
 * renamed in one must be renamed in the other, or stored settings stop reading.
 */
#include "ZazorKit/finance/FinanceAutoConfig.h"

#include "api/client/Json.h"

namespace FinanceAutoRecord {

Config::Account Config::Account::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Account"));
    Account account;
    account.id = r.string("id");
    account.name = r.string("name");
    account.institutionId = r.optString("institutionId");
    account.assets = r.list<QString>("assets");
    account.cards = r.list<QString>("cards");
    account.archived = r.boolean("archived");
    account.autoSource = r.optString("autoSource");
    return account;
}

QJsonValue Config::Account::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("name", name)
        .set("institutionId", institutionId)
        .set("assets", assets)
        .set("cards", cards)
        .set("archived", archived)
        .set("autoSource", autoSource);
}

Config Config::fromJson(const QJsonValue& value)
{
    // Nothing is caught here: a decoding error goes straight to the caller, who never gets a
    // half-filled Config.
    const JsonReader r(value, QStringLiteral("Config"));
    Config config;
    config.baseAsset = r.string("baseAsset");
    config.defaultAccountId = r.optString("defaultAccountId");
    config.accounts = r.list<Account>("accounts");
    return config;
}

QJsonValue Config::toJson() const
{
    return JsonWriter().set("baseAsset", baseAsset).set("defaultAccountId", defaultAccountId).set("accounts", accounts);
}

}  // namespace FinanceAutoRecord
