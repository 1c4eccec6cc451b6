#pragma once

#include "api/ai/AssistantEdit.h"
#include "api/schema/Schemas/AiDraft.h"
#include "api/schema/Schemas/AiDraftsResult.h"
#include "api/schema/Schemas/AiModuleAction.h"
#include "api/schema/Schemas/AiPersonChange.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>

#include <optional>

// Everything an assistant answer proposes: drafts of new items, edits of
// existing ones, looks, guest actions, a reply in words, changes of people's
// presence and goal or habit actions. Read from the answer object's own keys;
// its other keys (who answered, limits, chat ids) belong to other records.
struct AssistantResult {
    using Look = Components::Schemas::AiDraftsResult::LooksPayloadPayload;
    using GuestAction = Components::Schemas::AiDraftsResult::GuestActionsPayloadPayload;
    using Reply = Components::Schemas::AiDraftsResult::ReplyPayload;

    QList<Components::Schemas::AiDraft> drafts;
    std::optional<QList<AssistantEdit>> edits;
    std::optional<QList<Look>> looks;
    std::optional<QList<GuestAction>> guestActions;
    std::optional<Reply> reply;
    std::optional<QList<Components::Schemas::AiPersonChange>> people;
    std::optional<QList<Components::Schemas::AiModuleAction>> moduleActions;

    bool operator==(const AssistantResult&) const = default;

    // Whether anything is shown as a card: a draft, an edit, a look, a guest
    // or goal/habit action, or a people change that sets a mode or mood or
    // opens something. A reply in words alone has no card.
    bool hasCards() const;

    static AssistantResult fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
