#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QUuid>

#include <optional>

// One voice capture in the inbox queue. The application core reads and sets
// only its id and state; every other field travels unchanged in its JSON.
class VoiceInboxEntry {
public:
    enum class State { parsing, ready, failed };

    VoiceInboxEntry(QUuid id, State state);

    QUuid id() const { return id_; }
    State state() const { return state_; }
    void setState(State state);

    bool operator==(const VoiceInboxEntry&) const = default;

    // None for an object without a UUID "id" or a known "state".
    static std::optional<VoiceInboxEntry> fromJson(const QJsonObject& object);
    QJsonObject toJson() const;

private:
    QUuid id_;
    State state_;
    QJsonObject json_;
};
