#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/PushCenter.h"
#include "DozudOru/app/StoreGuestWorkspace.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/root/RootView.h"
#include "DozudOru/tests/PreferencesFixture.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/exchange/WidgetSnapshot.h"
#include "ZazorKit/session/Session.h"
#include "api/client/APIError.h"
#include "l10n/engine/L10n.h"
#include "platform/clock/SystemClock.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/InMemoryNotificationCenter.h"
#include "testing/InMemorySecretStore.h"
#include "testing/LoopbackServer.h"
#include "testing/ManualClock.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtWidgets/QMainWindow>

#include <gtest/gtest.h>

namespace guest_start_test {

// The guest workspace of the program, noting every request it refuses as
// "METHOD path": a request the device cannot answer.
class RecordingWorkspace final : public GuestWorkspace {
public:
    // Takes over the real workspace, but shares the list: the fixture reads it while workspaces
    // made by the factory go on appending to it.
    RecordingWorkspace(std::unique_ptr<GuestWorkspace> inner, std::shared_ptr<QStringList> refused)
        : inner_(std::move(inner)), refused_(std::move(refused))
    {
    }
    // Mutations pass straight through and leave no note; a refusal is noticed on the transport
    // alone.
    void applyMutation(const QByteArray& body, const std::optional<Item>& after, bool deletes) override
    {
        inner_->applyMutation(body, after, deletes);
    }
    ZazorClient::LocalTransport transport() override
    {
        // The closure holds the inner transport and the list by value and has no pointer to this
        // wrapper, so a call made through it does not depend on this object still being there.
        return [inner = inner_->transport(), refused = refused_](ZazorClient::Request request) {
            return recorded(inner, refused, std::move(request));
        };
    }

private:
    // The arguments live in the frame, not in the caller's closure.
    static QCoro::Task<ZazorClient::Response> recorded(ZazorClient::LocalTransport inner,
                                                       std::shared_ptr<QStringList> refused,
                                                       ZazorClient::Request request)
    {
        // The name is put together before the request is moved into the inner transport, as the
        // catch block needs it after the request is gone.
        const QString name = QString::fromLatin1(request.method) + u' ' + request.url.path();
        try {
            co_return co_await inner(std::move(request));
        } catch (const ZazorClient::APIError& error) {
            // Other API errors go unrecorded. Both kinds are thrown on, so the caller sees the
            // same failure as it would without the recorder.
            if (error.code == QLatin1String("account_required"))
                refused->append(name);
            throw;
        }
    }

    std::unique_ptr<GuestWorkspace> inner_;
    std::shared_ptr<QStringList> refused_;
};

// A new guest's main window, built as the program builds it, whose service
// is a loopback server that records every request reaching the network.
class GuestStart : public ::testing::Test {
protected:
    // Declared first and therefore destroyed last, after the settings object whose file lies in
    // it.
    TempDir folder;
    // Read while the fixture is constructed, before SetUp overwrites the variable; TearDown writes
    // it back.
    QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    LoopbackServer server;
    QtHttpTransport network;
    ManualClock clock;
    InMemoryNotificationCenter notifications;
    std::unique_ptr<QSettings> defaults;
    std::unique_ptr<AnalyticsTracker> tracker;
    std::unique_ptr<AnalyticsConsent> consent;
    std::unique_ptr<AppPreferences> preferences;
    std::unique_ptr<Session> session;
    std::unique_ptr<QMainWindow> window;
    // One list for the whole test: a workspace made by the factory below gets a copy of this
    // pointer, not a list of its own.
    std::shared_ptr<QStringList> refused = std::make_shared<QStringList>();
    // Not owned here: the window is its parent and deletes it, so the pointer dangles once the
    // window is reset.
    RootView* root = nullptr;

    void SetUp() override
    {
        // Redirected before the session and the window exist, so that a data folder they look up
        // through this variable lies in the temporary one.
        qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
        defaults = std::make_unique<QSettings>(folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        UserDefaults::setStandard(defaults.get());
        PushCenter::shared().setNotificationCenter(&notifications);
        L10n::configure(QStringLiteral("en"), {});
        // The preferences pointer is null until this call fills it, and the root view below is
        // built from what it points to.
        preferences_fixture::makePreferences(*defaults, clock, consent, tracker, preferences);
        session = std::make_unique<Session>(
            KeychainStore(QStringLiteral("app.zazor.client.tokens"), false, std::make_shared<InMemorySecretStore>()),
            defaults.get(),
            [this](ZazorClient::Auth auth) {
                // Clients made by the session through this factory talk to the loopback server.
                // The platform given here matches the "surface=macos" in the query the first test
                // expects.
                ZazorClient::Config config;
                config.baseURL = server.baseUrl();
                config.platform = QStringLiteral("macos");
                config.appVersion = QStringLiteral("1.0.0");
                config.analyticsAllowed = [] { return false; };
                return ZazorClient(config, &network, std::move(auth));
            },
            clock);

        // Starts from the program's own parts and swaps the data factory alone, so the rest of the
        // window is put together as in the program.
        RootView::Parts parts = RootView::Parts::application();
        parts.makeData = [this](const QString& userId, ZazorClient client, std::optional<AuthUser> localUser) {
            AppData::Environment environment;
            // Wraps the real store-backed workspace in the recorder. The lambda keeps the
            // fixture's address, which holds because TearDown destroys the window before the
            // fixture's members go.
            environment.makeWorkspace = [this](LocalStore& store, const AuthUser& user) {
                return std::make_unique<RecordingWorkspace>(
                    std::make_unique<StoreGuestWorkspace>(store, user, QStringLiteral("Me"),
                                                          [](const QString&) {}, SystemClock::shared()),
                    refused);
            };
            return std::make_unique<AppData>(userId, std::move(client), std::move(localUser), environment);
        };
        window = std::make_unique<QMainWindow>();
        window->resize(1100, 760);
        root = new RootView(*session, *preferences, std::move(parts), window.get());
        window->setCentralWidget(root);
        window->show();
        // Comes last, when the window is already there to react to it. The user's data need not
        // exist when this returns, which is why the first test waits for it.
        session->startLocal();
    }

    void TearDown() override
    {
        // The window goes first, because its root view was built on the session and the
        // preferences. The process-wide notification center and standard settings are detached
        // afterwards, before the fixture's own objects behind them are destroyed.
        window.reset();
        session.reset();
        preferences.reset();
        PushCenter::shared().setNotificationCenter(nullptr);
        UserDefaults::setStandard(nullptr);
        qputenv("XDG_DATA_HOME", savedDataHome);
    }

    // Unlike the names of refused requests, which use the path alone, these keep the query: "GET
    // /api/v1/public/world?surface=macos" is one whole name and has to match as such.
    QStringList networkRequests() const
    {
        QStringList names;
        for (const LoopbackServer::Request& request : server.requests())
            names.append(QString::fromLatin1(request.method + ' ' + request.target));
        return names;
    }
};

// Every tab a guest has is opened in turn, and left time to load. Only the
// service's public answers are asked of it: the world's switches and whether
// chats are offered without an account, and the catalogue of on-device
// models once the assistant shows. The device refuses what needs an account
// (connected calendars, say), but only reads, which offer no account.
TEST_F(GuestStart, AGuestAsksTheServiceNothingAndIsOfferedNoAccount)
{
    // The data object appears some time after the session starts. Without this wait the next line
    // could dereference null.
    ASSERT_TRUE(QTest::qWaitFor([this] { return root->data() != nullptr; }, eventWaitMs));
    AppData& data = *root->data();
    ASSERT_TRUE(data.isLocal());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), eventWaitMs));
    const QStringList publicAnswers{QStringLiteral("GET /api/v1/public/world?surface=macos"),
                                    QStringLiteral("GET /api/v1/talk/availability")};
    // Checked once before any tab is opened by the test: at this point the catalogue of on-device
    // models is not among the accepted requests yet.
    for (const QString& request : networkRequests())
        EXPECT_TRUE(publicAnswers.contains(request)) << "asked at start: " << request.toStdString();
    for (const AppTab tab : AppTab::allCases()) {
        data.router().setTab(tab);
        // Runs the event loop for 300 ms so that the tab can send its requests; without it the
        // loop would switch tabs before deferred work had a chance to start.
        QTest::qWait(300);
    }
    data.router().setTab(AppTab::today);
    QTest::qWait(300);
    // Looks at the full record again, start included, now with the catalogue request accepted as
    // well.
    for (const QString& request : networkRequests()) {
        if (request != QLatin1String("GET /api/v1/ai/device-catalog") && !publicAnswers.contains(request))
            ADD_FAILURE() << "on the network: " << request.toStdString();
    }
    // A refused "GET" passes, while a refused "POST" or "PATCH" fails the test: merely opening a
    // tab must not try to change something that needs an account.
    for (const QString& request : *refused) {
        if (!request.startsWith(QLatin1String("GET ")))
            ADD_FAILURE() << "refused on the device: " << request.toStdString();
    }
    // Read after the whole round of tabs, so a moment raised by one of them and still standing
    // shows up here.
    EXPECT_EQ(data.router().guestMoment(), std::nullopt);
}

// The desktop widgets speak the language chosen in the program: a new
// choice writes their snapshot again in it.
TEST_F(GuestStart, TheDesktopWidgetsFollowTheProgramsLanguage)
{
    // A snapshot that is missing, or whose creation year is 1 or less, counts as not written. It
    // yields an empty string, which equals neither "en" nor "ru", so the waits below go on
    // polling.
    const auto written = [] {
        const std::optional<WidgetSnapshot> snapshot = WidgetSnapshot::read(WidgetShared::folder());
        return snapshot && snapshot->createdAt.date().year() > 1 ? snapshot->locale : QString();
    };
    // The English snapshot has to be seen first; only then does a later "ru" prove that the change
    // of language caused a rewrite.
    ASSERT_TRUE(QTest::qWaitFor([&] { return written() == u"en"; }, eventWaitMs));
    preferences->setLocaleChoice(QStringLiteral("ru"), std::nullopt);
    EXPECT_TRUE(QTest::qWaitFor([&] { return written() == u"ru"; }, eventWaitMs)) << written().toStdString();
    // The language is set through a static call and outlives the fixture, so English is put back
    // for whatever runs next.
    L10n::configure(QStringLiteral("en"), {});
}

}  // namespace guest_start_test
