/*
 * Shows a RootView in a QMainWindow and checks which page or sheet it puts up as the session, the
 * preferences and the service's answers change. A test scripts its answers and files first, then
 * opens the window, moves the session and settles before it looks, because the root reads the
 * service while it starts. Pages and sheets are told apart by object names: "root." for the root's
 * own, "test." for the plain widgets the fixture supplies. The last suite puts the application's
 * onboarding screens in place of two of those widgets and clicks through them.
 */
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/PreferencesFixture.h"

#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/calendar/quickadd/CalendarQuickAddSheet.h"
#include "DozudOru/calendar/quickadd/QuickAddOpening.h"
#include "DozudOru/root/RootView.h"
#include "DozudOru/root/WidgetBridge.h"
#include "ZazorKit/analytics/AnalyticsConsent.h"
#include "ZazorKit/analytics/AnalyticsKeychain.h"
#include "ZazorKit/analytics/AnalyticsTracker.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/session/Session.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SheetHost.h"
#include "store/LocalStore.h"
#include "testing/InMemorySecretStore.h"
#include "testing/LanguageScope.h"
#include "testing/WaitFor.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QScopeGuard>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>

namespace root_view_test {

using namespace app_data_fixture;

// Used twice: stored in the keychain as the saved user and spliced as an object into the refresh
// answer. Its id also decides the database file, so tests that prepare a file on disk ask for the
// path of "acc1".
const QByteArray userJson = R"({"id":"acc1","email":"acc1@example.com","role":"user","status":"active"})";

// The flag goes in without quotes, so the text holds a JSON boolean and not a string. The one
// screen is pending in the phase "start", which is the phase the presentation is expected to
// report.
QByteArray flowJson(bool compatible)
{
    return QStringLiteral(R"({"schemaVersion":1,"revision":"r7","compatible":%1,"aiReady":false,"finished":false,)"
                          R"("screens":[{"id":"name","kind":"profile_name","phase":"start","state":"pending"}]})")
        .arg(compatible ? QStringLiteral("true") : QStringLiteral("false"))
        .toUtf8();
}

// A main window over a root view with a session whose keychain and service
// are in memory. The screens it chooses among (sign-in, main window,
// transfer, onboarding) are plain widgets with test names.
class RootViewTest : public AppDataTest {
protected:
    // Shared with the session's KeychainStore, so what signIn() writes here is what the session
    // reads when it restores.
    std::shared_ptr<InMemorySecretStore> secrets = std::make_shared<InMemorySecretStore>();
    // The tracker and the consent are filled by makePreferences() and are not reset in TearDown().
    // They go with the fixture, in reverse order of declaration, after the preferences made with
    // them.
    std::unique_ptr<AnalyticsTracker> tracker;
    std::unique_ptr<AnalyticsConsent> consent;
    std::unique_ptr<AppPreferences> preferences;
    std::unique_ptr<Session> session;
    std::unique_ptr<QMainWindow> window;
    // Belongs to the window, which deletes it: null until a window is opened and dangling once the
    // window is reset.
    RootView* root = nullptr;
    // Makes opening the database fail.
    bool storeBroken = false;
    // Decisions in the order the service received them; a request without one adds an empty
    // string.
    QStringList flowOutcomes;

    void SetUp() override
    {
        // The base comes first because the steps below use its defaults, clock and service.
        AppDataTest::SetUp();
        WidgetBridge::erase();
        preferences_fixture::makePreferences(*defaults, clock, consent, tracker, preferences);
        session = std::make_unique<Session>(
            KeychainStore(QStringLiteral("app.zazor.client.tokens"), false, secrets), defaults.get(),
            [this](ZazorClient::Auth auth) {
                // Clients made for the session send through the scripted service, so a route set
                // later in a test still counts. The lambda holds the fixture, which therefore has
                // to outlive the session.
                return ZazorClient(testConfig(), nullptr, std::move(auth), service.transport());
            },
            clock);
        // signIn() stores the refresh token r0, and this answer hands back r1 with the user. The
        // user's JSON is joined in as it is, and the last brace closes the outer object.
        service.answer(QStringLiteral("POST /api/v1/auth/native/refresh"), 200,
                       QByteArray(R"({"accessToken":"a1","refreshToken":"r1","expiresIn":3600,"refreshExpiresIn":86400,"user":)")
                           + userJson + "}");
        service.answer(QStringLiteral("POST /api/v1/auth/native/logout"), 200, R"({"success":true})");
        service.answer(QStringLiteral("GET /api/v1/me/settings"), 200, R"({"surfaces":[]})");
        // Nothing is pending by default, so a plain sign-in ends on the main window with no sheet.
        // Tests that want steps answer this route again before they open the window.
        service.answer(QStringLiteral("GET /api/v1/me/onboarding"), 200, R"({"completed":[],"pending":[]})");
        // A handler and not a fixed answer, because the decision has to be read out of the
        // request. A missing body is parsed as empty bytes, which gives an empty decision and no
        // crash.
        service.routes.insert(QStringLiteral("POST /api/v1/me/onboarding/flow"), [this](const ZazorClient::Request& request) {
            flowOutcomes.append(QJsonDocument::fromJson(request.body.value_or(QByteArray())).object().value("decision").toString());
            return ZazorClient::Response{200, R"({"saved":true})"};
        });
    }

    void TearDown() override
    {
        // The root view holds references to the session and the preferences, so the window goes
        // before both. The base is torn down last, since the session was given its defaults and
        // transport.
        window.reset();
        session.reset();
        preferences.reset();
        WidgetBridge::erase();
        AppDataTest::TearDown();
    }

    RootView::Parts parts()
    {
        RootView::Parts p;
        // The root asks for the same screen in two places. The flag picks the name, so a test can
        // tell the full page (test.signIn) from the sheet over a guest's workspace
        // (test.signInSheet).
        p.signIn = [](bool allowLocalStart, Session&) {
            auto* screen = new QLabel(QStringLiteral("sign in"));
            screen->setObjectName(allowLocalStart ? QStringLiteral("test.signIn") : QStringLiteral("test.signInSheet"));
            return screen;
        };
        p.mainWindow = [](const AuthUser& user, AppData&, AppPreferences&, Session&) {
            auto* main = new QLabel(user.id);
            main->setObjectName(QStringLiteral("test.main"));
            return main;
        };
        p.localTransfer = [](const AuthUser&, const AuthUser&, AppData&, Session&) {
            auto* screen = new QLabel;
            screen->setObjectName(QStringLiteral("test.transfer"));
            return screen;
        };
        // A click stands for the user finishing the setup: it runs the callback the root handed
        // over. The steps become the button's text, joined by commas.
        p.onboarding = [](const QStringList& steps, RootView::Parts::OnFinish onFinish, AppData&, Session&) {
            auto* done = new QPushButton(steps.join(','));
            done->setObjectName(QStringLiteral("test.onboarding"));
            QObject::connect(done, &QPushButton::clicked, done, [onFinish] { onFinish(); });
            return done;
        };
        p.onboardingFlow = [](const QString& phase, const OnboardingFlowState&, RootView::Parts::OnFinish onFinish, AppData&,
                              Session&) {
            auto* done = new QPushButton(phase);
            done->setObjectName(QStringLiteral("test.flow"));
            QObject::connect(done, &QPushButton::clicked, done, [onFinish] { onFinish(); });
            return done;
        };
        // The flag is read when the root asks for data, not when the parts are made. Throwing here
        // takes the place of a store that fails to open, before any AppData exists.
        p.makeData = [this](const QString& id, ZazorClient client, std::optional<AuthUser> localUser) {
            if (storeBroken)
                throw LocalStore::Error(LocalStore::Error::Kind::noFolder, QStringLiteral("disk full"));
            return std::make_unique<AppData>(id, std::move(client), std::move(localUser), environment());
        };
        // These are borrowed pointers to fixture members, which stay alive until the window has
        // been reset.
        p.notifications = &notifications;
        p.defaults = defaults.get();
        p.clock = &clock;
        return p;
    }

    // Does not settle, so a test can look at the loading page before the session moves. The window
    // is really shown, which sheet() depends on when it looks for a visible dialog.
    void open()
    {
        window = std::make_unique<QMainWindow>();
        root = new RootView(*session, *preferences, parts(), window.get());
        window->setCentralWidget(root);
        window->resize(900, 700);
        window->show();
    }

    // Signs the account in from the keychain, as a start-up would.
    void signIn()
    {
        // Both entries are written on each call, so an account can sign in again after a sign-out
        // in the same test.
        secrets->write(QStringLiteral("app.zazor.client.tokens"), QStringLiteral("refreshToken"), "r0");
        secrets->write(QStringLiteral("app.zazor.client.tokens"), QStringLiteral("user"), userJson);
        runTask(session->restore());
        settle();
    }

    // Holds back the answer to the world request and checks that the main window comes up all the
    // same. After the answer is let go, the setting it carries must arrive in the defaults.
    void expectWindowBeforeWorld()
    {
        const QString world = QStringLiteral("GET /api/v1/world");
        SharedOutcome<bool> slow;
        // While this outcome is unresolved the request hangs, as it would with a service that
        // never replies.
        service.held.insert(world, slow);
        service.answer(world, 200, R"({"pixel":true,"catalog":[],"disabled":[],"seasons":false})");
        // Removed so that finding the key later proves this answer wrote it.
        defaults->remove(QStringLiteral("world.seasons"));
        open();
        signIn();
        settle();
        EXPECT_EQ(shown(), QStringLiteral("root.main"));
        // One request shows that the configuration was asked for and is still waiting; with none,
        // the window would have proved nothing.
        EXPECT_EQ(service.count(world), 1);
        EXPECT_FALSE(defaults->contains(QStringLiteral("world.seasons")));
        slow.resolve(true);
        settle();
        // The key's presence is checked before its value, because a missing value also reads as
        // false.
        EXPECT_TRUE(defaults->contains(QStringLiteral("world.seasons")));
        EXPECT_FALSE(defaults->value(QStringLiteral("world.seasons")).toBool());
    }

    // The object name of the current page, or an empty string while there is none.
    QString shown() const { return root->currentWidget() ? root->currentWidget()->objectName() : QString(); }
    // Null when no main window has been built, which the failure tests check for.
    QWidget* main() const { return window->findChild<QWidget*>(QStringLiteral("test.main")); }
    // Dialogs that are hidden but not yet deleted can still be children of the window, so the
    // first visible one is taken.
    QDialog* sheet() const
    {
        for (QDialog* dialog : window->findChildren<QDialog*>()) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
    // Three results: an empty string without a sheet, the name of the test widget inside it, or
    // "<empty>" for a sheet that holds no such widget. A failed check thus shows which of these
    // happened.
    QString sheetContent() const
    {
        QDialog* dialog = sheet();
        if (!dialog)
            return QString();
        for (QWidget* widget : dialog->findChildren<QWidget*>()) {
            if (widget->objectName().startsWith(QLatin1String("test.")))
                return widget->objectName();
        }
        return QStringLiteral("<empty>");
    }
};

TEST_F(RootViewTest, TheGuestWorkspaceOpensItsMainWindowAndIsCheckedAtOnce)
{
    open();
    // Read before anything settles, while the session has not started.
    EXPECT_EQ(shown(), QStringLiteral("root.loading"));
    session->startLocal();
    settle();
    ASSERT_NE(root->data(), nullptr);
    EXPECT_TRUE(root->data()->isLocal());
    EXPECT_EQ(MacSceneState::shared().data(), root->data());
    ASSERT_NE(main(), nullptr);
    EXPECT_EQ(shown(), QStringLiteral("root.main"));
    EXPECT_TRUE(root->onboardingChecked());
    EXPECT_TRUE(root->analyticsPromptReady());
    // The static form starts from a widget inside the window and has to agree with the root's own
    // answer.
    EXPECT_TRUE(RootView::analyticsPromptReady(main()));
    EXPECT_EQ(root->accountKey(), root->data()->userId() + QStringLiteral("|true"));

    // Opening the search takes the readiness away at once: nothing settles between this call and
    // the check.
    root->data()->router().setShowsSearch(true);
    EXPECT_FALSE(RootView::analyticsPromptReady(main()));
}

// Readiness is the window's own state alone: a quick add open in another
// window of the program (the calendar's) and keys typed anywhere leave it
// as it is.
TEST_F(RootViewTest, AQuickAddInAnotherWindowAndTypingLeaveTheQuestionReady)
{
    open();
    session->startLocal();
    settle();
    ASSERT_TRUE(root->analyticsPromptReady());
    // Attached after the window is ready, so it counts just the changes from here on. A count of
    // zero at the end also rules out a readiness that dropped and came back between two checks.
    QSignalSpy changes(root, &RootView::analyticsPromptReadyChanged);
    QWidget elsewhere;
    auto* field = new QLineEdit(&elsewhere);
    elsewhere.show();
    QTest::keyClick(field, Qt::Key_A);

    auto sheet = std::make_unique<CalendarQuickAddSheet>(QuickAddOpening::forNow(clock.now(), {}, std::nullopt),
                                                         *root->data(), *session);
    sheet->show();
    settle();
    EXPECT_TRUE(root->analyticsPromptReady()) << "a quick add in its own window";
    // The sheet refers to the root's data and the session, so it is closed here while both exist.
    // Closing it must not change the readiness either.
    sheet.reset();
    settle();
    EXPECT_TRUE(root->analyticsPromptReady());
    EXPECT_EQ(changes.count(), 0);
}

// An account's world switches are asked for after the main window is up:
// a service that does not answer never holds the window back.
TEST_F(RootViewTest, TheMainWindowDoesNotWaitForTheWorldConfiguration)
{
    expectWindowBeforeWorld();
}

// A guest's start asks nothing of the service's world configuration: the
// spaces list reads it when it opens.
TEST_F(RootViewTest, AGuestStartLeavesTheWorldConfigurationToTheSpacesList)
{
    const QString world = QStringLiteral("GET /api/v1/public/world");
    // The route would answer with a valid configuration, so a request sent by mistake would show
    // in the count and could leave the setting behind.
    service.answer(world, 200, R"({"pixel":true,"catalog":[],"disabled":[],"seasons":false})");
    defaults->remove(QStringLiteral("world.seasons"));
    open();
    session->startLocal();
    settle();
    EXPECT_EQ(shown(), QStringLiteral("root.main"));
    EXPECT_EQ(service.count(world), 0);
    EXPECT_FALSE(defaults->contains(QStringLiteral("world.seasons")));
}

TEST_F(RootViewTest, ADatabaseThatCannotOpenShowsWhyAndNeverTheMainWindow)
{
    // Has to be set before the session starts, because that is when the root asks for its data.
    storeBroken = true;
    open();
    session->startLocal();
    settle();
    EXPECT_EQ(shown(), QStringLiteral("root.failure"));
    const QString text = window->findChild<QLabel*>(QStringLiteral("root.failure.text"))->text();
    // The page's own opening and the reason for the error's kind (noFolder) are checked apart. The
    // detail "disk full" is not part of the expected ending.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Couldn't open data on the device: "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("there is no folder for the data on the device"))) << text.toStdString();
    EXPECT_EQ(main(), nullptr);
    EXPECT_EQ(root->data(), nullptr);
    // An assertion that stops the test, since last() must not be called on an empty list.
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last().first, QStringLiteral("workflow:failure"));
    EXPECT_EQ(events.last().second.value(QStringLiteral("feature")).toString(), QStringLiteral("StoreOpenFailed"));
    EXPECT_EQ(events.last().second.value(QStringLiteral("reason")).toString(), QStringLiteral("Error"));
}

// A file that is no database at all (here random bytes) is told as damaged,
// with its place in the interface language, and left as it was: nothing
// shows it is another program's.
TEST_F(RootViewTest, AFileOfRandomBytesIsNamedAsDamagedAndLeftAlone)
{
    // Stays in force to the end of the test, so the failure page is built in Russian.
    const LanguageScope russian(QStringLiteral("ru"));
    const QString path = LocalStore::databaseURL(QStringLiteral("acc1"));
    QByteArray bytes(8192, '\0');
    // The fixed seed gives the same bytes on each run, so the outcome cannot depend on chance.
    QRandomGenerator generator(11);
    for (char& byte : bytes)
        byte = char(generator.generate() & 0xFF);
    {
        // The inner block closes the file, and so flushes it, before the root tries to open it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    open();
    signIn();
    EXPECT_EQ(shown(), QStringLiteral("root.failure"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("root.failure.text"))->text(),
              QStringLiteral("Не удалось открыть данные на устройстве: файл «") + path
                  + QStringLiteral("» повреждён"));
    EXPECT_EQ(root->data(), nullptr);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
}

// A file of ours that SQLite finds malformed is named with its place, in
// the program's words. The page says why and offers nothing to press:
// nothing retries until another account or a new start opens a store.
TEST_F(RootViewTest, ADamagedDatabaseFileIsNamedWithItsPlace)
{
    const QString path = LocalStore::databaseURL(QStringLiteral("acc1"));
    // Creates a real database and closes it again, so there is a well-formed file to damage.
    LocalStore::open(path).reset();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Makes sure the bytes written below replace existing ones and do not merely lengthen a
        // short file.
        ASSERT_GT(file.size(), 4096);
        // The schema's page, after the file's header.
        file.seek(100);
        // From offset 100 this writes 3996 bytes and so ends at byte 4095. The 100-byte header
        // survives, so the file still looks like SQLite's and fails when its schema is read.
        file.write(QByteArray(4096 - 100, '\x5A'));
    }
    open();
    signIn();
    EXPECT_EQ(shown(), QStringLiteral("root.failure"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("root.failure.text"))->text(),
              QStringLiteral("Couldn't open data on the device: the file \u201C") + path
                  + QStringLiteral("\u201D is damaged"));
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("root.failure"))->findChildren<QAbstractButton*>().isEmpty());
}

// A file that may not be written shows the failure page with the reason,
// never a main window that could keep no change; the file stays as it was.
TEST_F(RootViewTest, AReadOnlyDatabaseFileShowsTheFailurePage)
{
    const QString path = LocalStore::databaseURL(QStringLiteral("acc1"));
    // The database is made while writing is still allowed; the permission is taken away after
    // that.
    LocalStore::open(path).reset();
    QFile::setPermissions(path, QFile::ReadOwner);
    open();
    signIn();
    EXPECT_EQ(shown(), QStringLiteral("root.failure"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("root.failure.text"))->text(),
              QStringLiteral("Couldn't open data on the device: the file is read-only; changes are not saved"));
    EXPECT_EQ(root->data(), nullptr);
    EXPECT_EQ(main(), nullptr);
    // Write permission is given back so that the file can be changed or cleaned up after the test.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// Once the window is on screen a change of the session's state eases over:
// a picture of the old content fades out above the new one, which is in
// place at once. The content a window opens with has nothing to ease from.
TEST_F(RootViewTest, AChangeOfStateEasesOverOnceTheWindowIsShown)
{
    Animations::setEnabled(true);
    // The switch is global, so the guard turns it off however the test ends, a failed assertion
    // included.
    const auto restore = qScopeGuard([] { Animations::setEnabled(false); });
    // Looked up afresh each time: the picture is deleted when its fade ends, and a kept pointer
    // would dangle.
    const auto ease = [&] { return root->findChild<QLabel*>(QStringLiteral("root.ease")); };
    open();
    EXPECT_EQ(shown(), QStringLiteral("root.loading"));
    EXPECT_EQ(ease(), nullptr) << "nothing to ease from";

    signIn();
    EXPECT_EQ(shown(), QStringLiteral("root.main"));
    ASSERT_NE(ease(), nullptr);
    EXPECT_FALSE(ease()->pixmap().isNull());
    EXPECT_TRUE(ease()->testAttribute(Qt::WA_TransparentForMouseEvents)) << "the new content takes the clicks";
    EXPECT_NE(qobject_cast<QGraphicsOpacityEffect*>(ease()->graphicsEffect()), nullptr);
    // Runs the event loop until the picture is gone and fails if that takes longer than
    // eventWaitMs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ease() == nullptr; }, eventWaitMs));

    // A new main window on the same page (another language) eases nothing.
    preferences->setLocaleChoice(QStringLiteral("ru"), std::nullopt);
    settle();
    EXPECT_EQ(shown(), QStringLiteral("root.main"));
    EXPECT_EQ(ease(), nullptr);
    // Back to English, the language of the texts other tests compare with.
    preferences->setLocaleChoice(QStringLiteral("en"), std::nullopt);
}

TEST_F(RootViewTest, AnAccountGetsTheServersStepsInFrontOfTheMainWindow)
{
    // Takes the place of the default answer with nothing pending. The order of "name" and
    // "country" is kept in the root's steps, and the space's id is expected in the store's
    // metadata.
    service.answer(QStringLiteral("GET /api/v1/me/onboarding"), 200,
                   R"({"completed":[],"pending":["name","country"],"firstSpaceId":"s9"})");
    open();
    signIn();
    ASSERT_NE(root->data(), nullptr);
    EXPECT_FALSE(root->data()->isLocal());
    EXPECT_NE(main(), nullptr);
    EXPECT_EQ(root->onboardingSteps(), (QStringList{QStringLiteral("name"), QStringLiteral("country")}));
    EXPECT_EQ(sheetContent(), QStringLiteral("test.onboarding"));
    EXPECT_EQ(root->data()->store().meta(QStringLiteral("onboarding.firstSpaceId")), QStringLiteral("s9"));
    // The main window already exists behind the sheet, but the question has to wait until the
    // setup is done.
    EXPECT_FALSE(root->analyticsPromptReady());

    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("test.onboarding")), Qt::LeftButton);
    settle();
    EXPECT_TRUE(root->onboardingSteps().isEmpty());
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_TRUE(root->onboardingChecked());
    EXPECT_TRUE(root->analyticsPromptReady());
}

// The setup may be closed by hand, by Escape or by the window's close
// button: its steps are emptied and the re-entry steps are read again.
class RootViewSetupClosedByHand : public RootViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RootViewSetupClosedByHand, EmptiesTheStepsAndReadsTheReentryAgain)
{
    const bool escape = GetParam();
    const QString onboarding = QStringLiteral("GET /api/v1/me/onboarding");
    // This answer stays the same after the sheet is closed. The second reading lists both steps
    // again, and still they must not come back.
    service.answer(onboarding, 200, R"({"completed":[],"pending":["name","country"],"firstSpaceId":"s9"})");
    open();
    signIn();
    ASSERT_EQ(sheetContent(), QStringLiteral("test.onboarding"));
    // Counted once the sheet is up, so the one extra request below can come just from closing it.
    const int asked = service.count(onboarding);

    if (escape)
        QTest::keyClick(sheet(), Qt::Key_Escape);
    else
        sheet()->close();
    settle();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_TRUE(root->onboardingSteps().isEmpty());
    EXPECT_EQ(service.count(onboarding), asked + 1) << "the re-entry steps are read again";
    EXPECT_NE(main(), nullptr);
}

// Bool() runs the test with false and then true; the names make a failure say which way of closing
// broke.
INSTANTIATE_TEST_SUITE_P(EscapeOrCloseButton, RootViewSetupClosedByHand, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Escape") : std::string("CloseButton");
                         });

TEST_F(RootViewTest, ACompatibleFlowClosedByHandIsRecordedAsDeferred)
{
    service.answer(QStringLiteral("GET /api/v1/me/onboarding/flow"), 200, flowJson(true));
    open();
    signIn();
    ASSERT_TRUE(root->flowPresentation().has_value());
    EXPECT_EQ(root->flowPresentation()->phase, QStringLiteral("start"));
    EXPECT_EQ(sheetContent(), QStringLiteral("test.flow"));

    // Closes the sheet without the finish callback, which is what makes it a deferral.
    sheet()->reject();
    settle();
    EXPECT_FALSE(root->flowPresentation().has_value());
    ASSERT_FALSE(flowOutcomes.isEmpty());
    // Looks at the first decision and not at the whole list, since a kept decision may be sent
    // more than once.
    EXPECT_EQ(flowOutcomes.first(), QStringLiteral("deferred"));
}

TEST_F(RootViewTest, AWaitingLinkKeepsTheFlowAway)
{
    service.answer(QStringLiteral("GET /api/v1/me/onboarding/flow"), 200, flowJson(true));
    // Set before the window opens, so the link is already waiting when the flow, which is
    // compatible and would otherwise show, is considered.
    PushCenter::shared().setPendingLink(DeepLink::voice());
    open();
    signIn();
    // The push center is shared by the whole program, so the link is cleared before the checks,
    // where a failure could not leave it for the next test. The root must still remember that a
    // destination came.
    PushCenter::shared().setPendingLink(std::nullopt);
    EXPECT_TRUE(root->destinationReceived());
    EXPECT_FALSE(root->flowPresentation().has_value());
    EXPECT_TRUE(root->onboardingSteps().isEmpty());
    EXPECT_EQ(sheet(), nullptr);
}

TEST_F(RootViewTest, SignOutKeepsADatabaseWithQueuedChangesAndClearsTheRest)
{
    open();
    signIn();
    AppData* data = root->data();
    ASSERT_NE(data, nullptr);
    const QString file = LocalStore::databaseURL(QStringLiteral("acc1"));
    // Leaves one change in the queue, which is what should keep the database file through the
    // first sign-out.
    ASSERT_TRUE(data->addItem(QStringLiteral("s1"), QStringLiteral("Unsent")).has_value());
    ASSERT_TRUE(QFile::exists(QDir(*WidgetShared::folder()).filePath(QStringLiteral("widget-snapshot.json"))));
    // Opening for writing creates an empty file, and the temporary object closes it at the end of
    // the statement.
    QFile(QDir(*WidgetShared::folder()).filePath(QStringLiteral("finance-auto.json"))).open(QIODevice::WriteOnly);
    NotificationCenter::Request reminder;
    reminder.identifier = QStringLiteral("reminder.x");
    // A day ahead of the test clock, so the reminder is still pending when the account signs out.
    reminder.fireAt = clock.now().addDays(1);
    notifications.add(reminder);

    runTask(session->signOut());
    settle();
    EXPECT_EQ(root->data(), nullptr);
    EXPECT_EQ(MacSceneState::shared().data(), nullptr);
    // The prefix alone is checked: either form of the sign-in screen will do.
    EXPECT_EQ(shown().left(5), QStringLiteral("test."));
    EXPECT_TRUE(QFile::exists(file)) << "queued changes keep the database";
    EXPECT_FALSE(QFile::exists(QDir(*WidgetShared::folder()).filePath(QStringLiteral("widget-snapshot.json"))));
    EXPECT_FALSE(QFile::exists(QDir(*WidgetShared::folder()).filePath(QStringLiteral("finance-auto.json"))));
    EXPECT_TRUE(notifications.pendingIdentifiers().isEmpty());

    signIn();
    ASSERT_NE(root->data(), nullptr);
    // The kept database still holds the change from before the sign-out. Resolving that one entry
    // empties the queue, so the next sign-out may delete the file.
    root->data()->store().resolve(root->data()->store().pending(1).first().mutationId, std::nullopt, false, false);
    runTask(session->signOut());
    settle();
    EXPECT_FALSE(QFile::exists(file)) << "nothing queued: the database goes";
}

TEST_F(RootViewTest, LeavingTheGuestWorkspaceKeepsItsDatabase)
{
    open();
    session->startLocal();
    settle();
    // Read before the sign-out, while the root still has its data.
    const QString id = root->data()->userId();
    QFile(QDir(*WidgetShared::folder()).filePath(QStringLiteral("finance-auto.json"))).open(QIODevice::WriteOnly);
    runTask(session->signOut());
    settle();
    // No change was queued here, yet the file stays, where an account's database in the same state
    // would be deleted.
    EXPECT_TRUE(QFile::exists(LocalStore::databaseURL(id)));
    EXPECT_FALSE(QFile::exists(QDir(*WidgetShared::folder()).filePath(QStringLiteral("finance-auto.json"))));
    EXPECT_FALSE(QFile::exists(QDir(*WidgetShared::folder()).filePath(QStringLiteral("widget-snapshot.json"))));
}

TEST_F(RootViewTest, SigningInFromTheGuestWorkspaceOffersTheTransferOnce)
{
    open();
    session->startLocal();
    settle();
    session->setShowsSignIn(true);
    EXPECT_TRUE(root->signingInFromLocal());
    EXPECT_EQ(sheetContent(), QStringLiteral("test.signInSheet"));

    signIn();
    // The plain sign-in widget does not close itself, so the test lowers the flag. The transfer
    // sheet can then take the place of the sign-in sheet.
    session->setShowsSignIn(false);
    settle();
    EXPECT_FALSE(root->signingInFromLocal());
    ASSERT_TRUE(session->savedLocalUser().has_value());
    EXPECT_TRUE(session->showsLocalTransfer());
    EXPECT_EQ(sheetContent(), QStringLiteral("test.transfer"));
    EXPECT_FALSE(root->onboardingChecked()) << "the check waits for the transfer sheet";

    // Declining the transfer also lets the onboarding check go on.
    sheet()->reject();
    settle();
    EXPECT_FALSE(session->showsLocalTransfer());
    EXPECT_TRUE(root->onboardingChecked());
}

TEST_F(RootViewTest, ANewPreferencesRevisionRebuildsTheMainWindow)
{
    open();
    session->startLocal();
    settle();
    // Becomes null when the widget is destroyed. Comparing plain addresses would not do, since a
    // new widget may get the old one's address.
    const QPointer<QWidget> before = main();
    ASSERT_FALSE(before.isNull());
    preferences->configureLocalisation(true);
    settle();
    EXPECT_TRUE(before.isNull()) << "the old main window is gone";
    EXPECT_NE(main(), nullptr);
}

// How a start comes to its onboarding: the steps the service lists for a
// new account, none for a returning one or the guest workspace, and the
// service's flow when it has one. The real screens, walked with their own
// buttons: "Skip" on a step, "Not now" on a card.
struct OnboardingStart {
    const char* name;
    // True starts the guest workspace, false signs the account in.
    bool guest;
    // The whole body of the onboarding answer, not just its list of pending steps.
    QByteArray pending;
    // Empty leaves the flow's route without a scripted answer.
    QByteArray flow;
    // The names in the order they must appear; empty when no sheet may open.
    QStringList shown;
    // The flow's decisions sent: none for a step the embedded screen handled.
    QStringList decisions = {};
};

// Runs the root with the application's own onboarding screens and takes each case from the table
// at the end.
class OnboardingSequence : public RootViewTest, public ::testing::WithParamInterface<OnboardingStart> {
protected:
    // Replaces the two onboarding screens and keeps the fixture's plain widgets for the rest, its
    // data and clock included.
    RootView::Parts realOnboarding()
    {
        RootView::Parts p = parts();
        const RootView::Parts application = RootView::Parts::application();
        p.onboarding = application.onboarding;
        p.onboardingFlow = application.onboardingFlow;
        return p;
    }
    // The step or card the sheet shows now, by its name.
    QString shownStep() const
    {
        // An empty string means the sheet is closed, "<nothing>" that it is open with no step
        // visible, as may happen between two steps. The walk below treats the two differently.
        QDialog* dialog = sheet();
        if (!dialog)
            return QString();
        for (QWidget* widget : dialog->findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (widget->isVisible() && (name.startsWith(QLatin1String("onboarding.step.")) || name == QLatin1String("onboardingFlow.card")))
                return name;
        }
        return QStringLiteral("<nothing>");
    }
};

TEST_P(OnboardingSequence, ShowsTheStepsOfItsKindOfStartInOrder)
{
    const OnboardingStart& start = GetParam();
    service.answer(QStringLiteral("GET /api/v1/me/onboarding"), 200, start.pending);
    if (!start.flow.isEmpty())
        service.answer(QStringLiteral("GET /api/v1/me/onboarding/flow"), 200, start.flow);
    service.routes.insert(QStringLiteral("GET /api/v1/product/media"), [](const ZazorClient::Request&) {
        return ZazorClient::Response{200, R"({"items":[]})"};
    });
    // Repeats open() by hand, because open() always uses the plain onboarding widgets.
    window = std::make_unique<QMainWindow>();
    root = new RootView(*session, *preferences, realOnboarding(), window.get());
    window->setCentralWidget(root);
    window->resize(900, 700);
    window->show();
    if (start.guest)
        session->startLocal();
    else
        signIn();
    settle();

    QStringList shown;
    // Ends when the sheet is gone; a guest or a returning user never enters the loop, so their
    // list stays empty. The limit of ten stops a sheet that keeps coming back from hanging the
    // test.
    for (int guard = 0; guard < 10 && sheet(); ++guard) {
        const QString step = shownStep();
        shown.append(step);
        QDialog* dialog = sheet();
        auto* notNow = dialog->findChild<QPushButton*>(QStringLiteral("onboardingFlow.notNow"));
        auto* skip = dialog->findChild<QPushButton*>(QStringLiteral("onboarding.skip"));
        // A card is left by "Not now" and a step by "Skip". Visibility decides, since a button of
        // a hidden screen may still be in the dialog.
        QTest::mouseClick(notNow && notNow->isVisible() ? notNow : skip, Qt::LeftButton);
        // A closed sheet gives an empty name, which counts as a change and ends the last step. The
        // name has to differ from the one before, so a case with two cards in a row would time out
        // here.
        ASSERT_TRUE(waitFor([&] {
            const QString now = shownStep();
            return now != step && now != QLatin1String("<nothing>");
        })) << step.toStdString();
    }
    // Compared as lists, so a step out of order or shown twice fails the test.
    EXPECT_EQ(shown, start.shown);
    // (The application state sends a kept decision again until the flow shows it.)
    EXPECT_EQ(QSet<QString>(flowOutcomes.begin(), flowOutcomes.end()),
              QSet<QString>(start.decisions.begin(), start.decisions.end()));
    EXPECT_EQ(sheet(), nullptr);
}

// In the last case the service lists three screens. The name comes first, the avatar is passed
// over because it is already deferred, and the info screen appears as a card, whose "Not now"
// sends the one decision. The guest's answer has a pending name too, yet nothing may be shown.
INSTANTIATE_TEST_SUITE_P(
    Starts, OnboardingSequence,
    ::testing::Values(
        OnboardingStart{"newAccount", false, R"({"completed":[],"pending":["name","avatar","item"]})", {},
                        {"onboarding.step.name", "onboarding.step.avatar", "onboarding.step.item"}},
        OnboardingStart{"returningUser", false, R"({"completed":["name","item"],"pending":[]})", {}, {}},
        OnboardingStart{"guest", true, R"({"completed":[],"pending":["name"]})", {}, {}},
        OnboardingStart{"flowFromTheService", false, R"({"completed":[],"pending":["name"]})",
                        R"({"schemaVersion":1,"revision":"r7","compatible":true,"aiReady":false,"finished":false,)"
                        R"("screens":[{"id":"f1","kind":"profile_name","phase":"start","state":"pending"},)"
                        R"({"id":"f0","kind":"avatar","phase":"start","state":"deferred"},)"
                        R"({"id":"f2","kind":"info","phase":"start","state":"pending"}]})",
                        {"onboarding.step.name", "onboardingFlow.card"}, {"deferred"}}),
    [](const ::testing::TestParamInfo<OnboardingStart>& info) { return std::string(info.param.name); });

}  // namespace root_view_test
