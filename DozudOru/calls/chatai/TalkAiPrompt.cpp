/*
 * Builds a prompt by moving the by-value arguments into its members and drawing a new random id;
 * copying a prompt keeps the id, so only construction makes a new one.
 */
#include "DozudOru/calls/chatai/TalkAiPrompt.h"

TalkAiPrompt::TalkAiPrompt(QString text, std::optional<QString> messageId, std::optional<QString> contextMessageId,
                           std::optional<QString> contextAssetId, std::optional<QString> contextExcerpt,
                           std::optional<QString> recordingId, bool recordingSummary)
    : id(QUuid::createUuid()), text(std::move(text)), messageId(std::move(messageId)),
      contextMessageId(std::move(contextMessageId)), contextAssetId(std::move(contextAssetId)),
      contextExcerpt(std::move(contextExcerpt)), recordingId(std::move(recordingId)),
      recordingSummary(recordingSummary)
{
}
