#include "DozudOru/mainwindow/GamesWebView.h"

#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/app/shims/UIApplication.h"
#include "DozudOru/mainwindow/EmptyStateView.h"
#include "DozudOru/mainwindow/GamesPage.h"
#include "DozudOru/mainwindow/ServiceAddress.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "ZazorKit/session/Session.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace games_web_view {

constexpr int closeSide = 40;

// The round close button: the "xmark" symbol on a disc of the surface colour.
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
        painter.setPen(QPen(Theme::border().current(), 1));
        painter.setBrush(Theme::surface().current());
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        const qreal inset = 13;
        SymbolTable::paint(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), u"xmark",
                           isDown() ? Theme::textMuted().current() : Theme::text().current());
    }
};

}  // namespace games_web_view

GamesWebView::GamesWebView(QString path, Session& session, Dismiss dismiss, std::optional<QUrl> base, QWidget* parent)
    : Screen(parent),
      path_(path.isEmpty() ? GamesPage::defaultPath : std::move(path)),
      session_(&session),
      dismiss_(std::move(dismiss)),
      base_(base.value_or(AppEnvironment::baseURL())),
      layers_(new QStackedLayout),
      preparing_(new QWidget),
      failure_(new EmptyStateView(QStringLiteral("gamecontroller"), L10n::Common::error(), QString()))
{
    setObjectName(QStringLiteral("games.page"));
    if (const auto user = session.user())
        userId_ = user->id;

    auto* centred = new QVBoxLayout(preparing_);
    centred->addWidget(new ProgressSpinner(28), 0, Qt::AlignCenter);
    failure_->setObjectName(QStringLiteral("games.failed"));
    layers_->addWidget(preparing_);
    layers_->addWidget(failure_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(layers_);

    auto* closeButton = new games_web_view::CloseButton(this);
    closeButton->setObjectName(QStringLiteral("games.close"));
    closeButton->setAccessibleName(L10n::Common::done());
    closeButton->setToolTip(L10n::Common::done());
    closeButton->move(12, 4);
    closeButton->raise();
    connect(closeButton, &QToolButton::clicked, this, &GamesWebView::close);

    // Another user signed in, or the user signed out: the page is not theirs.
    connect(&session, &Session::stateChanged, this, [this] {
        const auto user = session_ ? session_->user() : std::nullopt;
        const std::optional<QString> id = user ? std::optional<QString>(user->id) : std::nullopt;
        if (id == userId_)
            return;
        url_.reset();
        close();
    });
    addAppearanceTask(QStringLiteral("prepare"), [this](TaskGuard guard) { return prepare(guard); });
}

QCoro::Task<> GamesWebView::prepare(TaskGuard guard)
{
    if (!session_)
        co_return;
    const QUrl address = co_await GamesPage::pageURL(path_, session_->client(), base_, L10n::locale());
    if (!guard)
        co_return;
    url_ = address;
    open(address);
}

void GamesWebView::open(const QUrl& url)
{
    if (!ServiceAddress::mayOpen(url, base_)) {
        failed_ = true;
        layers_->setCurrentWidget(failure_);
        return;
    }
    UIApplication::shared().open(url);
    close();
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
