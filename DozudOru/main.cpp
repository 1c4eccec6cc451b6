#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/app/CommandLineInfo.h"
#include "DozudOru/app/DozudOruApp.h"
#include "DozudOru/app/TodayRowsWatch.h"
#include "DozudOru/app/SettingsRecovery.h"
#include "DozudOru/root/RootView.h"
#include "DozudOru/root/intents/IntentCommand.h"
#include "DozudOru/root/intents/PaymentVerbs.h"
#include "DozudOru/root/intents/VerbExit.h"
#include "DozudOru/root/intents/ZazorShortcuts.h"
#include "ZazorKit/analytics/HangWatch.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/session/Session.h"
#include "ZazorKit/text/ControlCharacters.h"
#include "ZazorWorld/atlas/DecodedSheetCache.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "api/client/ExchangeHold.h"
#include "design-system/SymbolTable.h"
#include "design-system/ZazorStyle.h"
#include "l10n/engine/L10n.h"
#include "platform/async/AfterFirstPaint.h"
#include "platform/async/WorkerThreads.h"
#include "platform/diagnostics/FirstFrameReport.h"
#include "platform/diagnostics/TimerCensus.h"
#include "platform/files/PrivateTemp.h"
#include "platform/files/ProfileFolders.h"
#include "platform/fonts/FontConfiguration.h"
#include "platform/memory/HeapRelease.h"
#include "platform/network/NetworkModule.h"
#include "platform/urls/UrlSchemeHandoff.h"
#include "store/DecodedItems.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTextStream>
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFuture>
#include <QtCore/QThreadPool>
#include <QtGui/QFontDatabase>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <functional>

namespace dozud_oru_main {

const QStringList schemes{QStringLiteral("zazor"), QStringLiteral("zazor-direct")};

// What this start is to open: an address of the program's schemes among
// the arguments, else the address of a "say" that no running program took
// (this start then opens with it); none for a plain start.
std::optional<QUrl> startAddress(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1)) {
        if (CommandLineInfo::isLink(argument, schemes))
            return QUrl(argument);
    }
    const std::optional<IntentCommand> command = IntentCommand::fromArguments(arguments.mid(1));
    if (command && command->verb == IntentCommand::Verb::say)
        return command->address();
    return std::nullopt;
}

// Sees a window paint for the first time: the writes the start put off
// run then, and the start-up test and benchmark quit there (at the first
// frame, not at the first turn of the event loop, which may come before
// anything is drawn), or, when that frame is the loading view, once what
// replaces it has painted.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(bool quits, QObject* parent) : QObject(parent), quits_(quits) {}

    // What runs just before the quit, while the window is still there.
    void beforeQuit(std::function<void()> look) { beforeQuit_ = std::move(look); }
    // Whether the window shows what the start came to: a start that paints
    // its loading view first (the keychain is still being read) quits once
    // what replaces it has painted, so that a start over data that cannot
    // be opened is told as such.
    void quitOnceSettled(std::function<bool()> settled) { settled_ = std::move(settled); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        if (!painted_) {
            if (!static_cast<QWidget*>(watched)->isWindow())
                return false;
            painted_ = true;
            // The frame is told on the next turn, after the first piece of
            // the work it releases, which runs in that turn: the window's
            // thread is free for the user only then, as a watcher of its
            // event loop from outside sees it.
            AfterFirstPaint::painted();
            QTimer::singleShot(0, QCoreApplication::instance(), &FirstFrameReport::send);
        }
        if (!quits_) {
            QCoreApplication::instance()->removeEventFilter(this);
            return false;
        }
        if (settled_ && !settled_())
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (beforeQuit_)
                beforeQuit_();
            QCoreApplication::quit();
        });
        return false;
    }

private:
    bool quits_;
    bool painted_ = false;
    std::function<void()> beforeQuit_;
    std::function<bool()> settled_;
};

void nameApplication()
{
    QCoreApplication::setOrganizationDomain(QStringLiteral("zazor.app"));
    QCoreApplication::setApplicationName(QStringLiteral("zazor"));
}

// Whether the command line is answered in the terminal: help, the version,
// a verb or a refusal. Only then is the interface language set this early;
// a start of the window leaves the catalogue's tables to a worker.
bool answersInTheTerminal(const QStringList& given)
{
    for (const QString& argument : given) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h") ||
            argument == QLatin1String("--version") || argument == QLatin1String("-v"))
            return true;
    }
    return IntentCommand::isVerb(given) || PaymentVerbs::matches(given)
        || !CommandLineInfo::strayWord(given, schemes).isEmpty();
}

// What the program's parts log is for a window's run: a verb's terminal
// reads the verb's answer alone, in the user's language (QT_LOGGING_RULES
// still turns them on).
void quietLogs(bool quiet)
{
    QLoggingCategory::setFilterRules(quiet ? QStringLiteral("app.zazor.client*=false") : QString());
}

int runPaymentVerb(int argc, char* argv[], const QStringList& given)
{
    QCoreApplication core(argc, argv);
    ProfileFolders::prepare();
    return PaymentVerbs::run(
        given, QDateTime::currentDateTimeUtc(), WidgetShared::folder(),
        [](const QUrl& address) { return UrlSchemeHandoff::sendCommand(address); },
        [](const QString& line) { QTextStream(stdout) << line << Qt::endl; },
        [](const QString& line) { QTextStream(stderr) << "DozudOru: " << line << Qt::endl; });
}

// However the start goes, the test ends.
constexpr int quitAfterStartLimitMs = 60000;
constexpr int settledAfterStartMs = 5000;

}  // namespace dozud_oru_main

// Options: "--help" and "--version" print and exit; "--guest" goes on in
// the guest workspace when nobody is signed in; "--environment <word>"
// chooses the service; "--quit-after-start" quits once the first window has
// painted what the start came to (the start-up test and benchmark). One
// program runs per user: a later start hands its address of the program's
// schemes, or the request to come forward, to the running one and ends.
int main(int argc, char* argv[])
{
    // Before any file is opened, which could take the benchmark's number.
    FirstFrameReport::claim();
    // Before any thread starts: they keep the slice they are made with.
    WorkerThreads::favourWindow();
    // Help and version are printed before anything starts: no window, no
    // display needed.
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given.append(QString::fromLocal8Bit(argv[i]));
    // What is printed before any window is in the interface language too.
    const bool inTheTerminal = dozud_oru_main::answersInTheTerminal(given);
    if (inTheTerminal) {
        dozud_oru_main::quietLogs(true);
        dozud_oru_main::nameApplication();
        QSettings defaults;
        CommandLineInfo::useInterfaceLanguage(defaults);
    }
    // A verb given more words than it takes does nothing with any of them,
    // and a word that is no verb, option or address starts nothing.
    for (const QString& refusal :
         {IntentCommand::misuse(given), CommandLineInfo::strayWord(given, dozud_oru_main::schemes)}) {
        if (!refusal.isEmpty()) {
            QTextStream(stderr) << "DozudOru: " << refusal << Qt::endl;
            return VerbExit::refused;
        }
    }
    if (const std::optional<QString> text = CommandLineInfo::answer(given)) {
        QTextStream(stdout) << *text;
        return 0;
    }
    // The payment verbs need no display: they only write the shared file.
    if (PaymentVerbs::matches(given))
        return dozud_oru_main::runPaymentVerb(argc, argv, given);
    // The font configuration is read on a worker while the application and
    // its style start, and so are the catalogue's tables of the three
    // languages; the first text looked up waits for them only if they are
    // not done yet.
    FontConfiguration::loadAside();
    QThreadPool::globalInstance()->start([] { L10n::bundled(); });
    QApplication app(argc, argv);
    TimerCensus::installFromEnvironment(app);
    dozud_oru_main::nameApplication();
    QApplication::setDesktopFileName(QStringLiteral("app.zazor.client"));
    ZazorStyle::install();
    // The profile's folders and settings are the user's alone before
    // anything is written to them.
    ProfileFolders::prepare();
    const QStringList arguments = QApplication::arguments();
    // An intent verb ("add", "say", "focus") runs before any window.
    if (const std::optional<int> code = ZazorShortcuts::runFromArguments(arguments.mid(1)))
        return *code;
    // A "say" that no running program took opens the window here.
    if (inTheTerminal)
        dozud_oru_main::quietLogs(false);
    const std::optional<QUrl> link = dozud_oru_main::startAddress(arguments);
    UrlSchemeHandoff handoff(dozud_oru_main::schemes);
    if (handoff.claim(link) == UrlSchemeHandoff::Claim::handedOver)
        return 0;
    // The list of the installed fonts is read on a worker (once the
    // configuration read aside is in) while this thread goes on with the
    // store and the window: its first text would otherwise wait for it.
    // Then, on a thread below this one, the world's art, one large embedded
    // picture that the world's figures draw from, is read (from the decoded
    // copy the cache folder keeps, or decoded and kept when there is none
    // for this build's picture), rather than on this thread when a figure
    // first draws; and what an older build left readable by others loses
    // their rights. Both wait for the fonts: the first frame rarely shows a
    // figure (the world card rises in after it), and on a machine of two
    // cores they would otherwise take turns from the window's build and from
    // the fonts it waits for.
    DecodedSheetCache::setFolder(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    QThreadPool::globalInstance()->start([] {
        FontConfiguration::readDatabase();
        WorkerThreads::startBehind([] { WorldAtlas::bundled(); });
        WorkerThreads::startBehind([] { ProfileFolders::tighten(); });
    });
    // This is the one running program: what an earlier run left in its
    // private folders belongs to nobody now.
    PrivateTemp::sweep();
    // Before anything reads the settings: a damaged file is set aside and
    // the guest's workspace it named found again.
    SettingsRecovery::repairAtStart();
    AppEnvironment::applyLaunchSettings(arguments);

    // What the start writes waits for its first frame, and so do the
    // service's exchanges, which then wait for the network module (Qt
    // Network and the libraries behind it) to be loaded, the secure
    // transport set up and the system's proxy lookup asked once, on
    // workers: the first exchange would otherwise do all of it on this
    // thread, in a turn the window's first screens also need.
    AfterFirstPaint::beginWaiting();
    ExchangeHold::install([]() -> QCoro::Task<> {
        co_await AfterFirstPaint::firstFrame();
        QCoro::Task<> proxies = NetworkModule::proxiesLookedUp(AppEnvironment::baseURL());
        co_await NetworkModule::prepared();
        co_await std::move(proxies);
    });
    const bool quitsAfterStart = arguments.contains(QStringLiteral("--quit-after-start"));
    auto* firstPaint = new dozud_oru_main::FirstPaintWatch(quitsAfterStart, &app);
    app.installEventFilter(firstPaint);
    if (FirstFrameReport::asksForTodayRows())
        new TodayRowsWatch(&app);
    // The symbol font, which only a room's overlay sets text in (the symbols
    // are drawn from its data), is registered aside after the first frame:
    // registering a font has the list of fonts read again, which the first
    // text would wait for. Registered on another thread, it empties that
    // thread's cache of resolved fonts, not this one's; the list is read
    // again there too.
    QFuture<void> symbolFont;
    AfterFirstPaint::later(&app, [&symbolFont] {
        symbolFont = QtConcurrent::run([] {
            SymbolTable::fontFamily();
            QFontDatabase::families();
        });
    });
    // The lists a screen reads as it opens share one decode of each item.
    DecodedItems::setBursts(true);
    int code = 0;
    {
        DozudOruApp::Options options;
        options.startLocal = arguments.contains(QStringLiteral("--guest"));
        DozudOruApp application(options);
        QObject::connect(&handoff, &UrlSchemeHandoff::received, &application, &DozudOruApp::openUrl);
        QObject::connect(&handoff, &UrlSchemeHandoff::commandReceived, &application, &DozudOruApp::runCommand);
        QObject::connect(&handoff, &UrlSchemeHandoff::showRequested, &application,
                         [&application] { application.openWindow(QStringLiteral("main")); });
        if (link)
            application.openUrl(*link);
        // A start that only checks that the program starts says when it
        // could not open the data (a damaged or unreadable file), as the
        // window does, with the code the help gives a file that could not
        // be read or written.
        std::optional<QString> startFailure;
        firstPaint->beforeQuit([&application, &startFailure] {
            if (const RootView* root = application.rootView())
                startFailure = root->storeFailure();
        });
        firstPaint->quitOnceSettled([&application] {
            return application.session().state().kind() != Session::State::Kind::loading;
        });

        // The start builds and drops large lists (the first screen's rows, the
        // counts' reads); once it has settled their pages go back to the system.
        QTimer::singleShot(dozud_oru_main::settledAfterStartMs, &app, [] { HeapRelease::now(); });
        if (quitsAfterStart)
            QTimer::singleShot(dozud_oru_main::quitAfterStartLimitMs, &app, &QApplication::quit);
        // Crashes and hangs are recorded while analytics is allowed; what the
        // last run left is reported once the window is up.
        AfterFirstPaint::later(&app, [] { AppAnalytics::followCrashConsent(); });
        code = app.exec();
        if (startFailure && code == 0) {
            QTextStream(stderr) << "DozudOru: " << ControlCharacters::stripped(*startFailure) << Qt::endl;
            code = VerbExit::notSaved;
        }
        HangWatch::uninstall();
        // Reads of the fonts still under way end before the application they use.
        symbolFont.waitForFinished();
        FontConfiguration::readDatabase();
    }
    // Work the application's parts handed to worker threads as they went
    // (an engine's release, a last write) ends before the statics do.
    WorkerThreads::joinAll();
    return code;
}
