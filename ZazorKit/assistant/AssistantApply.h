#pragma once

#include "ZazorKit/assistant/AssistantApplyEditPlan.h"
#include "api/ai/AssistantEdit.h"
#include "api/items/SyncMutationsNewItem.h"
#include "api/records/Recurrence.h"
#include "api/records/Schedule.h"
#include "api/schema/Schemas/AiDraft.h"
#include "api/schema/Schemas/AiEdit.h"
#include "api/schema/Schemas/Recurrence.h"
#include "api/schema/Schemas/Schedule.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <optional>

// Turns the assistant's proposals into what the sync layer understands: a
// draft into a create payload, an edit of a matched item into an EditPlan.
// Pure value functions; nothing is stored or sent here.
namespace AssistantApply {

using Candidate = Components::Schemas::AiEdit::CandidatesPayloadPayload;

// A date text of the assistant: ISO 8601 with or without fractional seconds;
// none when it reads in neither form.
std::optional<QDateTime> readDate(const QString& text);
std::optional<QDateTime> readDate(const std::optional<QString>& text);
// The form dates are written back in: UTC, whole seconds, "Z".
QString dateText(const QDateTime& instant);

SyncMutations::NewItem newItem(const Components::Schemas::AiDraft& draft, const QString& spaceId);
// The new item due at `to`, its start and reminder moved by the same shift;
// no date drops start, schedule and repetition (the reminder stays).
SyncMutations::NewItem changingDue(const SyncMutations::NewItem& item, const std::optional<QDateTime>& to);
Components::Schemas::AiDraft changingDue(const Components::Schemas::AiDraft& draft,
                                         const std::optional<QDateTime>& to);

// The draft form, with the local-zone rule in the device's zone.
Recurrence recurrence(const Components::Schemas::AiDraft::RecurrencePayload& payload);
// The service's form, without the zone rule.
Recurrence recurrence(const Components::Schemas::Recurrence& rule);
Components::Schemas::AiDraft::RecurrencePayload payload(const Recurrence& recurrence);
// A rule that forgives misses and names no zone is counted in `zone`.
Recurrence withLocalZone(const Recurrence& recurrence, const QTimeZone& zone);
// Through the common JSON form; none when it does not convert.
std::optional<Schedule> schedule(const Components::Schemas::Schedule& schedule);

EditPlan plan(const AssistantEdit& edit, const Candidate& candidate);

}  // namespace AssistantApply
