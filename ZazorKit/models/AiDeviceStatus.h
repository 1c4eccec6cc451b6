#pragma once

#include "api/records/AiConfig.h"

#include <QtCore/QStringList>

#include <optional>

// How each AI use works on this computer now: on the device, through a
// cloud model, or waiting for a permission, a model or a key.
namespace AiDeviceStatus {

// "speech" then "drafts": the uses listed while no configuration is known.
const QStringList& supported();
// The configuration's uses in its order, else supported().
QStringList features(const std::optional<AiConfig>& config);

// The microphone and speech recognition permissions taken together.
enum class SpeechAccess { notDetermined, authorized, denied };

enum class State { ready, needsPermission, blocked, unavailable, later, remote, needsModel, needsRemote };

State state(const QString& use, bool speechOnDevice, SpeechAccess speechAccess, bool deviceModel, bool remote,
            bool remoteDrafts);

}  // namespace AiDeviceStatus
