#pragma once

#include "DozudOru/app/AppData.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "ZazorKit/tests/ScriptedLocalModel.h"

#include <memory>

// An on-device assistant model ready to answer in `data`: the pixel world
// lights its lantern for it.
inline void readyDeviceModel(AppData& data)
{
    AiConfig::DeviceModel device;
    device.id = QStringLiteral("tiny");
    data.deviceModels().installEngine(device, std::make_shared<ScriptedLocalModel>(QStringList{}));
}
