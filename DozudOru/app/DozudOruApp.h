#pragma once

#include "DozudOru/root/intents/IntentCommand.h"

#include "ZazorKit/routes/Route.h"
#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <memory>
#include <optional>

class AppPreferences;
class HttpTransport;
class CalmMotionRoot;
class MacAppDelegate;
class MacCalendarWindow;
class MacCommands;
class QMainWindow;
class QWidget;
class RootView;
class Session;

// The application: the session and the preferences every window shares,
// the windows ("main", "calendar" and one detail window per route), the
// menu commands, and the start-up work of the main window (restoring the
// session, connecting analytics, refreshing the text overrides).
class DozudOruApp : public QObject {
    Q_OBJECT
public:
    struct Options {
        // When the restored session is signed out, go on in the guest
        // workspace on this computer.
        bool startLocal = false;
    };

    explicit DozudOruApp(Options options, QObject* parent = nullptr);
    ~DozudOruApp() override;

    // Made once, on first use.
    Session& session();
    AppPreferences& preferences();

    // The session over the keychain service "app.zazor.client.tokens".
    std::unique_ptr<Session> makeSession();
    // The client of the configured service for the session.
    static ZazorClient makeClient(ZazorClient::Auth auth);
    // What the main thread's exchanges are made through (the network
    // module's, loaded at the first one when nothing loaded it before); it
    // goes with the application.
    static HttpTransport* networkTransport();
    // A transport of its own (its own connections and cookies), for what
    // must share nothing with the service's exchanges; it goes with `owner`
    // and takes its exchanges with it.
    static HttpTransport* makeNetworkTransport(QObject* owner);

    // Opens or brings forward a window: "main" or "calendar".
    void openWindow(const QString& identifier);
    void openDetail(const std::optional<Route>& route);
    QMainWindow* mainWindow() const;
    MacCalendarWindow* calendarWindow() const;
    RootView* rootView() const;
    MacCommands* commands() const;
    // The main window over the root view, with the commands on its menu
    // bar; closing it hides it.
    static QMainWindow* makeMainWindow(Session& session, AppPreferences& preferences, MacCommands& commands);
    // Gives a window of its own (calendar, detail), which has a layout, the
    // menu bar with the application's commands.
    static void carryCommands(QWidget* window, MacCommands& commands);

    // An address the system asked the application to open: it opens
    // screens and fills forms, and changes data only once the user confirms.
    void openUrl(const QUrl& url);
    // An intent address that a start of this user's command line handed over.
    void runCommand(const QUrl& url);

    // Connects the analytics tracker for the session's current identity.
    QCoro::Task<> configureAnalytics();
    // Restore, analytics, text overrides (none for a guest); in this order.
    QCoro::Task<> launch();

private:
    void showMain();
    // Tells, over the main window, what the start mended in the settings.
    void tellRepaired(const QString& notice);
    // Carries out an intent of the command line.
    void runIntent(IntentCommand command);
    void applyAppearance();

    Options options_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<AppPreferences> preferences_;
    MacAppDelegate* delegate_ = nullptr;
    CalmMotionRoot* calmMotion_ = nullptr;
    QPointer<QMainWindow> main_;
    QPointer<RootView> root_;
    QPointer<MacCommands> commands_;
    QPointer<MacCalendarWindow> calendar_;
    // Each launch of the main content; an older one stops when a newer starts.
    quint64 launches_ = 0;
};
