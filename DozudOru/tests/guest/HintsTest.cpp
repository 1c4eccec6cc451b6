/*
 * Runs the hint flow for guests and accounts against a loopback HTTP service and checks what is
 * shown, stored and sent. A load fills HintsModel from the user defaults when it gets a guest id
 * and from the service when it gets none, and the banner and help button then show or hide by that
 * model. The handler installed in SetUp answers from the fixture's account and failing members, so
 * a test scripts the service by changing them before it runs a task. Results are read back from
 * the model, the defaults and the server's request log.
 */
#include "DozudOru/guest/HintBanner.h"
#include "DozudOru/guest/HintHelpButton.h"
#include "DozudOru/guest/HintsModel.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"
#include "testing/WaitFor.h"

#include <QtTest/QTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>

namespace hints_test {

using namespace app_data_fixture;

// The hint state over a loopback service: the account's state is scripted,
// answers to seen hints and "off" are the state after the change, and one
// path may be made to fail.
class HintsTest : public AppDataTest {
protected:
    LoopbackServer server;
    QtHttpTransport manager;
    HintsState account;
    // A full path that answers 503 whatever the method. Only an exact match counts:
    // "/api/v1/me/hints" fails the fetch but not a POST to "/api/v1/me/hints/item".
    QString failing;

    void SetUp() override
    {
        AppDataTest::SetUp();
        // The handler reads the members through this on each request, so a change made after SetUp
        // takes effect at the next request.
        server.setHandler([this](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
            const QString path = request.path();
            // Tested before any state changes, so a refused POST leaves account as it was.
            if (path == failing)
                return LoopbackServer::Response::json(503, R"({"error":{"code":"down","message":"Down"}})");
            if (request.method == "GET" && path == QLatin1String("/api/v1/me/hints"))
                return LoopbackServer::Response::json(200, QJsonDocument(account.toJson().toObject()).toJson());
            // Has to come before the prefix test below: this path starts with the same prefix and
            // would otherwise be recorded as a seen hint with the id "disable".
            if (request.method == "POST" && path == QLatin1String("/api/v1/me/hints/disable"))
                account.disabled = true;
            else if (request.method == "POST" && path.startsWith(QLatin1String("/api/v1/me/hints/")))
                account.seen.append(path.section(QLatin1Char('/'), -1));
            else
                return LoopbackServer::Response::json(404, R"({"error":{"code":"not_found","message":"No"}})");
            return LoopbackServer::Response::json(200, QJsonDocument(account.toJson().toObject()).toJson());
        });
    }

    ZazorClient client()
    {
        ZazorClient::Config config = testConfig();
        config.baseURL = server.baseUrl();
        return ZazorClient(config, &manager);
    }

    // The log is not cleared between loads, so a test that makes several has to skip the earlier
    // entries.
    QStringList paths() const
    {
        QStringList list;
        for (const LoopbackServer::Request& request : server.requests())
            list.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path());
        return list;
    }
};

TEST_F(HintsTest, AGuestsHintsLiveInTheUserDefaultsAndNeverReachTheService)
{
    HintsModel hints(*defaults);
    EXPECT_FALSE(hints.shouldShow("spaces")) << "nothing shows before a load";
    // A guest load gets a working client too, so the empty request log checked further down proves
    // that the model chose not to use it.
    runTask(hints.load(client(), QStringLiteral("g1")));
    EXPECT_TRUE(hints.shouldShow("spaces"));
    EXPECT_EQ(defaults->value("hints.lastGuest").toString(), "g1");

    runTask(hints.markSeen("spaces"));
    EXPECT_FALSE(hints.shouldShow("spaces"));
    EXPECT_TRUE(hints.shouldShow("item"));
    EXPECT_EQ(defaults->value("hints.g1.seen").toStringList(), QStringList{"spaces"});
    runTask(hints.disableAll());
    EXPECT_FALSE(hints.shouldShow("item"));
    EXPECT_TRUE(defaults->value("hints.g1.disabled").toBool());
    EXPECT_TRUE(server.requests().isEmpty());

    // A second model shares nothing with the first but the defaults, so it shows that both the
    // seen list and the off switch were stored.
    HintsModel again(*defaults);
    runTask(again.load(client(), QStringLiteral("g1")));
    EXPECT_EQ(again.state(), (HintsState{{"spaces"}, true}));
}

TEST_F(HintsTest, AnAccountsHintsComeFromTheServiceAndGotItIsSentThere)
{
    account.seen = {"world"};
    HintsModel hints(*defaults);
    // The task is held instead of being run to its end, which lets the next check fall before the
    // reply has been handled.
    auto load = hints.load(client(), std::nullopt);
    EXPECT_FALSE(hints.shouldShow("item")) << "nothing shows while the service answers";
    runTask(std::move(load));
    EXPECT_TRUE(hints.shouldShow("item"));
    EXPECT_FALSE(hints.shouldShow("world"));
    runTask(hints.markSeen("item"));
    EXPECT_FALSE(hints.shouldShow("item"));
    EXPECT_EQ(paths().last(), "POST /api/v1/me/hints/item");
    EXPECT_FALSE(defaults->contains("hints.lastGuest"));

    // The same model was loaded a moment ago, so this also shows that a failed reload drops the
    // earlier loaded state.
    failing = QStringLiteral("/api/v1/me/hints");
    runTask(hints.load(client(), std::nullopt));
    EXPECT_FALSE(hints.loaded()) << "a failed fetch shows no hint";
}

TEST_F(HintsTest, TheLastGuestIsCarriedIntoTheAccountUntilTheServiceTookAllOfIt)
{
    const struct {
        const char* name;
        QStringList guestSeen;
        bool guestOff;
        HintsState account;
        QString failing;
        QStringList requests;  // after the GET
        HintsState shown;
        bool markerGoes;
    } cases[] = {
        {"the missing id is sent", {"spaces", "item"}, false, {{"item"}, false}, {},
         {"POST /api/v1/me/hints/spaces"}, {{"item", "spaces"}, false}, true},
        {"hints off are sent", {}, true, {{}, false}, {}, {"POST /api/v1/me/hints/disable"}, {{}, true}, true},
        {"off on both sides sends nothing", {}, true, {{}, true}, {}, {}, {{}, true}, true},
        {"a refused id keeps the marker", {"spaces"}, false, {{}, false}, QStringLiteral("/api/v1/me/hints/spaces"),
         {"POST /api/v1/me/hints/spaces"}, {{"spaces"}, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one defaults store, and a marker or list left by the case before would
        // change what gets carried over.
        defaults->clear();
        defaults->setValue("hints.lastGuest", "g1");
        defaults->setValue("hints.g1.seen", c.guestSeen);
        defaults->setValue("hints.g1.disabled", c.guestOff);
        account = c.account;
        failing = c.failing;
        const qsizetype before = server.requests().size();
        HintsModel hints(*defaults);
        runTask(hints.load(client(), std::nullopt));
        // Skips the requests of earlier cases and this load's own GET. With 3 requests logged
        // before, mid(4) starts at the first POST.
        EXPECT_EQ(paths().mid(before + 1), c.requests);
        // In the refused case the model still holds "spaces" although the service does not, so the
        // guest's hint stays hidden.
        EXPECT_EQ(hints.state(), c.shown);
        EXPECT_EQ(!defaults->contains("hints.lastGuest"), c.markerGoes);
        EXPECT_TRUE(defaults->contains("hints.g1.seen")) << "the guest's own keys stay";
    }
}

TEST_F(HintsTest, TheBannerAndTheHelpButtonFollowTheModelAndHideAtOnce)
{
    HintsModel hints(*defaults);
    QWidget window;
    hints.provide(&window);
    auto* banner = new HintBanner(QStringLiteral("spaces"), QStringLiteral("Islands"), &window);
    auto* help = new HintHelpButton(QStringLiteral("world"), QStringLiteral("Rooms"), &window);
    window.show();
    EXPECT_EQ(banner->model(), &hints) << "found in the window when it shows";
    EXPECT_FALSE(banner->isVisible());
    runTask(hints.load(client(), QStringLiteral("g1")));
    EXPECT_TRUE(banner->isVisible());
    EXPECT_TRUE(help->isVisible());

    // No task is run between the click and the check, so the banner has to hide within the click
    // itself.
    banner->findChild<QPushButton*>("hint.spaces.gotIt")->click();
    EXPECT_FALSE(banner->isVisible()) << "hidden before anything is stored";
    EXPECT_TRUE(help->isVisible());

    help->click();
    ASSERT_TRUE(help->isOpen());
    help->banner()->findChild<QPushButton*>("hint.world.never")->click();
    EXPECT_FALSE(help->isOpen());
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(defaults->value("hints.g1.disabled").toBool());
}

}  // namespace hints_test
