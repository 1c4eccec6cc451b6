#include "DozudOru/app/DozudOruApp.h"

#include "DozudOru/signin/SignInBrowser.h"
#include "platform/urls/WebAuthenticationSession.h"

#include "DozudOru/root/intents/ZazorShortcuts.h"
#include "platform/clock/SystemClock.h"
#include "platform/motion/DesktopMotion.h"
#include "DozudOru/root/motion/Motion.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/MacAnalyticsIdentity.h"
#include "DozudOru/app/MacAppDelegate.h"
#include "DozudOru/app/MacCalendarWindow.h"
#include "DozudOru/app/AppRoutes.h"
#include "DozudOru/booking/google/GoogleCalendarReturn.h"
#include "DozudOru/app/RouteWindows.h"
#include "DozudOru/app/SettingsRecovery.h"
#include "DozudOru/app/MacCommands.h"
#include "DozudOru/app/MacDetailWindow.h"
#include "DozudOru/app/PushCenter.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/root/RootView.h"
#include "DozudOru/world/CalmMotionRoot.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "ZazorKit/analytics/AnalyticsTracker.h"
#include "ZazorKit/analytics/AnalyticsUpload.h"
#include "ZazorKit/routes/DeepLink.h"
#include "ZazorKit/session/Session.h"
#include "api/account/NativeDistribution.h"
#include "design-system/Appearance.h"
#include "design-system/ui/WindowFront.h"
#include "l10n/generated/Desktop.h"
#include "platform/clock/SystemClock.h"
#include "platform/async/AfterFirstPaint.h"
#include "platform/network/NetworkModule.h"
#include "store/workspace/EarlierGuestWorkspace.h"

#include <QtCore/QSettings>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>

DozudOruApp::DozudOruApp(Options options, QObject* parent) : QObject(parent), options_(options)
{
    AppRoutes::install();
    RouteWindows::setOpener([this](const Route& route) { openDetail(route); });
    delegate_ = new MacAppDelegate(PushCenter::shared().notificationCenter(), this);
    // Every start opens on the pixel world, whatever a screen stored last time.
    PixelWorldSetting::setEnabled(UserDefaults::standard(), true);
    delegate_->applicationDidFinishLaunching();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            AppAnalytics::tracker().flush();
    });
    // Quitting closes every window as closing them by hand does, so each
    // writes out what it holds; the last one closed ends the program.
    commands_ = new MacCommands([this](const QString& id) { openWindow(id); }, [] { QApplication::closeAllWindows(); },
                                this);
    showMain();
    if (const std::optional<SettingsRecovery::Outcome> repaired = SettingsRecovery::takeOutcome())
        AfterFirstPaint::later(this, [this, repaired = *repaired] { tellRepaired(repaired.notice()); });
}

DozudOruApp::~DozudOruApp()
{
    RouteWindows::setOpener({});
    delete calendar_;
    delete main_;
}

QMainWindow* DozudOruApp::mainWindow() const
{
    return main_;
}

MacCalendarWindow* DozudOruApp::calendarWindow() const
{
    return calendar_;
}

RootView* DozudOruApp::rootView() const
{
    return root_;
}

MacCommands* DozudOruApp::commands() const
{
    return commands_;
}

Session& DozudOruApp::session()
{
    if (!session_)
        session_ = makeSession();
    return *session_;
}

AppPreferences& DozudOruApp::preferences()
{
    if (!preferences_) {
        preferences_ = std::make_unique<AppPreferences>(UserDefaults::standard(), SystemClock::shared());
        calmMotion_ = new CalmMotionRoot(*preferences_, DesktopMotion::system(), this);
        // Rows and words stand still too while the desktop's animations are off.
        Motion::followDesktop(&DesktopMotion::system());
        connect(preferences_.get(), &AppPreferences::themeChanged, this, &DozudOruApp::applyAppearance);
        connect(preferences_.get(), &AppPreferences::revisionChanged, this, &DozudOruApp::applyAppearance);
        connect(preferences_.get(), &AppPreferences::analyticsChoiceChanged, this, [this] { configureAnalytics(); });
        applyAppearance();
    }
    return *preferences_;
}

std::unique_ptr<Session> DozudOruApp::makeSession()
{
    auto session = std::make_unique<Session>(KeychainStore(QStringLiteral("app.zazor.client.tokens"), false),
                                             &UserDefaults::standard(), &DozudOruApp::makeClient,
                                             SystemClock::shared());
    // A guest whose settings lost their name reopens the workspace left on
    // the device; one bound to a move into an account stays closed.
    session->setEarlierLocalUser(&EarlierGuestWorkspace::reopenableUser);
    connect(session.get(), &Session::stateChanged, this, [this] { configureAnalytics(); });
    GoogleCalendarReturn::shared().follow(*session);
    return session;
}

HttpTransport* DozudOruApp::networkTransport()
{
    return NetworkModule::transport();
}

HttpTransport* DozudOruApp::makeNetworkTransport(QObject* owner)
{
    return NetworkModule::makeTransport(owner);
}

ZazorClient DozudOruApp::makeClient(ZazorClient::Auth auth)
{
    return ZazorClient(AppEnvironment::clientConfig(), networkTransport(), std::move(auth));
}

void DozudOruApp::applyAppearance()
{
    if (!preferences_)
        return;
    switch (preferences_->theme()) {
    case ThemeMode::system:
        Appearance::instance().setPreference(Appearance::Preference::system);
        break;
    case ThemeMode::light:
        Appearance::instance().setPreference(Appearance::Preference::light);
        break;
    case ThemeMode::dark:
        Appearance::instance().setPreference(Appearance::Preference::dark);
        break;
    }
    QGuiApplication::setApplicationDisplayName(L10n::Desktop::appName());
    if (main_)
        main_->setWindowTitle(L10n::Desktop::appName());
    if (commands_)
        commands_->refresh();
}

void DozudOruApp::showMain()
{
    if (main_) {
        // An address that opened a sheet just now (the program in front
        // took it at once) keeps that sheet above the window.
        WindowFront::bring(main_);
        return;
    }
    // Reading the session first, then the preferences, makes them in this order.
    Session& shared = session();
    AppPreferences& prefs = preferences();
    QMainWindow* window = makeMainWindow(shared, prefs, *commands_);
    root_ = qobject_cast<RootView*>(window->centralWidget());
    main_ = window;
    // The first screen is built before the window shows, which lays it out
    // once, with that screen (not the loading one, then again), and which
    // needs the fonts only once the build is done: meanwhile their list is
    // read aside.
    launch();
    window->show();
}

QMainWindow* DozudOruApp::makeMainWindow(Session& session, AppPreferences& preferences, MacCommands& commands)
{
    // Closing the main window hides it: the root view and the state it
    // published stay, so the other windows keep their content and the menu
    // commands keep working until the window comes back.
    auto* window = new QMainWindow;
    window->setObjectName(QStringLiteral("main"));
    window->setWindowTitle(L10n::Desktop::appName());
    window->setMinimumSize(560, 480);
    window->resize(1100, 760);
    window->setCentralWidget(new RootView(session, preferences, window));
    commands.attach(window->menuBar());
    return window;
}

void DozudOruApp::tellRepaired(const QString& notice)
{
    if (!main_)
        return;
    auto* box = new QMessageBox(QMessageBox::Information, L10n::Desktop::appName(), notice, QMessageBox::Ok, main_);
    box->setObjectName(QStringLiteral("settingsRepaired"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

void DozudOruApp::openWindow(const QString& identifier)
{
    if (identifier == QLatin1String("main")) {
        showMain();
        return;
    }
    if (identifier == QLatin1String("calendar")) {
        if (!calendar_) {
            calendar_ = new MacCalendarWindow(session());
            calendar_->setAttribute(Qt::WA_DeleteOnClose);
            carryCommands(calendar_, *commands_);
        }
        WindowFront::bring(calendar_);
    }
}

void DozudOruApp::openDetail(const std::optional<Route>& route)
{
    auto* window = new MacDetailWindow(session(), route);
    window->setAttribute(Qt::WA_DeleteOnClose);
    carryCommands(window, *commands_);
    window->show();
}

void DozudOruApp::carryCommands(QWidget* window, MacCommands& commands)
{
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("menuBar"));
    window->layout()->setMenuBar(bar);
    commands.attach(bar);
}

void DozudOruApp::openUrl(const QUrl& url)
{
    // A sign-in that waits for the browser takes its own callback first.
    if (SignInBrowser::shared().offer(url)) {
        showMain();
        return;
    }
    if (const std::optional<IntentCommand> command = IntentCommand::fromAddress(url)) {
        ZazorShortcuts::open(*command);
        showMain();
        return;
    }
    // A widget's click beside its links: the program, as it is.
    if (DeepLink::opensProgramOnly(url, NativeDistribution::callbackScheme())) {
        showMain();
        return;
    }
    // What a link opens is shown, never left behind other windows: its
    // window comes to the front, with the sheet the link opened above it.
    // A link this version does not know opens nothing, but the program
    // that was asked for still comes forward.
    if (const std::optional<DeepLink> link = DeepLink::fromUrl(url, NativeDistribution::callbackScheme()))
        PushCenter::shared().setPendingLink(link);
    showMain();
}

void DozudOruApp::runCommand(const QUrl& url)
{
    if (const std::optional<IntentCommand> command = IntentCommand::fromAddress(url)) {
        runIntent(*command);
        // A payment recorded from the command line is taken in quietly.
        if (command->verb != IntentCommand::Verb::financePending)
            showMain();
        return;
    }
    openUrl(url);
}

void DozudOruApp::runIntent(IntentCommand command)
{
    // Started and left to finish; it reports through a notification.
    [](IntentCommand command) -> QCoro::Task<> {
        try {
            co_await ZazorShortcuts::handle(std::move(command), SystemClock::shared());
        } catch (const std::exception& error) {
            qWarning() << "intent failed:" << error.what();
        }
    }(std::move(command));
}

QCoro::Task<> DozudOruApp::launch()
{
    const quint64 launch = ++launches_;
    QPointer<DozudOruApp> self(this);
    co_await session().restore();
    if (!self || launch != launches_)
        co_return;
    if (options_.startLocal && session().state().kind() == Session::State::Kind::guest)
        session().startLocal();
    co_await configureAnalytics();
    // A guest asks nothing of the service: the texts stay the built-in ones.
    if (!self || launch != launches_ || session().isLocal())
        co_return;
    co_await preferences().refreshOverrides(session().client(), false);
}

QCoro::Task<> DozudOruApp::configureAnalytics()
{
    if (AppEnvironment::isDemoPreview() || AppEnvironment::isProductionPreview())
        co_return;
    const Session::State state = session().state();
    if (state.kind() == Session::State::Kind::loading || !AppAnalytics::consentAllowed())
        co_return;
    const std::optional<QString> accountId =
        state.kind() == Session::State::Kind::signedIn ? std::optional<QString>(state.user()->id) : std::nullopt;
    const QString accessMode = session().isLocal() ? QStringLiteral("guest")
        : accountId                                 ? QStringLiteral("account")
                                                    : QStringLiteral("anonymous");
    const ZazorClient anonymous = makeClient(ZazorClient::Auth::none());
    const std::optional<ZazorClient> accountClient =
        accountId ? std::optional<ZazorClient>(session().client(*accountId)) : std::nullopt;
    const QString anonId = MacAnalyticsIdentity::identity(accountId, UserDefaults::standard());
    // The kit's upload: a refusal of analytics cancels a batch on its way.
    AppAnalytics::tracker().connect(
        anonId, accountId, accessMode,
        AnalyticsUpload::send([accountClient] { return accountClient; }, [accountId] { return accountId; },
                              anonymous));
    AppAnalytics::recordEnvironment();
}
