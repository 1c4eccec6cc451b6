/*
 * Builds the assistant's model menu as one flat list of actions, read from the model and the
 * stores at the moment of the call. Each group is a heading followed by its entries, and an entry
 * that picks a model carries a ready selection which it hands to the model when triggered. Where
 * an agent or the remote group has nothing to pick, an entry that opens the settings takes its
 * place, provided the caller passed such a callback. The list doesn't follow later changes, so it
 * has to be built again to show them.
 */
#include "DozudOru/assistant/view/AssistantModelMenu.h"

#include "DozudOru/agents/MacAgentStore.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/model/AiNames.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "api/records/WireWords.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Assistant.h"
#include "l10n/generated/Islands.h"

#include <QtCore/QPointer>

namespace AssistantModelMenu {

namespace {

// The action holds a guarded pointer and its own copy of the selection, so it does nothing if the
// model is destroyed while the menu still exists, and it doesn't depend on the lists the entry was
// built from.
std::function<void()> choose(AssistantModel& model, AiChatSelection selection)
{
    return [model = QPointer<AssistantModel>(&model), selection] {
        if (!model)
            return;
        // Runs on its own; the model shows a failure itself.
        QCoro::Task<> choosing = model->selectModel(selection);
        Q_UNUSED(choosing);
    };
}

// A headed group of entries in the same menu; an empty one keeps its
// heading.
QList<MenuAction> section(const QString& objectName, const QString& title, const QList<MenuAction>& entries)
{
    return QList<MenuAction>{MenuAction::heading(objectName, title)} + entries;
}

// Gives either the agent's models or one connect entry, never both. With neither consent and a
// ready state nor a settings callback the result is empty, and the group shows its heading alone.
QList<MenuAction> agentEntries(AssistantModel& model, const MacAgentStore& agents, MacAgentKind kind,
                               const std::optional<std::function<void()>>& openSettings)
{
    const QString raw = toRaw(kind);
    const auto status = agents.status(kind);
    QList<MenuAction> entries;
    // Consent alone is not enough: the status may not be known yet, and it is tested before it is
    // dereferenced.
    if (agents.consent(kind) && status && status->state == MacAgentClient::State::ready) {
        // Names the agent without a model, so a ready agent that lists no models can still be
        // chosen.
        entries.append(MenuAction(QStringLiteral("assistant.model.agent.") + raw, L10n::Assistant::modelDefault(),
                                  choose(model, AiChatSelection::agent(raw))));
        // The model id is appended to the agent's name: agent "a" with option "b" becomes
        // "assistant.model.agent.a.b", which keeps equal ids of two agents apart.
        for (const MacAgentModelOption& option : status->models)
            entries.append(MenuAction(QStringLiteral("assistant.model.agent.") + raw + QLatin1Char('.') + option.id,
                                      option.name, choose(model, AiChatSelection::agentModel(raw, option.id))));
    } else if (openSettings) {
        entries.append(MenuAction(QStringLiteral("assistant.model.connect.") + raw,
                                  L10n::string(QStringLiteral("ai.localAgent.connect")), *openSettings));
    }
    return entries;
}

QList<MenuAction> deviceEntries(AssistantModel& model, const DeviceModelStore& store)
{
    QList<MenuAction> entries;
    if (store.systemModelStatus() == AppleModel::Status::ready)
        entries.append(MenuAction(QStringLiteral("assistant.model.device.apple"), L10n::Ai::Device::Apple::title(),
                                  choose(model, AiChatSelection::device(DeviceModelStore::systemModelId()))));
    // Walks the store's models and keeps the installed ones, so the entries have the order of that
    // list, not of installation. The id serves as the title too.
    for (const auto& device : store.models()) {
        if (store.installed().contains(device.id))
            entries.append(MenuAction(QStringLiteral("assistant.model.device.") + device.id,
                                      device.id,
                                      choose(model, AiChatSelection::device(device.id))));
    }
    return entries;
}

QList<MenuAction> remoteEntries(AssistantModel& model, const std::optional<std::function<void()>>& openSettings)
{
    QList<MenuAction> entries;
    const auto& status = model.status();
    if (status) {
        for (qsizetype i = 0; i < status->models.size(); ++i) {
            const auto& entry = status->models.at(i);
            // The object name holds the position in the list, not the model: the third entry is
            // "assistant.model.remote.2" whatever it names, and it changes when the order does.
            // The selection takes provider and model together, as one model name may occur under
            // two providers.
            entries.append(MenuAction(QStringLiteral("assistant.model.remote.%1").arg(i),
                                      AiNames::provider(entry.provider) + QStringLiteral(" · ") + entry.model,
                                      choose(model, AiChatSelection::remote(entry.provider, entry.model))));
        }
    }
    // An unknown status is treated like an empty list, so this entry also shows before the status
    // has arrived.
    if ((!status || status->models.isEmpty()) && openSettings)
        entries.append(MenuAction(QStringLiteral("assistant.model.cloud"),
                                  L10n::Islands::Chats::cloudOption() + QStringLiteral(" — ")
                                      + L10n::Islands::Chats::cloudMissing(),
                                  *openSettings));
    return entries;
}

} // namespace

QList<MenuAction> actions(AssistantModel& model, AppData& data, const std::optional<std::function<void()>>& openSettings)
{
    QList<MenuAction> entries;
    // Stands first, outside the groups. It shares its title with the default entry of each ready
    // agent; the object name and the selection tell them apart.
    entries.append(MenuAction(QStringLiteral("assistant.model.settings"), L10n::Assistant::modelDefault(),
                              choose(model, AiChatSelection::settings())));
    const MacAgentStore& agents = data.macAgent();
    for (MacAgentKind kind : agents.agentOptions())
        entries += section(QStringLiteral("assistant.model.agents.") + toRaw(kind), MacAgentKinds::title(kind),
                           agentEntries(model, agents, kind, openSettings));
    entries += section(QStringLiteral("assistant.model.device"), L10n::Ai::Device::title(),
                       deviceEntries(model, data.deviceModels()));
    entries += section(QStringLiteral("assistant.model.remote"), L10n::Ai::Remote::title(),
                       remoteEntries(model, openSettings));
    return entries;
}

} // namespace AssistantModelMenu
