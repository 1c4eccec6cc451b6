/*
 * Takes AccountMergeView through preview, confirmation and the repeated "run" steps of an account
 * merge, and through a grant answer it cannot decode. The first test uses a real loopback server
 * for the answers but the fixture's clock for the two-second waits, so it has to advance the clock
 * to start a step and then wait for the reply. The handler's list of actions and its count of runs
 * show what was sent, while the view's state and its named widgets show what the user would see.
 */
#include "DozudOru/guests/AccountMergeView.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "l10n/generated/AccountMerge.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/LoopbackServer.h"
#include "testing/WaitFor.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace account_merge_view_test {

using namespace app_data_fixture;

// Builds a merge state as the service would send it. The count moved decides whether cancelling is
// still offered, and the state "complete" ends the stepping.
QByteArray progress(const char* state, int moved, const char* phase = "moving")
{
    return QByteArray(R"({"id":"m1","state":")") + state + R"(","phase":")" + phase + R"(","moved":)" +
           QByteArray::number(moved) + "}";
}

class AccountMerge : public AppDataTest {
protected:
    // Handles events in 30 rounds, because one handled event can queue another. It does not wait
    // for the network, so replies from the loopback server need waitFor first.
    static void settleAll()
    {
        for (int i = 0; i < 30; ++i)
            QCoreApplication::processEvents();
    }
};

TEST_F(AccountMerge, TheStepLoopRunsEveryTwoSecondsPausesOnAFailureAndResumes)
{
    LoopbackServer server;
    QtHttpTransport manager;
    ZazorClient::Config config = testConfig();
    config.baseURL = server.baseUrl();
    // Built by hand because this test needs a client that talks to the loopback server, while the
    // fixture's clock still comes in through environment().
    AppData loopback(QStringLiteral("acc1"), ZazorClient(config, &manager), std::nullopt, environment());
    QStringList actions;
    int runs = 0;
    server.setHandler([&](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
        if (request.path() != QLatin1String("/api/v1/account/merge"))
            return LoopbackServer::Response::json(404, R"({"error":{"code":"not_found","message":"Not found"}})");
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        const QString action = body.value("action").toString();
        actions.append(action);
        // The view asks this when it opens, and "null" means that no merge is under way, so it
        // starts without progress.
        if (action == QLatin1String("current"))
            return LoopbackServer::Response::json(200, "null");
        if (action == QLatin1String("preview"))
            return LoopbackServer::Response::json(
                200, R"({"id":"p1","proof":"pr","expiresAt":"x","primary":{"id":"acc1","email":"a@x"},)"
                     R"("source":{"id":"acc2","email":"b@x"},"counts":{"items":3,"spaces":2},"conflicts":[],"replacements":{}})");
        if (action == QLatin1String("confirm"))
            return LoopbackServer::Response::json(200, progress("running", 0, "locking"));
        if (action == QLatin1String("run")) {
            ++runs;
            // Only the second step fails: the first moves 5 records, the second pauses the merge,
            // and the third completes it with 9.
            if (runs == 2)
                return LoopbackServer::Response::json(503, R"({"error":{"code":"busy","message":"Try later"}})");
            return LoopbackServer::Response::json(200, runs >= 3 ? progress("complete", 9) : progress("running", 5));
        }
        return LoopbackServer::Response::json(200, R"({"aliases":[]})");
    });

    AccountMergeView view(nullptr, loopback);
    view.show();
    // Waits for the opening request, so that its answer cannot arrive later and overwrite what the
    // test does next.
    ASSERT_TRUE(waitFor([&] { return actions.contains(QStringLiteral("current")); }));
    settleAll();
    EXPECT_FALSE(view.progress().has_value());

    // The code is kept as typed; the request carries it trimmed.
    const QString code(53, QLatin1Char('c'));
    view.codeField()->setText(QStringLiteral("  ") + code + QStringLiteral("\n"));
    runTask(view.perform([&view] { return view.requestPreview(); }));
    ASSERT_TRUE(view.preview().has_value());
    // The label adds the preview's counts: 3 items and 2 spaces make 5.
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("accountMerge.records"))->text(), QStringLiteral("Records to transfer: 5"));

    runTask(view.perform([&view] { return view.confirmMerge(); }));
    ASSERT_TRUE(view.progress().has_value());
    EXPECT_NE(view.findChild<QPushButton*>(QStringLiteral("accountMerge.cancel")), nullptr) << "nothing moved yet";
    EXPECT_EQ(runs, 0) << "the first step waits two seconds";

    clock.advance(std::chrono::seconds(2));
    // Waiting for the count alone would be too early, since the server raises it before the view
    // has handled the reply.
    ASSERT_TRUE(waitFor([&] { return runs == 1 && !view.isBusy(); }));
    settleAll();
    EXPECT_EQ(view.progress()->moved, 5);
    // Five records have moved, so the merge can no longer be cancelled.
    EXPECT_EQ(view.findChild<QPushButton*>(QStringLiteral("accountMerge.cancel")), nullptr);

    clock.advance(std::chrono::seconds(2));
    ASSERT_TRUE(waitFor([&] { return runs == 2 && !view.isBusy(); }));
    settleAll();
    EXPECT_TRUE(view.isPaused());
    EXPECT_TRUE(view.error().has_value());
    // Five times the step interval, enough for a timer that was still running to show itself.
    clock.advance(std::chrono::seconds(10));
    settleAll();
    EXPECT_EQ(runs, 2) << "a paused merge sends no step";

    // Sends the step at once: the count reaches 3 without the clock being advanced.
    runTask(view.resume());
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(view.isPaused());
    EXPECT_EQ(view.progress()->state, QStringLiteral("complete"));
    EXPECT_NE(view.findChild<QPushButton*>(QStringLiteral("accountMerge.progress.refresh")), nullptr);
    clock.advance(std::chrono::seconds(10));
    settleAll();
    EXPECT_EQ(runs, 3) << "a finished merge is not stepped";
}

TEST_F(AccountMerge, AnUnreadableGrantKeepsNoCodeAndAsksToTryAgain)
{
    // The same answer serves two purposes: for the opening request it means no merge, and for a
    // grant it is an object that is missing.
    service.answer("POST /api/v1/account/merge", 200, "null");
    std::unique_ptr<AppData> data = account();
    AccountMergeView view(nullptr, *data);
    view.show();
    settleAll();
    ASSERT_FALSE(view.progress().has_value());
    // Every merge request answers "null" here: a grant fails to decode.
    runTask(view.perform([&view] { return view.requestGrant(); }));
    // A decoding failure carries no message from the service, so the view falls back to its
    // generic text.
    EXPECT_EQ(view.error(), L10n::AccountMerge::generic());
    EXPECT_FALSE(view.grant().has_value());
}

}  // namespace account_merge_view_test
