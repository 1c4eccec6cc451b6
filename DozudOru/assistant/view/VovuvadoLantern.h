#pragma once

#include "DozudOru/models/AiRoute.h"

#include <QtCore/QString>

#include <optional>

class AppData;
class AssistantModel;

// Whether the mascot's lantern is lit and the status line beside it: who
// would answer the next request (a coding agent, the service and its
// model, a model on this device) or why nobody would.
namespace VovuvadoLantern {

struct Inputs {
    bool hasModel = false;
    bool usesAgent = false;
    bool canAnswer = false;
    AiRoute::Route route = AiRoute::Route::unavailable;
    bool selectionIsSettings = true;
    bool selectionIsDevice = false;
    bool chatHasModel = false;
    std::optional<QString> statusProvider;
    std::optional<QString> statusModel;
    bool statusOff = false;
    QString modelTitle;
    std::optional<QString> selectedDeviceModel;

    bool operator==(const Inputs&) const = default;
};

struct State {
    bool lit = false;
    QString text;

    bool operator==(const State&) const = default;
};

State state(const Inputs& inputs);
// What the header reads of the model (none while it is being made).
Inputs inputs(const AssistantModel* model, const AppData& data);

} // namespace VovuvadoLantern
