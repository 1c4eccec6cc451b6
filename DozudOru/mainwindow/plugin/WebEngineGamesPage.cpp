#include "DozudOru/mainwindow/GamesWebPage.h"
#include "DozudOru/mainwindow/plugin/WebEngineStart.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtNetwork/QNetworkCookie>
#include <QtWebEngineCore/QWebEngineCookieStore>
#include <QtWebEngineCore/QWebEngineNewWindowRequest>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineWidgets/QWebEngineView>

#include <memory>
#include <utility>

Q_LOGGING_CATEGORY(lcGamesWeb, "app.zazor.client.games.web")

namespace {

// A session cookie of no real site, set after the store was asked for all
// its cookies: the store tells of it after it told of every cookie it
// loaded, so its word marks the list complete.
const QUrl loadMarkOrigin(QStringLiteral("https://cookies-loaded.invalid/"));
const QByteArray loadMarkName("zazor-cookies-loaded");

// The games pages' web profile, one for the program and kept on disk (its
// cookies, storage and cache), so that a game keeps its progress and its
// own settings from one sheet, and one run, to the next. It keeps its own
// list of the cookies of its store, which the store tells of only as they
// come and go, and, once asked, of all that it holds: the list is asked for
// when the profile is made, and cookies are removed only once it came, so
// that those an earlier run left are among them.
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
        if (!loaded_) {
            afterLoad_.append([this, pick, done = std::move(done)]() mutable { removeCookies(pick, std::move(done)); });
            return;
        }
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
    explicit GamesProfile(QObject* parent)
        : QObject(parent), profile_(new QWebEngineProfile(QStringLiteral("games"), this))
    {
        setObjectName(QStringLiteral("games.web.profile"));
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
            if (isLoadMark(added)) {
                markLoaded(added);
                return;
            }
            cookies_.removeIf([&](const QNetworkCookie& one) { return one.hasSameIdentifier(added); });
            cookies_.append(added);
        });
        connect(store, &QWebEngineCookieStore::cookieRemoved, this, [this](const QNetworkCookie& removed) {
            cookies_.removeIf([&](const QNetworkCookie& one) { return one.hasSameIdentifier(removed); });
        });
        store->loadAllCookies();
        store->setCookie(QNetworkCookie(loadMarkName, QByteArrayLiteral("1")), loadMarkOrigin);
    }

    static bool isLoadMark(const QNetworkCookie& cookie)
    {
        return cookie.name() == loadMarkName && cookie.domain().endsWith(loadMarkOrigin.host());
    }

    void markLoaded(const QNetworkCookie& mark)
    {
        profile_->cookieStore()->deleteCookie(mark, loadMarkOrigin);
        if (loaded_)
            return;
        loaded_ = true;
        const QList<std::function<void()>> waiting = std::exchange(afterLoad_, {});
        for (const std::function<void()>& next : waiting)
            next();
    }

    QWebEngineProfile* profile_;
    QList<QNetworkCookie> cookies_;
    bool loaded_ = false;
    QList<std::function<void()>> afterLoad_;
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
    if (!WebEngineStart::ready())
        return nullptr;
    return new WebEngineGamesPage(hooks, parent);
}
