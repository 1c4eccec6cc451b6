/*
 * Works out the state word, the model picker's rows and whether the use switch is enabled, as pure
 * functions without widgets or stored state.
 */
#include "DozudOru/agents/MacAgentSettingsRules.h"

#include "l10n/generated/Ai.h"

#include <algorithm>

namespace MacAgentSettingsRules {

QString stateWord(const std::optional<MacAgentClient::Status>& status)
{
    return status ? toRaw(status->state) : QStringLiteral("disconnected");
}

QList<Choice> modelChoices(const QList<MacAgentModelOption>& models, const QString& chosen)
{
    QList<Choice> choices{{L10n::Ai::LocalAgent::automatic(), QString()}};
    for (const MacAgentModelOption& option : models)
        choices.append({option.name, option.id});
    const bool listed = std::any_of(models.cbegin(), models.cend(),
                                    [&](const MacAgentModelOption& option) { return option.id == chosen; });
    // An empty choice is the value of the automatic row and needs no row of its own. With models a
    // and b and c chosen, the rows are automatic, a, b and c marked as missing.
    if (!chosen.isEmpty() && !listed)
        choices.append({chosen + QStringLiteral(" · ") + L10n::Ai::LocalAgent::modelMissing(), chosen});
    return choices;
}

bool useSwitchEnabled(bool ready, bool on)
{
    return ready || on;
}

}  // namespace MacAgentSettingsRules
