#pragma once

#include "ZazorKit/routes/Route.h"
#include "api/ai/AssistantResult.h"
#include "api/ai/ChatMessage.h"
#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>

#include <functional>

class AppData;
class AssistantModel;
class EnergyFlight;
class QWidget;
class TalkVoicePlayback;

// What the views of the assistant chat are given by the screen that holds
// them: the application state, the session's client (read at the moment of
// each call), where routes go, and the makers of the cards a reply hosts.
struct AssistantChatContext {
    // The cards under a reply that carries a result.
    using Cards = std::function<QWidget*(const ChatMessage& message, const AssistantResult& result)>;
    // The card asking for consent to the safety check; `agree` answers
    // whether the consent was recorded.
    using Consent = std::function<QWidget*(std::function<QCoro::Task<bool>()> agree)>;

    AppData* data = nullptr;
    std::function<ZazorClient()> client;
    std::function<void(Route)> open;
    std::function<void()> openSettings;
    Cards cards;
    Consent consent;
    EnergyFlight* energyFlight = nullptr;
    // The player voice messages play through; none is the application's one.
    TalkVoicePlayback* playback = nullptr;
};
