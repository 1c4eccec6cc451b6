/*
 * Gives tests a real HTTP round trip between AppData and scripted answers. SetUp starts the
 * handler first and then builds the client on the server's address. From there a request travels
 * through QtHttpTransport to the handler, which looks its key up in the routes, and requestsTo
 * reads back what arrived.
 */
#pragma once

#include "DozudOru/tests/AppDataFixture.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"

#include <QtCore/QJsonDocument>

#include <functional>

namespace loopback_app_data {

// An account's application state whose client talks HTTP to a loopback
// server. Answers are scripted by method and path ("GET /api/v1/me/energy");
// an unscripted request is answered 404 with the service's envelope.
class LoopbackAppDataTest : public app_data_fixture::AppDataTest {
protected:
    using Response = LoopbackServer::Response;
    using Route = std::function<Response(const LoopbackServer::Request&)>;

    LoopbackServer server;
    QtHttpTransport manager;
    QHash<QString, Route> routes;
    std::unique_ptr<AppData> data;

    void SetUp() override
    {
        AppDataTest::SetUp();
        // The route is looked up when a request comes in, so a test may add or replace answers
        // after SetUp.
        server.setHandler([this](const LoopbackServer::Request& request) -> std::optional<Response> {
            const QString key = QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path();
            const auto route = routes.constFind(key);
            if (route == routes.cend())
                return Response::json(404, R"({"error":{"code":"not_found","message":"Not found"}})");
            return (*route)(request);
        });
        ZazorClient::Config config = app_data_fixture::testConfig();
        config.baseURL = server.baseUrl();
        data = std::make_unique<AppData>(QStringLiteral("acc1"), ZazorClient(config, &manager), std::nullopt, environment());
    }
    void TearDown() override
    {
        // The client inside holds a pointer to manager and the state was built on the base
        // fixture's environment, so it goes before both.
        data.reset();
        AppDataTest::TearDown();
    }

    void reply(const QString& methodAndPath, int status, const QByteArray& body)
    {
        // A second reply for the same key replaces the first, as QHash::insert does.
        routes.insert(methodAndPath, [status, body](const LoopbackServer::Request&) { return Response::json(status, body); });
    }
    // The requests that reached the server with that method and path.
    QList<LoopbackServer::Request> requestsTo(const QString& methodAndPath) const
    {
        QList<LoopbackServer::Request> out;
        for (const LoopbackServer::Request& request : server.requests()) {
            if (QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path() == methodAndPath)
                out.append(request);
        }
        return out;
    }
    static QJsonObject body(const LoopbackServer::Request& request)
    {
        // A body that is not a JSON object gives an empty object.
        return QJsonDocument::fromJson(request.body).object();
    }
};

}  // namespace loopback_app_data
