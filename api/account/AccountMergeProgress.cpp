/*
 * Converts merge progress to and from JSON, reading errorCode and waitingWriters as optional
 * values.
 */
#include "api/account/AccountMergeProgress.h"

#include "api/client/Json.h"

AccountMergeProgress AccountMergeProgress::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AccountMergeProgress"));
    // Values fill the members by position: id, state and phase are all strings, so swapping two
    // would still compile.
    return {r.string("id"),          r.string("state"),
            r.string("phase"),       r.integer("moved"),
            r.optString("errorCode"), r.optBoolean("waitingWriters")};
}

QJsonValue AccountMergeProgress::toJson() const
{
    return JsonWriter()
        .set("id", id)
        .set("state", state)
        .set("phase", phase)
        .set("moved", moved)
        .set("errorCode", errorCode)
        .set("waitingWriters", waitingWriters);
}
