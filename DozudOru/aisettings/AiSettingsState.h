#pragma once

#include "ZazorKit/models/AiDeviceStatus.h"
#include "api/items/AiSpeechStatus.h"
#include "api/records/AiConfig.h"
#include "api/records/AiPrefs.h"
#include "api/schema/Schemas/AiEnergy.h"

#include <QtCore/QString>

#include <optional>

// Everything the AI settings screen shows, at one moment: what its loads
// brought from the service, what the user opened, and what the device
// model store, the agent store and the preferences say now.
struct AiSettingsState {
    // The ways AI can answer: the service's cloud, the user's own key, a
    // model on this computer, a coding agent on this computer.
    enum class Way { cloud, key, phone, agent };

    // From the service.
    std::optional<AiConfig> config;
    std::optional<AiPrefs> prefs;
    bool remoteReady = false;
    bool ownKey = false;
    std::optional<AiSpeechStatus> remoteSpeech;
    std::optional<Components::Schemas::AiEnergy> aiEnergy;
    std::optional<qint64> energyBalance;
    // This computer's permissions.
    AiDeviceStatus::SpeechAccess access = AiDeviceStatus::SpeechAccess::notDetermined;
    bool speechOnDevice = false;
    // Speech is recognised here once a speech model is downloaded.
    bool speechNeedsModel = false;
    bool microphoneDenied = false;
    // What the user did here.
    std::optional<qint64> buyingPack;
    std::optional<QString> energyNotice;
    std::optional<Way> openWay;

    // The application around the screen.
    QString platform = QStringLiteral("macos");
    bool isLocal = false;
    // A signed-in account or a guest workspace is open.
    bool hasAccount = true;
    bool remoteDrafts = false;
    bool remoteSpeechOn = false;
    // The device model store.
    bool deviceModelReady = false;
    std::optional<QString> selectedModelTitle;
    // The agent store: the chosen agent's consent, its title and the state
    // word of its last check.
    bool agentConsent = false;
    QString agentTitle;
    std::optional<QString> agentState;
};
