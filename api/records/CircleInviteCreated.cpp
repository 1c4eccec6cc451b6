/*
 * Wraps a nested invitation and its link; the invitation's own fields are handled by CircleInvite,
 * not here.
 */
#include "api/records/CircleInviteCreated.h"

#include "api/client/Json.h"

CircleInviteCreated CircleInviteCreated::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("CircleInviteCreated"));
    return {r.record<CircleInvite>("invite"), r.string("url")};
}

QJsonValue CircleInviteCreated::toJson() const
{
    return JsonWriter().set("invite", invite).set("url", url);
}
