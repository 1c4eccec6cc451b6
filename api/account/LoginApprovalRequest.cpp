/*
 * Converts a sign-in request to and from JSON; ip is the one value read as optional, and createdAt
 * stays plain text.
 */
#include "api/account/LoginApprovalRequest.h"

#include "api/client/Json.h"

LoginApprovalRequest LoginApprovalRequest::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("LoginApprovalRequest"));
    return {r.string("id"), r.string("deviceLabel"), r.optString("ip"), r.string("createdAt")};
}

QJsonValue LoginApprovalRequest::toJson() const
{
    return JsonWriter().set("id", id).set("deviceLabel", deviceLabel).set("ip", ip).set("createdAt", createdAt);
}
