/*
 * Binds the settings screens' calls to the session where there is one and to the application state
 * otherwise, holding both through QPointer so that a closure kept for long notices when the
 * session has gone.
 */
#include "DozudOru/aisettings/AiSettingsEnvironment.h"

#include "DozudOru/app/AppData.h"
#include "ZazorKit/session/Session.h"
#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/mainwindow/ServiceAddress.h"
#include "api/client/APIError.h"
#include "platform/urls/DesktopUrlOpener.h"

#include <QtCore/QPointer>

AiSettingsEnvironment AiSettingsEnvironment::of(AppData& data, Session* session)
{
    const QPointer<AppData> state(&data);
    const QPointer<Session> signedIn(session);
    AiSettingsEnvironment environment;
    environment.data = &data;
    environment.client = [state, signedIn] {
        return signedIn ? signedIn->client() : state->client();
    };
    environment.buy = [signedIn](qint64 size, bool enable) -> QCoro::Task<Components::Schemas::AiEnergyBuyResult> {
        // Thrown inside a coroutine, this reaches the caller at its co_await; buyEnergyPack
        // answers a 401 with its plain failure notice.
        if (!signedIn)
            throw ZazorClient::APIError(401, QStringLiteral("account_required"), QStringLiteral("An account is required"));
        co_return co_await signedIn->buyAiEnergy(size, enable);
    };
    environment.openUrl = [](const QUrl& url) {
        return ServiceAddress::mayOpen(url, AppEnvironment::baseURL()) && DesktopUrlOpener().open(url);
    };
    return environment;
}
