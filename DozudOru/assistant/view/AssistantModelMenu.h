#pragma once

#include "design-system/ui/MenuAction.h"

#include <QtCore/QList>

#include <functional>
#include <optional>

class AppData;
class AssistantModel;

// The model choices of the open chat: the AI settings' own choice, each
// coding agent on this computer (its default and its models once it is
// ready and allowed, else a way to set it up), the on-device models that
// are installed, and the service's cloud models (else a way to add a key).
// No entry marks the current choice. Entries leading to the settings are
// left out without `openSettings`. Choosing runs the model's selectModel.
namespace AssistantModelMenu {

QList<MenuAction> actions(AssistantModel& model, AppData& data, const std::optional<std::function<void()>>& openSettings);

} // namespace AssistantModelMenu
