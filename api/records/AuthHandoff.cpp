/*
 * Converts the web sign-in hand-over to and from JSON; `path` must stay before `next`, as both are
 * strings.
 */
#include "api/records/AuthHandoff.h"

#include "api/client/Json.h"

AuthHandoff AuthHandoff::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AuthHandoff"));
    return {r.string("path"), r.string("next")};
}

QJsonValue AuthHandoff::toJson() const
{
    return JsonWriter().set("path", path).set("next", next);
}
