/*
 * Converts a link's address and expiry to and from JSON.
 */
#include "api/records/TelegramLinkStart.h"

#include "api/client/Json.h"
#include "api/records/WireUrl.h"

TelegramLinkStart TelegramLinkStart::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("TelegramLinkStart"));
    // The address goes through WireUrl, so a relative or malformed one throws instead of yielding
    // an empty QUrl.
    return {WireUrl::read(r, "url"), r.date("expiresAt")};
}

QJsonValue TelegramLinkStart::toJson() const
{
    return JsonWriter().set("url", WireUrl::write(url)).set("expiresAt", expiresAt);
}
