#include "DozudOru/mainwindow/LegalPageView.h"

#include "DozudOru/app/DozudOruApp.h"
#include "DozudOru/app/shims/UIApplication.h"
#include "DozudOru/mainwindow/EmptyStateView.h"
#include "DozudOru/mainwindow/ServiceAddress.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "design-system/Theme.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Desktop.h"
#include "platform/network/HttpTransport.h"

#include <QtCore/QStringDecoder>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QVBoxLayout>

namespace legal_page_view {

constexpr std::chrono::milliseconds timeout{60000};

bool sameSite(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port();
}

}  // namespace legal_page_view

LegalPageView::LegalPageView(QUrl url, QUrl base, QWidget* parent)
    : QWidget(parent),
      url_(std::move(url)),
      base_(std::move(base)),
      network_(DozudOruApp::makeNetworkTransport(this)),
      layers_(new QStackedLayout),
      browser_(new QTextBrowser),
      loading_(new QWidget),
      failure_(new EmptyStateView(QStringLiteral("wifi.exclamationmark"), L10n::Common::error(),
                                  L10n::Desktop::documentFailed()))
{
    setObjectName(QStringLiteral("legal.page"));
    browser_->setObjectName(QStringLiteral("legal.browser"));
    browser_->setReadOnly(true);
    browser_->setOpenLinks(false);
    browser_->setFrameShape(QFrame::NoFrame);
    browser_->document()->setDocumentMargin(Theme::Space::xl);
    connect(browser_, &QTextBrowser::anchorClicked, this, &LegalPageView::follow);

    auto* indicator = new ProgressSpinner(28);
    indicator->setAccessibleName(L10n::Desktop::documentLoading());
    auto* centred = new QVBoxLayout(loading_);
    centred->addWidget(indicator, 0, Qt::AlignCenter);
    loading_->setObjectName(QStringLiteral("legal.loading"));

    failure_->setObjectName(QStringLiteral("legal.failed"));
    failure_->addAction(QStringLiteral("legal.retry"), L10n::Common::retry(), [this] { retry(); });

    layers_->addWidget(browser_);
    layers_->addWidget(loading_);
    layers_->addWidget(failure_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(layers_);
    load(url_);
}

LegalPageView::~LegalPageView()
{
    // Leaving the page cancels its load; the cancellation reports nothing.
    if (exchange_) {
        exchange_->events = {};
        delete exchange_;
    }
}

void LegalPageView::retry()
{
    load(url_);
}

void LegalPageView::follow(const QUrl& link)
{
    const QUrl target = shownUrl_.resolved(link);
    if (target.adjusted(QUrl::RemoveFragment) == shownUrl_.adjusted(QUrl::RemoveFragment) && target.hasFragment()) {
        browser_->scrollToAnchor(target.fragment());
    } else if (legal_page_view::sameSite(target, url_) && ServiceAddress::mayOpen(target, base_)) {
        load(target);
    } else if (target.scheme() == QStringLiteral("https")) {
        UIApplication::shared().open(target);
    }
}

void LegalPageView::load(const QUrl& url)
{
    const int attempt = ++attempt_;
    if (exchange_) {
        exchange_->events = {};
        delete exchange_;
    }
    setState(State::loading);
    if (!ServiceAddress::mayOpen(url, base_)) {
        setState(State::failed);
        return;
    }
    HttpRequest request;
    request.url = url;
    request.timeout = legal_page_view::timeout;
    request.headers = {{"X-Platform", "macos"}, {"X-Analytics-Consent", "denied"}};
    HttpExchange* exchange = network_->start(std::move(request));
    exchange_ = exchange;
    exchange->events.finished = [this, exchange, attempt] { finish(exchange, attempt); };
}

void LegalPageView::finish(HttpExchange* exchange, int attempt)
{
    exchange->deleteLater();
    if (attempt != attempt_ || exchange->failure() == NetworkFailure::cancelled)
        return;
    const int status = exchange->status();
    if (exchange->failure() != NetworkFailure::none || status < 200 || status >= 300) {
        setState(State::failed);
        return;
    }
    shownUrl_ = exchange->url();
    browser_->document()->setBaseUrl(shownUrl_);
    const QByteArray page = exchange->readAll();
    QStringDecoder decoder = QStringDecoder::decoderForHtml(page);
    browser_->setHtml(decoder.isValid() ? QString(decoder(page)) : QString::fromUtf8(page));
    if (shownUrl_.hasFragment())
        browser_->scrollToAnchor(shownUrl_.fragment());
    setState(State::shown);
}

void LegalPageView::setState(State state)
{
    switch (state) {
    case State::loading:
        layers_->setCurrentWidget(loading_);
        break;
    case State::shown:
        layers_->setCurrentWidget(browser_);
        break;
    case State::failed:
        layers_->setCurrentWidget(failure_);
        break;
    }
    if (state_ == state)
        return;
    state_ = state;
    Q_EMIT stateChanged(state);
}
