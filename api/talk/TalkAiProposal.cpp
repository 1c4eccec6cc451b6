/*
 * Reads the optional assistant result under "proposal" out of an answer's JSON.
 */
#include "api/talk/TalkAiProposal.h"

#include "api/client/JsonReader.h"

TalkAiProposal TalkAiProposal::fromJson(const QJsonValue& value)
{
    return {JsonReader(value, QStringLiteral("TalkAiProposal")).optRecord<AssistantResult>("proposal")};
}
