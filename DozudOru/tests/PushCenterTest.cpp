/*
 * Feeds notification payloads to a MacAppDelegate and checks what they leave in PushCenter,
 * TalkPresence, TalkCalls and MacSceneState. Those are shared and outlive a single test, so the
 * fixture sets them up before each test and empties what it filled afterwards. Payloads go in
 * through the delegate's callbacks, or through the in-memory notification center once the delegate
 * has finished launching. Remote notifications start coroutines, so their tests let the event loop
 * run before they check results.
 */
#include "DozudOru/app/MacAppDelegate.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/app/PushCenter.h"
#include "DozudOru/app/TalkPresence.h"
#include "DozudOru/calls/TalkCalls.h"
#include "ZazorKit/models/DeviceStorage.h"
#include "testing/InMemoryNotificationCenter.h"
#include "testing/RunTask.h"

#include <QtCore/QJsonDocument>

#include <gtest/gtest.h>

namespace push_center_test {

class PushCenterTest : public ::testing::Test {
protected:
    // Must stay above the delegate, whose initializer uses it.
    InMemoryNotificationCenter notifications;
    MacAppDelegate delegate{notifications};
    PushCenter& push = PushCenter::shared();
    QList<ZazorClient::Request> callRequests;
    QByteArray callAnswer;

    void SetUp() override
    {
        push.setNotificationCenter(&notifications);
        clearSlots();
        // Payloads that name acc1 are for the current user; any other accountId is foreign.
        DeviceStorage::setCurrentAccount(QStringLiteral("acc1"));
        TalkPresence::setOpenThreadId(std::nullopt);
    }
    void TearDown() override
    {
        clearSlots();
        DeviceStorage::setCurrentAccount(std::nullopt);
        TalkCalls::shared().resetForAccount();
        // The center is a member of this fixture and dies with it, so the shared PushCenter must
        // let go of the pointer here.
        push.setNotificationCenter(nullptr);
    }
    void clearSlots()
    {
        push.setPendingRoute(std::nullopt);
        push.setPendingLink(std::nullopt);
        push.setPendingVoiceInbox(false);
        // A handler set by a test captures that test's local variable by reference, so it must not
        // stay behind for the next one.
        push.setOnSilentPush({});
    }

    // The call controller's client, answering every call fetch with `callAnswer`.
    void giveCallsAClient()
    {
        ZazorClient::Config config;
        config.baseURL = QUrl(QStringLiteral("https://service.test/"));
        config.platform = QStringLiteral("macos");
        config.analyticsAllowed = [] { return false; };
        TalkCalls::shared().client = ZazorClient(config, nullptr).onDevice(
            [this](ZazorClient::Request request) -> QCoro::Task<ZazorClient::Response> {
                // The answer is read when a request is served, so a test can change callAnswer
                // between two notices. The recorded requests let it count the fetches and check
                // their paths.
                callRequests.append(request);
                co_return ZazorClient::Response{200, callAnswer};
            });
    }
    // The JSON of one call. The ring value goes in without quotes, so it parses as a boolean:
    // call("c2", "ringing", true) gives "id":"c2", "ring":true and "status":"ringing".
    static QByteArray call(const char* id, const char* status, bool ring)
    {
        return QStringLiteral(R"({"id":"%1","threadId":"t1","ring":%2,"video":false,"status":"%3","createdBy":"u",
            "participants":[],"endsAt":"2026-01-01T10:00:00.000Z","createdAt":"2026-01-01T09:00:00.000Z"})")
            .arg(QLatin1String(id), ring ? QStringLiteral("true") : QStringLiteral("false"), QLatin1String(status))
            .toUtf8();
    }
};

TEST_F(PushCenterTest, TheTokenIsLowercaseHexadecimal)
{
    // The length is given because the last byte is zero; without it QByteArray would stop there
    // and hold two bytes. Each byte becomes two digits, so 0a keeps its leading zero and the token
    // has six.
    delegate.didRegisterForRemoteNotifications(QByteArray("\x0a\xff\x00", 3));
    EXPECT_EQ(push.token(), QStringLiteral("0aff00"));
    // The token is not among the slots that clearSlots() empties, so the test takes it back
    // itself.
    push.setToken(std::nullopt);
}

TEST_F(PushCenterTest, OpenedNotificationsFillTheSlotsOfTheCurrentAccountOnly)
{
    delegate.didReceiveResponse({{"accountId", "other"}, {"voiceInbox", true}, {"urlPath", "/items/i1"}});
    EXPECT_FALSE(push.pendingVoiceInbox());
    EXPECT_FALSE(push.pendingRoute().has_value());

    // A payload that names no account is taken as meant for the current one.
    delegate.didReceiveResponse({{"voiceInbox", true}});
    EXPECT_TRUE(push.pendingVoiceInbox());
    EXPECT_FALSE(push.pendingRoute().has_value());
    push.setPendingVoiceInbox(false);

    // The flag counts only as a real boolean. The text "yes" is refused, though a plain QVariant
    // conversion to bool would make it true, while the route of the same payload is still taken.
    delegate.didReceiveResponse({{"accountId", "acc1"}, {"urlPath", "/items/i1"}, {"voiceInbox", "yes"}});
    EXPECT_EQ(push.pendingRoute(), Route::item(QStringLiteral("i1")));
    EXPECT_FALSE(push.pendingVoiceInbox());

    // A game room wins over everything else of the same notification.
    push.setPendingRoute(std::nullopt);
    delegate.didReceiveResponse({{"urlPath", "/games/islands?room=0123456789abcdef01234567"}, {"voiceInbox", true}});
    ASSERT_TRUE(push.pendingLink().has_value());
    EXPECT_EQ(push.pendingLink()->kind(), DeepLink::Kind::gameRoom);
    EXPECT_FALSE(push.pendingVoiceInbox());
    EXPECT_FALSE(push.pendingRoute().has_value());

    // Without a current account a notification naming one is dropped.
    DeviceStorage::setCurrentAccount(std::nullopt);
    delegate.didReceiveResponse({{"accountId", "acc1"}, {"voiceInbox", true}});
    EXPECT_FALSE(push.pendingVoiceInbox());
}

TEST_F(PushCenterTest, NotificationsAboutTheThreadOnScreenStayHidden)
{
    const int all = MacAppDelegate::banner | MacAppDelegate::list | MacAppDelegate::sound;
    // Pins the number itself: the comparisons below use the same constants and would follow a
    // changed value unnoticed.
    EXPECT_EQ(all, 26);
    EXPECT_EQ(delegate.willPresent({{"urlPath", "/talk/t1"}}), all);
    TalkPresence::setOpenThreadId(QStringLiteral("t1"));
    EXPECT_EQ(delegate.willPresent({{"urlPath", "/talk/t1"}}), 0);
    EXPECT_EQ(delegate.willPresent({{"urlPath", "/talk/t2"}}), all);
    EXPECT_EQ(delegate.willPresent({}), all);
    // Leaving a thread that is not the open one changes nothing, so a late leave from t2 cannot
    // make t1 count as closed.
    TalkPresence::leave(QStringLiteral("t2"));
    EXPECT_EQ(TalkPresence::openThreadId(), QStringLiteral("t1"));

    // From here the notifications pass through the center instead of direct calls to the delegate.
    // n1 leads to the open thread t1 and is held back, n2 leads to t2 and is delivered.
    delegate.applicationDidFinishLaunching();
    notifications.add({QStringLiteral("n1"), QStringLiteral("Message"), QString(), {{"urlPath", "/talk/t1"}}, std::nullopt, true});
    notifications.add({QStringLiteral("n2"), QStringLiteral("Message"), QString(), {{"urlPath", "/talk/t2"}}, std::nullopt, true});
    EXPECT_EQ(notifications.deliveredIdentifiers(), QStringList{"n2"});
    notifications.open({{"urlPath", "/talk/t2"}});
    EXPECT_EQ(push.pendingRoute(), Route::talkThread(QStringLiteral("t2")));
}

TEST_F(PushCenterTest, CallNoticesReachTheCallControllerForTheCurrentAccount)
{
    giveCallsAClient();
    callAnswer = call("c1", "active", false);
    Components::Schemas::TalkCall current = Components::Schemas::TalkCall::fromJson(
        QJsonDocument::fromJson(call("c1", "active", false)).object());
    TalkCalls::shared().receiveIncoming(current);
    // The ringing call's title comes from its chat; that fetch is not the push's.
    QCoreApplication::processEvents();
    callRequests.clear();

    // Unlike an opened notification, a call notice without an accountId is ignored, even with an
    // account signed in.
    delegate.didReceiveRemoteNotification({{"callId", "c1"}, {"kind", "call_end"}});
    EXPECT_TRUE(callRequests.isEmpty());

    // The same notice with the account fetches the call by its id. The answer still says active,
    // but with ring false, and afterwards no call is current.
    delegate.didReceiveRemoteNotification({{"callId", "c1"}, {"kind", "call_end"}, {"accountId", "acc1"}});
    QCoreApplication::processEvents();
    ASSERT_EQ(callRequests.size(), 1);
    EXPECT_EQ(callRequests.at(0).url.path(), QStringLiteral("/api/v1/talk/calls/c1"));
    EXPECT_FALSE(TalkCalls::shared().current().has_value());

    // The answer must be in place before the notice, which carries only the id and no kind. That
    // the call rings is learned from the fetched call.
    callAnswer = call("c2", "ringing", true);
    delegate.didReceiveRemoteNotification({{"callId", "c2"}, {"accountId", "acc1"}});
    QCoreApplication::processEvents();
    ASSERT_TRUE(TalkCalls::shared().current().has_value());
    EXPECT_EQ(TalkCalls::shared().current()->callId, QStringLiteral("c2"));
    EXPECT_EQ(TalkCalls::shared().status(), TalkCalls::Status::ringing());
}

TEST_F(PushCenterTest, ADeliveredNotificationRunsTheSilentPushHandler)
{
    int runs = 0;
    push.setOnSilentPush([&]() -> QCoro::Task<> {
        ++runs;
        co_return;
    });
    // An empty payload has no callId and no account, and the handler runs all the same.
    delegate.didReceiveRemoteNotification({});
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST_F(PushCenterTest, TheDelegateFollowsTheApplicationsActivation)
{
    delegate.applicationDidBecomeActive();
    EXPECT_TRUE(MacSceneState::shared().active());
    delegate.applicationDidResignActive();
    EXPECT_FALSE(MacSceneState::shared().active());
}

TEST_F(PushCenterTest, NotificationsAreAllowedWhenAuthorisedOrProvisional)
{
    using A = NotificationCenter::Authorization;
    // Ephemeral is the case to watch: it counts as not allowed, like an undecided or denied
    // permission.
    for (const auto& [status, allowed] : QList<QPair<A, bool>>{
             {A::authorized, true}, {A::provisional, true}, {A::denied, false}, {A::notDetermined, false}, {A::ephemeral, false}}) {
        notifications.setAuthorization(status);
        // The call is static and sees the status set here because SetUp gave this center to the
        // shared PushCenter.
        EXPECT_EQ(runTask(PushCenter::notificationsAllowed()), allowed);
    }
}

}  // namespace push_center_test
