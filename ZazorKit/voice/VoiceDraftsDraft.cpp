/*
 * Creates task drafts and turns them into the record used for creation, starting from the
 * assistant's own record when there is one and from the source and repeat rule otherwise.
 */
#include "ZazorKit/voice/VoiceDraftsDraft.h"

#include "ZazorKit/assistant/AssistantApply.h"

namespace VoiceDrafts {

Draft::Draft(QString title, std::optional<QDateTime> due, std::optional<Recurrence> recurrence, QString source,
             std::optional<Components::Schemas::AiDraft> details)
    : id(QUuid::createUuid()),
      title(std::move(title)),
      due(std::move(due)),
      recurrence(std::move(recurrence)),
      source(std::move(source)),
      details(std::move(details))
{
}

Components::Schemas::AiDraft Draft::completeDraft() const
{
    Components::Schemas::AiDraft record;
    if (details) {
        record = *details;
    } else {
        record.source = source;
        if (recurrence)
            record.recurrence = AssistantApply::payload(*recurrence);
    }
    record.title = title;
    // Assigned even when empty, so that a due date the person removed does not survive in a record
    // copied from `details`.
    record.due = due ? std::optional<QString>(AssistantApply::dateText(*due)) : std::nullopt;
    return record;
}

bool Draft::operator==(const Draft& other) const
{
    return title == other.title && due == other.due && recurrence == other.recurrence && source == other.source
        && details == other.details;
}

}  // namespace VoiceDrafts
