#pragma once

#include "api/schema/Schemas/TalkMessage.h"

#include <QtCore/QString>

#include <optional>

// Where a conversation keeps the composer's text and the message it
// answers between visits. Both operations throw when the store fails;
// saving an empty text without a reply removes what was kept.
class TalkDraftStore {
public:
    struct Draft {
        QString text;
        std::optional<Components::Schemas::TalkMessage> replyTo;
    };

    virtual ~TalkDraftStore() = default;
    virtual std::optional<Draft> load(const QString& threadId) = 0;
    virtual void save(const QString& threadId, const Draft& draft) = 0;
    // Removes what was kept only while it still is `sent`: the same text and
    // no reply, or a reply to the same message. Throws when the store fails.
    virtual void removeIfUnchanged(const QString& threadId, const Draft& sent)
    {
        const std::optional<Draft> kept = load(threadId);
        if (!kept || kept->text != sent.text || kept->replyTo.has_value() != sent.replyTo.has_value())
            return;
        if (!kept->replyTo || kept->replyTo->id == sent.replyTo->id)
            save(threadId, Draft{});
    }
};
