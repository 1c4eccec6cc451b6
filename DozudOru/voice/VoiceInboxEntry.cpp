#include "DozudOru/voice/VoiceInboxEntry.h"

namespace voice_inbox_entry {

QString stateWord(VoiceInboxEntry::State state)
{
    switch (state) {
    case VoiceInboxEntry::State::parsing:
        return QStringLiteral("parsing");
    case VoiceInboxEntry::State::ready:
        return QStringLiteral("ready");
    case VoiceInboxEntry::State::failed:
        return QStringLiteral("failed");
    }
    return {};
}

std::optional<VoiceInboxEntry::State> stateOf(const QString& word)
{
    for (const auto state :
         {VoiceInboxEntry::State::parsing, VoiceInboxEntry::State::ready, VoiceInboxEntry::State::failed}) {
        if (stateWord(state) == word)
            return state;
    }
    return std::nullopt;
}

}  // namespace voice_inbox_entry

VoiceInboxEntry::VoiceInboxEntry(QUuid id, State state) : id_(id), state_(state)
{
    json_.insert(QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper());
    json_.insert(QStringLiteral("state"), voice_inbox_entry::stateWord(state));
}

void VoiceInboxEntry::setState(State state)
{
    state_ = state;
    json_.insert(QStringLiteral("state"), voice_inbox_entry::stateWord(state));
}

std::optional<VoiceInboxEntry> VoiceInboxEntry::fromJson(const QJsonObject& object)
{
    const QUuid id = QUuid::fromString(object.value(QStringLiteral("id")).toString());
    const std::optional<State> state = voice_inbox_entry::stateOf(object.value(QStringLiteral("state")).toString());
    if (id.isNull() || !state)
        return std::nullopt;
    VoiceInboxEntry entry(id, *state);
    entry.json_ = object;
    return entry;
}

QJsonObject VoiceInboxEntry::toJson() const
{
    return json_;
}
