/*
 * Converts the tokens of a signed-in session, with their user, to and from JSON.
 */
#include "api/records/AuthTokens.h"

#include "api/client/Json.h"

AuthTokens AuthTokens::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AuthTokens"));
    // Each token and each lifetime has a twin of the same type, so only the order keeps access and
    // refresh values apart.
    return {r.string("accessToken"),   r.string("refreshToken"),       r.integer("expiresIn"),
            r.integer("refreshExpiresIn"), r.record<AuthUser>("user"), r.optBoolean("created")};
}

QJsonValue AuthTokens::toJson() const
{
    return JsonWriter()
        .set("accessToken", accessToken)
        .set("refreshToken", refreshToken)
        .set("expiresIn", expiresIn)
        .set("refreshExpiresIn", refreshExpiresIn)
        .set("user", user)
        .set("created", created);
}
