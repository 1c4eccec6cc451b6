#pragma once

#include "DozudOru/agents/MacAgentClient.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// What the coding-agent settings show, worked out from the store's values.
namespace MacAgentSettingsRules {

struct Choice {
    QString label;
    QString value;

    bool operator==(const Choice&) const = default;
};

// The state word of the chosen agent: its last status, "disconnected"
// without one.
QString stateWord(const std::optional<MacAgentClient::Status>& status);
// The model picker: automatic, the listed models, and a chosen model the
// agent no longer lists (so that it stays visible and chosen).
QList<Choice> modelChoices(const QList<MacAgentModelOption>& models, const QString& chosen);
// The use switch can always be turned off, and on only while the agent is
// ready.
bool useSwitchEnabled(bool ready, bool on);

}  // namespace MacAgentSettingsRules
