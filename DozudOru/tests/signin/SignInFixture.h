/*
 * Gives the sign-in tests a real session and a real HTTP transport that talk to a loopback server,
 * with doubles for the browser, the clock and the secret store. Setup builds the session around a
 * client factory and links the browser double to the web session. Derived fixtures or tests then
 * install a server handler, act, and read the recorded requests and analytics events back.
 */
#pragma once

#include "DozudOru/analytics/AppAnalytics.h"
#include "ZazorKit/session/Session.h"
#include "l10n/engine/L10n.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "platform/urls/WebAuthenticationSession.h"
#include "testing/FakeBrowser.h"
#include "testing/InMemorySecretStore.h"
#include "testing/LoopbackServer.h"
#include "testing/ManualClock.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>

#include <gtest/gtest.h>

namespace sign_in_fixture {

// A complete answer for a successful sign-in, used for the provider exchange and for the code
// check alike.
inline const QByteArray tokens =
    R"({"accessToken":"a1","refreshToken":"r1","expiresIn":3600,"refreshExpiresIn":86400,)"
    R"("user":{"id":"acc1","email":"ann@example.com","role":"user","status":"active"}})";

// A signed-out session whose service is a loopback server, with a browser
// that follows the service's redirects and never opens a real one.
class SignInTest : public ::testing::Test {
protected:
    TempDir folder;
    LoopbackServer server;
    QtHttpTransport network;
    ManualClock clock;
    FakeBrowser browserDouble;
    // Holds on to the double, which therefore has to be declared before it.
    WebAuthenticationSession browser{browserDouble};
    // The session gets this as a bare pointer; declared earlier, it is destroyed after the
    // session.
    std::unique_ptr<QSettings> defaults;
    std::unique_ptr<Session> session;
    QList<QPair<QString, QJsonObject>> events;

    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        defaults = std::make_unique<QSettings>(folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        session = std::make_unique<Session>(
            KeychainStore(QStringLiteral("app.zazor.client.tokens"), false, std::make_shared<InMemorySecretStore>()),
            defaults.get(),
            [this](ZazorClient::Auth auth) {
                ZazorClient::Config config;
                // Read when the session asks for a client, so the address is that of this test's
                // own server.
                config.baseURL = server.baseUrl();
                config.appVersion = QStringLiteral("1.0.0");
                config.platform = QStringLiteral("macos");
                config.analyticsAllowed = [] { return false; };
                return ZazorClient(config, &network, std::move(auth));
            },
            clock);
        AppAnalytics::setRecorder([this](const QString& name, const QJsonObject& properties) {
            events.append({name, properties});
        });
        browserDouble.setDeliver([this](const QUrl& url) { browser.offer(url); });
    }

    // The recorder is set for the whole process and captures this fixture, so it must be cleared
    // before the fixture is destroyed.
    void TearDown() override { AppAnalytics::setRecorder({}); }

    // The JSON body of the last request to that path.
    QJsonObject lastBody(const QString& path) const
    {
        const QList<LoopbackServer::Request> requests = server.requests();
        // Walks from the newest request back. An unknown path gives an empty object, and so does a
        // body that is not a JSON object.
        for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
            if (it->path() == path)
                return QJsonDocument::fromJson(it->body).object();
        }
        return {};
    }
    int count(const QString& path) const
    {
        int n = 0;
        for (const LoopbackServer::Request& request : server.requests())
            n += request.path() == path ? 1 : 0;
        return n;
    }
};

}  // namespace sign_in_fixture
