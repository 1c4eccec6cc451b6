#pragma once

#include "api/records/Recurrence.h"
#include "api/schema/Schemas/AiDraft.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

namespace VoiceDrafts {

// One proposed task that has not been created yet, whichever way it was
// made: dictation rules, the service's drafts or the on-device assistant.
// The review lets the person edit `title`, `due` and `recurrence`.
struct Draft {
    explicit Draft(QString title, std::optional<QDateTime> due = std::nullopt,
                   std::optional<Recurrence> recurrence = std::nullopt, QString source = {},
                   std::optional<Components::Schemas::AiDraft> details = std::nullopt);

    // Fresh for every draft; only tells rows apart.
    QUuid id;
    QString title;
    std::optional<QDateTime> due;
    std::optional<Recurrence> recurrence;
    // The fragment of speech or the request the draft came from.
    QString source;
    // The whole draft as an assistant returned it; none for dictation rules.
    std::optional<Components::Schemas::AiDraft> details;

    // The record the item creation accepts, carrying the person's edits of
    // title and due. The repeat rule of `details` wins over `recurrence`.
    Components::Schemas::AiDraft completeDraft() const;

    // Field-wise, without `id`.
    bool operator==(const Draft& other) const;
};

}  // namespace VoiceDrafts
