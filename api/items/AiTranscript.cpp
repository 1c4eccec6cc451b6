/*
 * Reads both texts in declared order; a swap would still compile.
 */
#include "api/items/AiTranscript.h"

#include "api/client/Json.h"

AiTranscript AiTranscript::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("AiTranscript"));
    return {r.string("text"), r.string("model")};
}
