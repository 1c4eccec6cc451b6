#pragma once

#include "ZazorKit/voice/VoiceDraftsDraft.h"
#include "api/records/Recurrence.h"
#include "api/schema/Schemas/AiDraft.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QUuid>

#include <optional>

// One voice capture in the inbox queue: its transcript and context, fixed
// when it is queued, and what parsing made of it.
class VoiceInboxEntry {
public:
    enum class State { parsing, ready, failed };

    // A task draft made from the transcript, kept without an identifier.
    struct Draft {
        QString title;
        std::optional<QDateTime> due;
        std::optional<Recurrence> recurrence;
        QString source;
        std::optional<Components::Schemas::AiDraft> details;

        // The review's draft without its id, and back with a fresh one.
        static Draft of(const VoiceDrafts::Draft& draft);
        VoiceDrafts::Draft reviewed() const;

        bool operator==(const Draft&) const = default;
    };

    // A new capture waiting to be parsed, with a fresh id.
    VoiceInboxEntry(QString transcript, std::optional<QString> spaceId, std::optional<QString> itemId, bool isList,
                    QDateTime createdAt);
    // An entry known only by its id and state.
    VoiceInboxEntry(QUuid id, State state);

    QUuid id() const { return id_; }
    const QString& transcript() const { return transcript_; }
    const QDateTime& createdAt() const { return createdAt_; }
    const std::optional<QString>& spaceId() const { return spaceId_; }
    const std::optional<QString>& itemId() const { return itemId_; }
    bool isList() const { return isList_; }
    State state() const { return state_; }
    const QList<Draft>& drafts() const { return drafts_; }
    const std::optional<QString>& byModel() const { return byModel_; }
    const std::optional<QString>& explanation() const { return explanation_; }
    // "consent_required", "unavailable" or "blocked".
    const std::optional<QString>& moderation() const { return moderation_; }
    // "remote", "local" or "rules".
    const std::optional<QString>& mode() const { return mode_; }

    void setState(State state) { state_ = state; }
    void setDrafts(QList<Draft> drafts) { drafts_ = std::move(drafts); }
    // Records what a parse produced; the state is left as it is.
    void setOutcome(QList<Draft> drafts, std::optional<QString> byModel, std::optional<QString> explanation,
                    std::optional<QString> moderation, std::optional<QString> mode);

    bool operator==(const VoiceInboxEntry&) const = default;

    // Instants are stored as seconds since 2001-01-01 00:00:00 UTC. None for
    // an object that misses a required key or has an unknown state; unknown
    // keys are ignored.
    static std::optional<VoiceInboxEntry> fromJson(const QJsonObject& object);
    QJsonObject toJson() const;

private:
    VoiceInboxEntry() = default;

    QUuid id_;
    QString transcript_;
    QDateTime createdAt_;
    std::optional<QString> spaceId_;
    std::optional<QString> itemId_;
    bool isList_ = false;
    State state_ = State::parsing;
    QList<Draft> drafts_;
    std::optional<QString> byModel_;
    std::optional<QString> explanation_;
    std::optional<QString> moderation_;
    std::optional<QString> mode_;
};
