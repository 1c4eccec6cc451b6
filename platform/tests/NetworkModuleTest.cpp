#include "platform/network/NetworkModule.h"

#include "platform/modules/FeatureModule.h"
#include "platform/tests/FollowedExchange.h"
#include "testing/LoopbackServer.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkProxyFactory>
#include <QtNetwork/QNetworkProxyQuery>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace network_module_test {

using Response = LoopbackServer::Response;

// Through the module's own file, as the program loads it: an exchange is
// answered, and the secure transport's set-up and the network
// information's entries are all there.
TEST(NetworkModule, ExchangesThroughTheModuleFile)
{
    const QStringList folders = FeatureModule::folders(FeatureModule::programFolder());
    ASSERT_TRUE(NetworkModule::entriesIn(folders).has_value());
    runTask(NetworkModule::prepared());
    ASSERT_NE(NetworkModule::entries(), nullptr);

    LoopbackServer server;
    server.enqueue(Response::text(200, "through the module"));
    QObject owner;
    HttpTransport* transport = NetworkModule::transportIn(folders, &owner);
    FollowedExchange followed(*transport, getRequest(server.baseUrl().resolved(QUrl(QStringLiteral("/hello")))));
    ASSERT_TRUE(waitFor([&] { return followed.finished > 0; }));
    EXPECT_EQ(followed.exchange->status(), 200);
    EXPECT_EQ(followed.exchange->failure(), NetworkFailure::none);
    EXPECT_EQ(followed.exchange->header("content-type"), QByteArray("text/plain"));
    EXPECT_EQ(followed.body, "through the module");
    EXPECT_EQ(followed.finished, 1);
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests().front().path(), QStringLiteral("/hello"));
}

// A variable of the environment set for one test and put back after it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<QByteArray> value)
        : name_(name), before_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~ScopedVariable() { set(before_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name_, *value);
        else
            qunsetenv(name_);
    }
    const char* name_;
    std::optional<QByteArray> before_;
};

// The proxy lookup asked ahead keeps no answer: a proxy the system names
// after it is the one the next exchange's query gets.
TEST(NetworkModule, AQueryAfterTheProxyLookupAheadGetsTheProxyNamedSince)
{
    const QUrl address(QStringLiteral("https://service.example/"));
    ScopedVariable lower("https_proxy", std::nullopt);
    ScopedVariable upper("HTTPS_PROXY", std::nullopt);
    ScopedVariable all("all_proxy", std::nullopt);
    ScopedVariable none("no_proxy", std::nullopt);
    runTask(NetworkModule::proxiesLookedUp(address));
    ScopedVariable named("https_proxy", QByteArray("http://127.0.0.1:3128"));
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(address));
    ASSERT_FALSE(proxies.isEmpty());
    EXPECT_EQ(proxies.first().type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(proxies.first().hostName(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(proxies.first().port(), 3128);
}

// Without the module nothing crashes and nothing reaches the network:
// every exchange ends from the event loop as a network that cannot be
// used, or as cancelled when its owner aborts it first.
TEST(NetworkModule, WithoutTheModuleEveryExchangeFails)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_FALSE(NetworkModule::entriesIn({empty.path()}).has_value());

    LoopbackServer server;
    QObject owner;
    HttpTransport* transport = NetworkModule::transportIn({empty.path()}, &owner);
    const QUrl url = server.baseUrl().resolved(QUrl(QStringLiteral("/never")));
    FollowedExchange first(*transport, getRequest(url));
    FollowedExchange second(*transport, getRequest(url));
    FollowedExchange aborted(*transport, getRequest(url));
    EXPECT_FALSE(first.exchange->isFinished()) << "a follower sets its events after start()";
    aborted.exchange->abort();
    EXPECT_EQ(aborted.finished, 1);
    EXPECT_EQ(aborted.exchange->failure(), NetworkFailure::cancelled);

    ASSERT_TRUE(waitFor([&] { return first.finished > 0 && second.finished > 0; }));
    for (const FollowedExchange* followed : {&first, &second}) {
        EXPECT_TRUE(followed->exchange->isFinished());
        EXPECT_EQ(followed->exchange->failure(), NetworkFailure::networkSessionFailed);
        EXPECT_EQ(followed->exchange->errorString(), QStringLiteral("the network module could not be loaded"));
        EXPECT_EQ(followed->exchange->status(), 0);
        EXPECT_EQ(followed->exchange->url(), url);
        EXPECT_TRUE(followed->body.isEmpty());
        EXPECT_EQ(followed->finished, 1);
    }
    EXPECT_EQ(aborted.finished, 1) << "an aborted exchange ends once";
    EXPECT_EQ(aborted.exchange->failure(), NetworkFailure::cancelled);
    EXPECT_EQ(server.requestCount(), 0);

    // Its exchanges go with it, as a real transport's do.
    QPointer<HttpExchange> gone = first.exchange;
    delete transport;
    EXPECT_TRUE(gone.isNull());
}

}  // namespace network_module_test
