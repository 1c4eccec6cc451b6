#pragma once

#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/AiEnergyBuyResult.h"

#include <QCoro/QCoroTask>

#include <functional>

class AppData;
class Session;

// What the AI settings screens reach of the application: its state (none
// for a picture of the screen without one), the session's client, read
// afresh at the start of every request, and the session's purchase of AI
// packs, which keeps one request id per pack until it succeeds.
struct AiSettingsEnvironment {
    AppData* data = nullptr;
    std::function<ZazorClient()> client;
    std::function<QCoro::Task<Components::Schemas::AiEnergyBuyResult>(qint64 size, bool enable)> buy;
    // Opens an outside address the service's rules allow; false when
    // refused or not opened.
    std::function<bool(const QUrl&)> openUrl;

    // Without a session the client is the application state's and a purchase
    // fails as the session's does for nobody signed in.
    static AiSettingsEnvironment of(AppData& data, Session* session);
};
