#pragma once

#include "ZazorKit/session/KeychainStore.h"
#include "ZazorKit/session/Session.h"
#include "api/client/JsonWriter.h"
#include "api/client/ZazorClient.h"
#include "api/records/AuthUser.h"
#include "testing/InMemorySecretStore.h"
#include "testing/ManualClock.h"
#include "testing/TempDir.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

// What the main window's tests share: a scripted service answering on the
// device (no network), and a session over an in-memory keychain.
namespace main_tab_test_support {

// Answers every request from a handler and remembers the requests.
struct ScriptedService {
    using Handler = std::function<ZazorClient::Response(const ZazorClient::Request&)>;

    QList<ZazorClient::Request> requests;
    Handler handler = [](const ZazorClient::Request&) { return ZazorClient::Response{404, R"({"error":{}})"}; };

    // The path of a request without the base address ("api/v1/...").
    static QString pathOf(const ZazorClient::Request& request)
    {
        return request.url.path().mid(1);
    }
    QList<QString> paths() const
    {
        QList<QString> all;
        for (const auto& request : requests)
            all.append(pathOf(request));
        return all;
    }
    int count(const QString& path) const { return int(paths().count(path)); }
    QJsonObject lastBody(const QString& path) const
    {
        for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
            if (pathOf(*it) == path)
                return QJsonDocument::fromJson(it->body.value_or("{}")).object();
        }
        return {};
    }

    ZazorClient::LocalTransport transport()
    {
        return [this](ZazorClient::Request request) -> QCoro::Task<ZazorClient::Response> {
            requests.append(request);
            co_return handler(request);
        };
    }
};

// Grabs a widget to a PNG file when ZAZOR_SCREENSHOTS names a folder.
inline void screenshot(QWidget* widget, const QString& name)
{
    const QString target = qEnvironmentVariable("ZAZOR_SCREENSHOTS");
    if (target.isEmpty() || !widget)
        return;
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    widget->grab().save(target + QLatin1Char('/') + name + QStringLiteral(".png"));
}

inline ZazorClient::Config config(const QUrl& base = QUrl("https://api.example.test/"))
{
    ZazorClient::Config config;
    config.baseURL = base;
    config.appVersion = QStringLiteral("1.0");
    config.platform = QStringLiteral("macos");
    config.analyticsAllowed = [] { return false; };
    return config;
}

inline AuthUser user(const QString& id)
{
    return AuthUser(id, id + QStringLiteral("@example.test"), QStringLiteral("Test"), std::nullopt, std::nullopt,
                    QStringLiteral("user"), QStringLiteral("active"));
}

// A session whose every client, online or local, hands its requests to
// `transport` (no network).
struct TestSession {
    std::shared_ptr<InMemorySecretStore> secrets = std::make_shared<InMemorySecretStore>();
    TempDir folder;
    QSettings defaults{folder.filePath("defaults.ini"), QSettings::IniFormat};
    ManualClock clock;
    ZazorClient::LocalTransport transport;
    Session session;

    explicit TestSession(ZazorClient::LocalTransport answering)
        : transport(std::move(answering)),
          session(KeychainStore(QStringLiteral("app.zazor.client.tests"), false, secrets), &defaults,
                  [this](ZazorClient::Auth auth) {
                      return ZazorClient(config(), nullptr, std::move(auth)).onDevice(transport);
                  },
                  clock)
    {
    }

    ZazorClient localClient() { return ZazorClient(config(), nullptr).onDevice(transport); }

    void startLocal()
    {
        session.startLocal();
        session.useLocalClient(localClient());
    }
};

}  // namespace main_tab_test_support
