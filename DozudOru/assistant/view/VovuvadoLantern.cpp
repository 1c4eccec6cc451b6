/*
 * Decides whether the lantern is lit and which words stand beside it, in two steps. inputs() does
 * all the reading from the model and the app's data and copies plain values, and state() then
 * chooses from those values alone. The checks in state() run in a fixed order, and the first that
 * matches gives the answer.
 */
#include "DozudOru/assistant/view/VovuvadoLantern.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/model/AiNames.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Islands.h"

namespace VovuvadoLantern {

namespace {

QString withModel(const QString& key, const QString& model)
{
    return L10n::string(key, {{QStringLiteral("model"), L10n::Argument::text(model)}});
}

// The service's provider and model, the absent ones skipped.
QString statusModel(const Inputs& inputs)
{
    // A provider "P" and a model "M" give "P · M"; one alone comes without the separator, and
    // neither gives an empty string.
    QStringList parts;
    if (inputs.statusProvider)
        parts.append(AiNames::provider(*inputs.statusProvider));
    if (inputs.statusModel)
        parts.append(*inputs.statusModel);
    return parts.join(QStringLiteral(" · "));
}

} // namespace

State state(const Inputs& inputs)
{
    if (!inputs.hasModel)
        return {false, L10n::Islands::VovuvadoTab::off()};
    // An agent is checked before the route, so the route plays no part here. The title shows even
    // while the agent can't answer; only the light goes out.
    if (inputs.usesAgent)
        return {inputs.canAnswer, inputs.modelTitle};
    switch (inputs.route) {
    case AiRoute::Route::remote: {
        // The service's own names are used only when the chat follows the settings and carries no
        // model itself; otherwise the model's title names what was picked.
        const bool fromStatus = inputs.selectionIsSettings && !inputs.chatHasModel;
        return {true, withModel(QStringLiteral("islands.vovuvadoTab.cloud"),
                                fromStatus ? statusModel(inputs) : inputs.modelTitle)};
    }
    case AiRoute::Route::device:
        // The chat's own device choice wins over the store's selected model; with neither, the
        // text names no model.
        if (inputs.selectionIsDevice)
            return {true, withModel(QStringLiteral("islands.vovuvadoTab.lit"), inputs.modelTitle)};
        if (inputs.selectedDeviceModel)
            return {true, withModel(QStringLiteral("islands.vovuvadoTab.lit"), *inputs.selectedDeviceModel)};
        return {true, L10n::Islands::VovuvadoTab::litPlain()};
    case AiRoute::Route::rules:
    case AiRoute::Route::unavailable:
        break;
    }
    return {false, inputs.statusOff ? L10n::Ai::Start::offIntro() : L10n::Islands::VovuvadoTab::off()};
}

Inputs inputs(const AssistantModel* model, const AppData& data)
{
    Inputs in;
    // Read before the null check, so it is filled even while the model is being made.
    in.selectedDeviceModel = data.deviceModels().selectedModelTitle();
    if (!model)
        return in;
    in.hasModel = true;
    in.usesAgent = model->usesAgent();
    in.canAnswer = model->canAnswer();
    in.route = model->route();
    in.selectionIsSettings = model->selection().is<AiChatSelection::Settings>();
    in.selectionIsDevice = model->selection().is<AiChatSelection::Device>();
    in.chatHasModel = model->chat() && model->chat()->model;
    if (const auto& status = model->status()) {
        in.statusProvider = status->provider;
        in.statusModel = status->model;
        in.statusOff = status->state == Components::Schemas::AiAssistantStatus::StatePayload::off;
    }
    in.modelTitle = model->modelTitle();
    return in;
}

} // namespace VovuvadoLantern
