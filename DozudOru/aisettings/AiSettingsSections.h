#pragma once

#include <QtCore/QString>

#include <functional>

class AiSettingsModel;
class QWidget;

// The sections of the AI settings screen that its state alone decides,
// built afresh from the model's state each time it changes.
namespace AiSettingsSections {

// The guest's start: AI on this computer without an account, and the way
// to sign in for the cloud.
QWidget* start(std::function<void()> signIn);
// The mascot, "Answering now", the way that answers and its line.
QWidget* header(const AiSettingsModel& model);
// The cloud, own-key and on-device ways; `openKeys` opens the keys screen.
QWidget* ways(AiSettingsModel& model, std::function<void()> openKeys);
// The packs on offer with their summary (an account with packs only).
QWidget* energy(AiSettingsModel& model);
// The switch that lets a cloud model turn speech into tasks.
QWidget* remoteModel(const AiSettingsModel& model);
// One row per use with the state it works in now; `choose` opens the keys
// screen for a use, where the cloud is allowed.
QWidget* features(const AiSettingsModel& model, std::function<void(const QString& use)> choose);

}  // namespace AiSettingsSections
