/*
 * Packs one assistant turn into a value, compares two of them field by field, and converts the
 * drafts to service cards on request. The stored drafts are only read by the conversion, so it can
 * be repeated with the same result.
 */
#include "ZazorKit/assistant/LocalAssistantAnswer.h"

namespace LocalAssistant {

Answer::Answer(QString reply, QList<VoiceDrafts::Draft> drafts,
               QList<Components::Schemas::AiModuleAction> moduleActions)
    : reply(std::move(reply)), drafts(std::move(drafts)), moduleActions(std::move(moduleActions))
{
}

QList<Components::Schemas::AiDraft> Answer::cardDrafts() const
{
    using Payload = Components::Schemas::AiDraft::RecurrencePayload;
    QList<Components::Schemas::AiDraft> cards;
    for (const VoiceDrafts::Draft& draft : drafts) {
        Components::Schemas::AiDraft card = draft.completeDraft();
        // Whatever is not weekly goes out as daily, so a frequency added to Recurrence::Freq later
        // would pass as daily without an error. A draft without a repetition keeps what
        // completeDraft() gave it.
        if (draft.recurrence) {
            Payload payload;
            payload.freq = draft.recurrence->freq == Recurrence::Freq::weekly ? Payload::FreqPayload::weekly
                                                                              : Payload::FreqPayload::daily;
            payload.interval = draft.recurrence->interval;
            payload.byWeekday = draft.recurrence->byWeekday;
            card.recurrence = payload;
        }
        cards.append(card);
    }
    return cards;
}

bool Answer::operator==(const Answer& other) const
{
    return reply == other.reply && drafts == other.drafts && moduleActions == other.moduleActions;
}

}  // namespace LocalAssistant
