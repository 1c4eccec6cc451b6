#include "DozudOru/mainwindow/GamesWebPage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtGui/QOpenGLContext>
#include <QtNetwork/QNetworkCookie>
#include <QtWebEngineCore/QWebEngineCookieStore>
#include <QtWebEngineCore/QWebEngineNewWindowRequest>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineWidgets/QWebEngineView>

#include <unistd.h>

#include <memory>

Q_LOGGING_CATEGORY(lcGamesWeb, "app.zazor.client.games.web")

// Qt GUI's setter of the context that the contexts of its windows share;
// exported by Qt GUI, declared only among its private headers.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

// The web engine needs the context that Qt GUI makes at its start when a
// program asks for shared contexts before the application object; this
// program does not (that would load the graphics driver at every start),
// and without one the engine does not start. A context made now stands in
// for it, and as the program's windows do not share with that one, the
// engine draws in software.
void standInForTheSharedContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    if (!context->create())
        qCInfo(lcGamesWeb) << "no graphics context: the games page draws in software";
    qt_gl_set_global_share_context(context);
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --disable-gpu");
}

// Whether the web engine can start in this process. It ends the whole
// program when its page process is missing, and when it runs as root with
// its sandbox on; a page is then not made (the games open in the browser).
// A root run that switched the sandbox off itself (the tests do) may go on.
bool engineCanStart()
{
    const QString process = qEnvironmentVariableIsSet("QTWEBENGINEPROCESS_PATH")
                                ? qEnvironmentVariable("QTWEBENGINEPROCESS_PATH")
                                : QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) +
                                      QStringLiteral("/QtWebEngineProcess");
    if (!QFileInfo(process).isExecutable() &&
        !QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/QtWebEngineProcess")).isExecutable()) {
        qCWarning(lcGamesWeb) << "no web page process at" << process;
        return false;
    }
    const bool sandboxOff = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
                            qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QStringLiteral("--no-sandbox"));
    if (geteuid() == 0 && !sandboxOff) {
        qCWarning(lcGamesWeb) << "the web engine's sandbox does not run as root";
        return false;
    }
    return true;
}

// The games pages' web profile: off the record (cookies, storage and cache
// in memory only), one for the program's run, so that a game keeps its
// state from one sheet to the next until the program quits. It keeps its
// own list of the cookies of its store, which the store tells of only as
// they come and go: the profile is new, so the list holds every cookie.
class GamesProfile : public QObject {
public:
    static GamesProfile& shared()
    {
        // Goes with the application object, after the windows (and the
        // pages in them), which the engine needs gone first.
        static QPointer<GamesProfile> profile;
        if (!profile)
            profile = new GamesProfile(QCoreApplication::instance());
        return *profile;
    }

    QWebEngineProfile* profile() const { return profile_; }

    void removeCookies(const GamesWebPage::CookiePick& pick, std::function<void()> done)
    {
        auto left = std::make_shared<QList<QNetworkCookie>>();
        for (const QNetworkCookie& cookie : std::as_const(cookies_))
            if (pick(cookie.domain(), cookie.name()))
                left->append(cookie);
        if (left->isEmpty()) {
            done();
            return;
        }
        // Settled by the store's own word on each removal, once.
        auto watch = std::make_shared<QMetaObject::Connection>();
        *watch = connect(profile_->cookieStore(), &QWebEngineCookieStore::cookieRemoved, this,
                         [watch, left, done](const QNetworkCookie& removed) {
                             left->removeIf([&](const QNetworkCookie& one) { return one.hasSameIdentifier(removed); });
                             if (!left->isEmpty() || !*watch)
                                 return;
                             QObject::disconnect(*watch);
                             done();
                         });
        for (const QNetworkCookie& cookie : std::as_const(*left))
            profile_->cookieStore()->deleteCookie(cookie);
    }

private:
    explicit GamesProfile(QObject* parent) : QObject(parent), profile_(new QWebEngineProfile(this))
    {
        setObjectName(QStringLiteral("games.web.profile"));
        profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile_->setSpellCheckEnabled(false);
        QWebEngineSettings* settings = profile_->settings();
        // Sound and video of a game may start by themselves.
        settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
        // An address of a scheme the engine does not load itself (mailto,
        // magnet, this program's own) would go to the desktop, which starts
        // another program or one of ours: nothing leaves the page that way.
        settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        QWebEngineCookieStore* store = profile_->cookieStore();
        connect(store, &QWebEngineCookieStore::cookieAdded, this, [this](const QNetworkCookie& added) {
            cookies_.removeIf([&](const QNetworkCookie& one) { return one.hasSameIdentifier(added); });
            cookies_.append(added);
        });
        connect(store, &QWebEngineCookieStore::cookieRemoved, this, [this](const QNetworkCookie& removed) {
            cookies_.removeIf([&](const QNetworkCookie& one) { return one.hasSameIdentifier(removed); });
        });
    }

    QWebEngineProfile* profile_;
    QList<QNetworkCookie> cookies_;
};

// A page that asks the program where each navigation goes.
class PolicyPage : public QWebEnginePage {
public:
    PolicyPage(const GamesWebPage::Hooks& hooks, QObject* parent)
        : QWebEnginePage(GamesProfile::shared().profile(), parent), hooks_(hooks)
    {
        // A new window (a link with a target, a script's window.open) is
        // not opened: its address is the page's, the browser's or nobody's.
        connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
            const QUrl url = request.requestedUrl();
            if (hooks_.mayLoad(url, GamesNavigation::Frame::newWindow))
                load(url);
        });
        connect(this, &QWebEnginePage::loadFinished, this, [this](bool ok) { shown_ = shown_ || ok; });
        connect(this, &QWebEnginePage::renderProcessTerminated, this,
                [this](RenderProcessTerminationStatus status, int code) {
                    qCWarning(lcGamesWeb) << "the page process ended:" << int(status) << code;
                    if (status != NormalTerminationStatus && !shown_ && hooks_.failed)
                        hooks_.failed();
                });
        setBackgroundColor(hooks.background);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        return hooks_.mayLoad(url, isMainFrame ? GamesNavigation::Frame::main : GamesNavigation::Frame::sub);
    }

private:
    GamesWebPage::Hooks hooks_;
    bool shown_ = false;
};

class WebEngineGamesPage final : public GamesWebPage {
public:
    WebEngineGamesPage(const Hooks& hooks, QWidget* parent) : view_(new QWebEngineView(parent))
    {
        view_->setObjectName(QStringLiteral("games.web"));
        // The page belongs to the view and goes with it, before the profile.
        view_->setPage(new PolicyPage(hooks, view_));
        view_->setContextMenuPolicy(Qt::NoContextMenu);
    }

    ~WebEngineGamesPage() override { delete view_; }

    QWidget* widget() const override { return view_; }

    void removeCookies(CookiePick pick, std::function<void()> done) override
    {
        GamesProfile::shared().removeCookies(pick, std::move(done));
    }

    void load(const QUrl& url) override
    {
        if (view_)
            view_->load(url);
    }

private:
    QPointer<QWebEngineView> view_;
};

}  // namespace

extern "C" Q_DECL_EXPORT GamesWebPage* zazor_make_games_web_page(const GamesWebPage::Hooks& hooks, QWidget* parent)
{
    if (!engineCanStart())
        return nullptr;
    standInForTheSharedContext();
    return new WebEngineGamesPage(hooks, parent);
}
