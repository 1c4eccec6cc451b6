/*
 * Runs the avatar settings model, and the screen built on it, against a session whose client sends
 * HTTP to a loopback server. A test that saves sets `status`, starts the save and waits with
 * waitFor until the outcome shows. Checks placed before the wait describe the save in flight,
 * those after it the settled result. That result is read where a save leaves traces: the request
 * bodies, the session's user, the stored defaults, the `heard` list that the listener fills, and
 * the dismiss signal.
 */
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/avatar/AvatarEditorView.h"
#include "DozudOru/avatar/AvatarSettingsModel.h"
#include "DozudOru/aisettings/AiSettingsPage.h"
#include "DozudOru/avatar/AvatarSettingsView.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/session/Session.h"
#include "l10n/engine/L10n.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/InMemorySecretStore.h"
#include "testing/LoopbackServer.h"
#include "testing/ManualClock.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace avatar_settings_test {

using Response = LoopbackServer::Response;

// The success body carries no avatar, so the avatar a test later finds on the user comes from what
// the model sent, not from the reply.
const QByteArray answered = R"({"completed":[],"pending":[]})";
const QByteArray refused = R"({"error":{"code":"internal","message":"Nope"}})";

// The user of the local workspace, whose client talks HTTP to a loopback
// server answering the profile update with `status`.
class AvatarSettingsTest : public ::testing::Test {
protected:
    // Members are initialised in this order and destroyed in reverse: `defaults` needs the path
    // from `folder`, and the session goes before the settings, clock, transport and server it was
    // given.
    TempDir folder;
    LoopbackServer server;
    QtHttpTransport network;
    ManualClock clock;
    QSettings defaults{folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};
    std::unique_ptr<Session> session;
    // The handler reads this when a request arrives, so a test can fail one save and let the next
    // succeed by assigning it in between.
    int status = 200;
    QList<AvatarTraits> heard;

    void SetUp() override
    {
        UserDefaults::setStandard(&defaults);
        L10n::configure(QStringLiteral("en"), {});
        server.setHandler([this](const LoopbackServer::Request& request) -> std::optional<Response> {
            // Any status but 200 is paired with the error body, so 500 and 503 differ here in the
            // code alone.
            if (request.method == "PATCH" && request.path() == "/api/v1/me/profile")
                return Response::json(status, status == 200 ? answered : refused);
            return Response::json(404, R"({"error":{"code":"not_found","message":"Not found"}})");
        });
        // The client factory yields a client with an empty URL and no transport. The client that
        // reaches the loopback server is installed below, after startLocal() has begun the local
        // session.
        session = std::make_unique<Session>(
            KeychainStore(QStringLiteral("app.zazor.client.tokens"), false, std::make_shared<InMemorySecretStore>()),
            &defaults, [](ZazorClient::Auth) { return ZazorClient(config(QUrl()), nullptr); }, clock);
        session->startLocal();
        session->useLocalClient(ZazorClient(config(server.baseUrl()), &network));
    }
    // `defaults` is a member and dies with the fixture, so the global pointer to it is cleared
    // first.
    void TearDown() override { UserDefaults::setStandard(nullptr); }

    static ZazorClient::Config config(const QUrl& base)
    {
        ZazorClient::Config config;
        config.baseURL = base;
        config.appVersion = QStringLiteral("1.0.0");
        config.platform = QStringLiteral("macos");
        config.analyticsAllowed = [] { return false; };
        return config;
    }
    AvatarSettingsModel::OnSaved listener()
    {
        return [this](const AvatarTraits& avatar) { heard.append(avatar); };
    }
    // Filters by path alone and keeps arrival order, so the size of the list is the number of
    // profile requests sent. A body that is not a JSON object becomes an empty one.
    QList<QJsonObject> bodies() const
    {
        QList<QJsonObject> out;
        for (const LoopbackServer::Request& request : server.requests())
            if (request.path() == "/api/v1/me/profile")
                out.append(QJsonDocument::fromJson(request.body).object());
        return out;
    }
};

TEST_F(AvatarSettingsTest, OpensOnTheSavedAvatarNormalisedOrTheStandardOne)
{
    // A preset is bent in two ways, with no hair and a changed skin colour. The expectation calls
    // normalized() itself, so this pins that a saved avatar goes through it, not what it produces.
    AvatarTraits odd = Avatar::presets(AvatarStyle::human).at(1);
    odd.hair.reset();
    odd.skin = "#123456";
    AvatarSettingsModel fromSaved(*session, odd, {});
    AvatarSettingsModel fresh(*session, std::nullopt, {});
    // Checked before any appear(): without a saved avatar the standard one is there from
    // construction.
    EXPECT_EQ(fresh.traits(), Avatar::standard());
    fromSaved.appear();
    EXPECT_EQ(fromSaved.traits(), Avatar::normalized(odd));

    // Shown anew, unsaved edits are dropped.
    fromSaved.setTraits(Avatar::presets(AvatarStyle::bean).at(0));
    fromSaved.appear();
    EXPECT_EQ(fromSaved.traits(), Avatar::normalized(odd));
}

TEST_F(AvatarSettingsTest, SavingSendsOnlyTheAvatarThenUpdatesTheUserTellsAndCloses)
{
    AvatarSettingsModel model(*session, std::nullopt, listener());
    int dismissed = 0;
    QObject::connect(&model, &AvatarSettingsModel::dismissRequested, [&] { ++dismissed; });
    model.appear();
    const AvatarTraits chosen = Avatar::presets(AvatarStyle::animal).at(3);
    model.setTraits(chosen);
    model.save();
    // A second press while the first runs sends nothing more.
    model.save();
    EXPECT_TRUE(model.isBusy());
    // An edit made meanwhile is not what was sent.
    model.setTraits(Avatar::presets(AvatarStyle::bean).at(0));
    ASSERT_TRUE(waitFor([&] { return !model.isBusy(); }));

    // One body after two calls to save() shows that the second was ignored while the first was
    // under way.
    ASSERT_EQ(bodies().size(), 1);
    EXPECT_EQ(bodies().at(0).keys(), QStringList{"avatar"});
    // The body holds the animal preset although the model was switched to a bean before the answer
    // came, so save() works on the traits as they were when it was called.
    EXPECT_EQ(AvatarTraits::fromJson(bodies().at(0).value("avatar")), chosen);
    EXPECT_EQ(session->user()->avatar, chosen);
    // The local workspace stores its user.
    EXPECT_EQ(Session::savedLocalUser(defaults)->avatar, chosen);
    EXPECT_EQ(heard, QList<AvatarTraits>{chosen});
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(model.failed());
}

TEST_F(AvatarSettingsTest, AFailedSaveKeepsTheDraftAndTheUserAndCanBeRetried)
{
    // Taken before the failing save, to show afterwards that a refused update leaves the user's
    // avatar as it was.
    const std::optional<AvatarTraits> before = session->user()->avatar;
    AvatarSettingsModel model(*session, std::nullopt, listener());
    int dismissed = 0;
    QObject::connect(&model, &AvatarSettingsModel::dismissRequested, [&] { ++dismissed; });
    const AvatarTraits draft = Avatar::presets(AvatarStyle::bean).at(2);
    model.setTraits(draft);
    status = 500;
    model.save();
    ASSERT_TRUE(waitFor([&] { return !model.isBusy(); }));
    EXPECT_TRUE(model.failed());
    EXPECT_EQ(model.traits(), draft);
    EXPECT_EQ(session->user()->avatar, before);
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_EQ(dismissed, 0);

    // The next save clears the error at its start and closes at its end.
    status = 200;
    model.save();
    // Nothing is awaited between save() and this check, so the flag has to be cleared inside the
    // call itself.
    EXPECT_FALSE(model.failed());
    ASSERT_TRUE(waitFor([&] { return !model.isBusy(); }));
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(session->user()->avatar, draft);
}

TEST_F(AvatarSettingsTest, TheSaveOutlivesTheScreen)
{
    auto model = std::make_unique<AvatarSettingsModel>(*session, std::nullopt, listener());
    model->setTraits(Avatar::presets(AvatarStyle::human).at(2));
    model->save();
    // The model is destroyed while its request is still running. The listener captures the fixture
    // and not the model, so it can still be called when the answer comes.
    model.reset();
    // With the model gone there is no isBusy() to poll, so the listener's report marks the end of
    // the save.
    ASSERT_TRUE(waitFor([&] { return !heard.isEmpty(); }));
    EXPECT_EQ(session->user()->avatar, Avatar::presets(AvatarStyle::human).at(2));
}

// Save sits at the trailing end of the page's title row, outside the
// scrolled editor, and gives way to the spinner while it runs.
TEST_F(AvatarSettingsTest, TheScreenShowsTheSpinnerWhileSavingAndTheErrorAfterAFailure)
{
    PixelWorldSetting::setEnabled(false);
    int dismissed = 0;
    auto* view = new AvatarSettingsView(*session, std::nullopt, listener(), [&] { ++dismissed; });
    AiSettingsPage page(QStringLiteral("settings.avatar.page"), QStringLiteral("Character"), view, [] {});
    page.resize(800, 600);
    page.show();
    // Save and the spinner are looked up from the page because they sit in its title row, while
    // the failure label belongs to the view.
    auto* save = page.findChild<QPushButton*>("avatar.save");
    auto* spinner = page.findChild<QWidget*>("avatar.saving");
    auto* failure = view->findChild<QLabel*>("avatar.failed");
    ASSERT_NE(save, nullptr);
    ASSERT_NE(spinner, nullptr);
    EXPECT_FALSE(view->isAncestorOf(save));
    const QRect title = page.findChild<QLabel*>("settings.avatar.page.title")->geometry();
    // mapTo() brings the button's corner into page coordinates, so it can be compared with the
    // title's right edge and the view's top edge.
    EXPECT_GE(save->mapTo(&page, QPoint()).x(), title.right());
    EXPECT_LT(save->mapTo(&page, QPoint()).y(), view->geometry().top());
    EXPECT_TRUE(save->isVisible());
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_FALSE(failure->isVisible());

    // An edit through the editor reaches the working copy.
    view->findChild<QAbstractButton*>("avatar.accessory.bow")->click();
    QApplication::processEvents();
    EXPECT_EQ(view->model().traits().accessory, AvatarAccessory::bow);

    status = 503;
    save->click();
    // Both checks follow the click directly: the swap from button to spinner must not wait for the
    // answer.
    EXPECT_FALSE(save->isVisible());
    EXPECT_TRUE(spinner->isVisible());
    // The button's return marks the end of the failed save. The edit made above must still be in
    // the model then.
    ASSERT_TRUE(waitFor([&] { return save->isVisible(); }));
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(failure->text(), "Something went wrong");
    EXPECT_EQ(view->model().traits().accessory, AvatarAccessory::bow);

    // Ctrl+S is no key of this screen; Return presses Save.
    page.activateWindow();
    // Window shortcuts in Qt need an active window, so the key presses below wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    status = 200;
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    // A save started by Ctrl+S would have hidden the button and the failure at once, so both still
    // being visible shows that the key did nothing.
    EXPECT_TRUE(save->isVisible());
    EXPECT_TRUE(failure->isVisible());
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(failure->isVisible());
    ASSERT_TRUE(waitFor([&] { return dismissed == 1; }));
}

}  // namespace avatar_settings_test
