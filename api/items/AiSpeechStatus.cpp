/*
 * Reads the keys in the fields' declared order, since the result is filled by position; provider
 * and model may be absent.
 */
#include "api/items/AiSpeechStatus.h"

#include "api/client/Json.h"

AiSpeechStatus AiSpeechStatus::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AiSpeechStatus"));
    return {r.string("state"), r.list<QString>("providers"), r.optString("provider"), r.optString("model"),
            r.integer("maxSeconds")};
}
