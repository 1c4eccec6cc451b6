/*
 * Converts the bot link status to and from JSON, with the linked account as a nested record that
 * has its own pair of conversions.
 */
#include "api/records/TelegramLinkState.h"

#include "api/client/Json.h"

TelegramLinkState::Link TelegramLinkState::Link::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Link"));
    return {r.optString("username"), r.optString("firstName"), r.date("linkedAt"), r.boolean("blocked"),
            r.optString("notifyVia")};
}

QJsonValue TelegramLinkState::Link::toJson() const
{
    return JsonWriter()
        .set("username", username)
        .set("firstName", firstName)
        .set("linkedAt", linkedAt)
        .set("blocked", blocked)
        .set("notifyVia", notifyVia);
}

TelegramLinkState TelegramLinkState::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("TelegramLinkState"));
    // With no link the optional stays empty, which tells an unlinked account from a linked one
    // whose names are absent.
    return {r.boolean("enabled"), r.string("botUsername"), r.optRecord<Link>("link")};
}

QJsonValue TelegramLinkState::toJson() const
{
    return JsonWriter().set("enabled", enabled).set("botUsername", botUsername).set("link", link);
}
