/*
 * Converts the answer to a sign-in code request. Only "sent" is read as required; the channel, the
 * waiting time and the code may each be absent.
 */
#include "api/records/CodeRequestResult.h"

#include "api/client/Json.h"

CodeRequestResult CodeRequestResult::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("CodeRequestResult"));
    return {r.boolean("sent"), r.optWord("channel", fromRaw<LoginCodeChannel>), r.optInteger("resendAfterSeconds"),
            r.optString("devCode")};
}

QJsonValue CodeRequestResult::toJson() const
{
    return JsonWriter()
        .set("sent", sent)
        .set("channel", channel)
        .set("resendAfterSeconds", resendAfterSeconds)
        .set("devCode", devCode);
}
