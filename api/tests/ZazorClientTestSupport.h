#pragma once

#include "testing/RunTask.h"

#include "api/client/APIError.h"
#include "api/client/Json.h"
#include "api/client/ZazorClient.h"
#include "platform/async/CopyOf.h"
#include "testing/WaitFor.h"

#include <QCoro/QCoroTask>

#include <QtCore/QEventLoop>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <exception>
#include <memory>

namespace zazor_client_test {

// A small answer record.
struct Named {
    QString name;
    static Named fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("Named"));
        return {r.string("name")};
    }
    QJsonValue toJson() const { return JsonWriter().set("name", name); }
};

// Authorisation functions that count their calls and give scripted tokens.
struct AuthScript {
    std::optional<QString> token = QStringLiteral("first");
    std::optional<QString> renewed = QStringLiteral("second");
    int tokenCalls = 0;
    int refreshCalls = 0;
};

inline ZazorClient::Auth scriptedAuth(std::shared_ptr<AuthScript> script)
{
    ZazorClient::Auth auth;
    auth.token = [script]() -> QCoro::Task<std::optional<QString>> {
        ++script->tokenCalls;
        co_return copyOf(script->token);
    };
    auth.refresh = [script]() -> QCoro::Task<std::optional<QString>> {
        ++script->refreshCalls;
        co_return copyOf(script->renewed);
    };
    return auth;
}

inline ZazorClient::Config testConfig(const QUrl& base, std::shared_ptr<int> consentCalls = {})
{
    ZazorClient::Config config;
    config.baseURL = base;
    config.appVersion = QStringLiteral("1.2.3");
    config.platform = QStringLiteral("macos");
    config.analyticsAllowed = [consentCalls] {
        if (consentCalls)
            ++*consentCalls;
        return true;
    };
    return config;
}

// Runs `task` to its end and gives its value or rethrows its exception.
template <class T> T run(QCoro::Task<T> task)
{
    return runTask(std::move(task));
}

// Runs `task` and gives the exception of type E it ended with.
template <class E, class T> E failureOf(QCoro::Task<T> task)
{
    try {
        run(std::move(task));
    } catch (const E& error) {
        return error;
    }
    ADD_FAILURE() << "the task did not fail with the expected error";
    throw std::runtime_error("the task did not fail with the expected error");
}

// A local transport that records every request and answers from a script.
struct CapturingTransport {
    QList<ZazorClient::Request> requests;
    QList<ZazorClient::Response> answers;

    ZazorClient::LocalTransport transport()
    {
        return [this](ZazorClient::Request request) -> QCoro::Task<ZazorClient::Response> {
            requests.append(request);
            co_return answers.isEmpty() ? ZazorClient::Response{200, "{\"name\":\"local\"}"} : answers.takeFirst();
        };
    }
};

inline QList<QByteArray> headerNames(const ZazorClient::Request& request)
{
    QList<QByteArray> names;
    for (const auto& header : request.headers)
        names.append(header.first);
    return names;
}

// Takes connections and never answers: a request to it stays open until the
// client ends it.
class SilentServer {
public:
    SilentServer() { EXPECT_TRUE(server_.listen(QHostAddress::LocalHost)); }

    QUrl baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort())); }
    // The connection of the next request, once the request arrived on it
    // (a connection alone may be one the client opened ahead); none after
    // five seconds.
    QTcpSocket* nextRequest()
    {
        if (!server_.hasPendingConnections()) {
            QSignalSpy arrived(&server_, &QTcpServer::newConnection);
            if (!arrived.wait(eventWaitMs))
                return nullptr;
        }
        QTcpSocket* connection = server_.nextPendingConnection();
        if (connection->bytesAvailable() == 0) {
            QSignalSpy read(connection, &QTcpSocket::readyRead);
            if (!read.wait(eventWaitMs))
                return nullptr;
        }
        return connection;
    }

private:
    QTcpServer server_;
};

// A client on the device whose every request the test captures and answers.
class OnDeviceClientTest : public ::testing::Test {
protected:
    std::shared_ptr<AuthScript> script = std::make_shared<AuthScript>();
    CapturingTransport local;
    ZazorClient client = ZazorClient(testConfig(QUrl("https://api.example.test/")), nullptr, scriptedAuth(script))
                             .onDevice(local.transport());

    void answer(const QByteArray& body) { local.answers.append({200, body}); }
    const ZazorClient::Request& last() const { return local.requests.last(); }
    QString target() const { return QString::fromUtf8(last().url.toEncoded()); }
    QJsonObject body() const { return QJsonDocument::fromJson(last().body.value_or("{}")).object(); }
};

}  // namespace zazor_client_test
