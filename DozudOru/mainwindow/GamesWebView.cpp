#include "DozudOru/mainwindow/GamesWebView.h"

#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/app/shims/UIApplication.h"
#include "DozudOru/app/shims/UIPasteboard.h"
#include "DozudOru/mainwindow/EmptyStateView.h"
#include "DozudOru/mainwindow/GamesPage.h"
#include "DozudOru/mainwindow/ServiceAddress.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "ZazorKit/session/Session.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Desktop.h"
#include "platform/async/OneShot.h"
#include "platform/urls/DesktopUrlOpener.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <chrono>

namespace games_web_view {

constexpr int closeSide = 40;
// A web store that never confirms the removal of the sign-in cookies does
// not hold the page back for longer.
constexpr std::chrono::seconds cookieWait(3);

// How much of the surface colour the close disc's material lets through of
// the page below it: the page shows faintly, the symbol reads over any page.
constexpr double materialOpacity = 0.78;

// The round close button: the "xmark" symbol on a translucent disc of the
// surface colour, with no rim, which the page shows through.
class CloseButton : public QToolButton {
public:
    explicit CloseButton(QWidget* parent) : QToolButton(parent)
    {
        setFixedSize(closeSide, closeSide);
        setCursor(Qt::PointingHandCursor);
        setAutoRaise(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor material = Theme::surface().current();
        material.setAlphaF(materialOpacity);
        painter.setPen(Qt::NoPen);
        painter.setBrush(material);
        painter.drawEllipse(QRectF(rect()));
        const qreal inset = 13;
        SymbolTable::paint(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), u"xmark",
                           isDown() ? Theme::textMuted().current() : Theme::text().current());
        if (FocusRing::shown(*this))
            FocusRing::paint(painter, QRectF(rect()), height() / 2.0);
    }
};

}  // namespace games_web_view

GamesWebView::GamesWebView(QString path, Session& session, Dismiss dismiss, std::optional<QUrl> base,
                           GamesWebPage::Factory makePage, QWidget* parent)
    : Screen(parent),
      path_(path.isEmpty() ? GamesPage::defaultPath : std::move(path)),
      session_(&session),
      dismiss_(std::move(dismiss)),
      base_(base.value_or(AppEnvironment::baseURL())),
      makePage_(std::move(makePage)),
      layers_(new QStackedLayout),
      preparing_(new QWidget),
      failure_(new EmptyStateView(QStringLiteral("gamecontroller"), L10n::Common::error(), QString())),
      noBrowser_(new EmptyStateView(QStringLiteral("gamecontroller"), L10n::Common::error(),
                                    L10n::Desktop::gamesNoBrowser())),
      closeButton_(new games_web_view::CloseButton(this))
{
    setObjectName(QStringLiteral("games.page"));
    if (const auto user = session.user())
        userId_ = user->id;

    auto* centred = new QVBoxLayout(preparing_);
    centred->addWidget(new ProgressSpinner(28), 0, Qt::AlignCenter);
    failure_->setObjectName(QStringLiteral("games.failed"));
    // Neither a web view nor a browser here: the user can try again once
    // a browser can open the page, or take it to one by hand. The
    // link copied is the plain page's, not the one-time sign-in hand-over.
    noBrowser_->setObjectName(QStringLiteral("games.noBrowser"));
    noBrowser_->addAction(QStringLiteral("games.retry"), L10n::Common::retry(), [this] { startPreparing(); });
    noBrowser_->addAction(QStringLiteral("games.copyLink"), L10n::Common::copyLink(), [this] {
        UIPasteboard::general().setUrl(GamesPage::plainURL(path_, base_, L10n::locale()));
    });
    layers_->addWidget(preparing_);
    layers_->addWidget(failure_);
    layers_->addWidget(noBrowser_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(layers_);

    closeButton_->setObjectName(QStringLiteral("games.close"));
    closeButton_->setAccessibleName(L10n::Common::done());
    closeButton_->setToolTip(L10n::Common::done());
    closeButton_->move(12, 4);
    closeButton_->raise();
    connect(closeButton_, &QToolButton::clicked, this, &GamesWebView::close);

    // Another user signed in, or the user signed out: the page is not theirs.
    connect(&session, &Session::stateChanged, this, [this] {
        const auto user = session_ ? session_->user() : std::nullopt;
        const std::optional<QString> id = user ? std::optional<QString>(user->id) : std::nullopt;
        if (id == userId_)
            return;
        url_.reset();
        close();
    });
    // The web view is made with the sheet, before its window shows: a web
    // view added to a window on screen makes that window anew for its
    // drawing, which loses the window's place (the sheet leaves its window
    // for the screen's corner).
    if (makePage_)
        page_ = makePage_(hooks(), this);
    if (page_)
        layers_->addWidget(page_->widget());
    showLayer(preparing_);
    addAppearanceTask(QStringLiteral("prepare"), [this](TaskGuard guard) { return prepare(guard); });
}

GamesWebView::~GamesWebView() = default;

QCoro::Task<> GamesWebView::prepare(TaskGuard guard)
{
    if (!session_)
        co_return;
    failed_ = false;
    showLayer(preparing_);
    if (page_) {
        co_await removeSignInCookies();
        if (!guard)
            co_return;
    }
    // A guest's workspace would refuse the hand-over and ask for an account,
    // which the page never asks for: the plain page opens.
    std::optional<ZazorClient> client;
    if (!session_->isLocal())
        client = session_->client();
    const QUrl address = co_await GamesPage::pageURL(path_, std::move(client), base_, L10n::locale());
    if (!guard)
        co_return;
    url_ = address;
    open(address);
}

QCoro::Task<> GamesWebView::removeSignInCookies()
{
    SharedOutcome<bool> removed;
    const QUrl base = base_;
    page_->removeCookies(
        [base](const QString& domain, const QByteArray& name) {
            return GamesNavigation::isSignInCookie(base, domain, name);
        },
        [removed] { OneShot::settleLater(removed, true); });
    OneShot::settleAfter(removed, games_web_view::cookieWait, false);
    co_await removed;
}

GamesWebPage::Hooks GamesWebView::hooks()
{
    const QPointer<GamesWebView> self(this);
    GamesWebPage::Hooks hooks;
    hooks.mayLoad = [self](const QUrl& url, GamesNavigation::Frame frame) { return self && self->mayLoad(url, frame); };
    // Reported from inside the web view's own signal: acted on afterwards.
    hooks.failed = [self] {
        if (self)
            QMetaObject::invokeMethod(self.data(), [self] {
                if (self && self->url_)
                    self->openInBrowser(*self->url_);
            }, Qt::QueuedConnection);
    };
    hooks.background = Theme::background().current();
    return hooks;
}

bool GamesWebView::mayLoad(const QUrl& url, GamesNavigation::Frame frame)
{
    switch (GamesNavigation::decide(url, pageAddress_, frame)) {
    case GamesNavigation::Decision::load:
        return true;
    case GamesNavigation::Decision::openInBrowser:
        UIApplication::shared().open(url);
        return false;
    case GamesNavigation::Decision::refuse:
        return false;
    }
    return false;
}

void GamesWebView::open(const QUrl& url)
{
    if (!ServiceAddress::mayOpen(url, base_)) {
        failed_ = true;
        showLayer(failure_);
        return;
    }
    if (!page_) {
        openInBrowser(url);
        return;
    }
    pageAddress_ = url;
    showLayer(page_->widget());
    page_->load(url);
}

void GamesWebView::openInBrowser(const QUrl& url)
{
    // With neither a web view nor a browser the page cannot show anywhere:
    // the sheet stays and says so.
    if (!DesktopUrlOpener().open(url)) {
        failed_ = true;
        showLayer(noBrowser_);
        return;
    }
    close();
}

void GamesWebView::startPreparing()
{
    tasks().start(QStringLiteral("prepare"), [this](TaskGuard guard) { return prepare(guard); });
}

void GamesWebView::showLayer(QWidget* layer)
{
    layers_->setCurrentWidget(layer);
    // Above the page, also while a game runs.
    closeButton_->raise();
}

void GamesWebView::close()
{
    tasks().cancelAll();
    if (dismiss_)
        dismiss_();
}

void GamesWebView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::background().current());
}
