#include "DozudOru/mainwindow/LegalPageView.h"

#include "DozudOru/app/DozudOruApp.h"
#include "DozudOru/mainwindow/EmptyStateView.h"
#include "DozudOru/mainwindow/ServiceAddress.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "design-system/Theme.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Desktop.h"
#include "platform/network/HttpTransport.h"

#include <QtCore/QStringDecoder>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QVBoxLayout>

namespace legal_page_view {

constexpr std::chrono::milliseconds timeout{60000};

const LegalWebPage::Headers headers{{"X-Platform", "macos"}, {"X-Analytics-Consent", "denied"}};

}  // namespace legal_page_view

LegalPageView::LegalPageView(QUrl url, QUrl base, LegalWebPage::Factory makePage, QWidget* parent)
    : QWidget(parent),
      url_(std::move(url)),
      base_(std::move(base)),
      layers_(new QGridLayout(this)),
      loading_(new QWidget),
      failure_(new EmptyStateView(QStringLiteral("wifi.exclamationmark"), L10n::Common::error(),
                                  L10n::Desktop::documentFailed()))
{
    setObjectName(QStringLiteral("legal.page"));
    // Made before the sheet shows: a web view added to a window on screen
    // makes that window anew, which loses its place.
    if (makePage)
        webPage_ = makePage(hooks(), this);
    if (webPage_) {
        page_ = webPage_->widget();
    } else {
        network_ = DozudOruApp::makeNetworkTransport(this);
        browser_ = new QTextBrowser;
        browser_->setObjectName(QStringLiteral("legal.browser"));
        browser_->setReadOnly(true);
        browser_->setOpenLinks(false);
        browser_->setFrameShape(QFrame::NoFrame);
        browser_->document()->setDocumentMargin(Theme::Space::xl);
        connect(browser_, &QTextBrowser::anchorClicked, this, &LegalPageView::follow);
        page_ = browser_;
    }

    auto* indicator = new ProgressSpinner(28);
    indicator->setAccessibleName(L10n::Desktop::documentLoading());
    auto* centred = new QVBoxLayout(loading_);
    centred->addWidget(indicator, 0, Qt::AlignCenter);
    loading_->setObjectName(QStringLiteral("legal.loading"));

    failure_->setObjectName(QStringLiteral("legal.failed"));
    failure_->addAction(QStringLiteral("legal.retry"), L10n::Common::retry(), [this] { retry(); });

    // One cell for all three: the spinner and the failure notice lie over
    // the page, the spinner letting the pointer through to it.
    loading_->setAttribute(Qt::WA_TransparentForMouseEvents);
    layers_->setContentsMargins(0, 0, 0, 0);
    for (QWidget* layer : {page_, loading_, static_cast<QWidget*>(failure_)}) {
        layers_->addWidget(layer, 0, 0);
        layer->raise();
    }
    load();
}

LegalPageView::~LegalPageView()
{
    // Leaving the page cancels its load; the cancellation reports nothing.
    if (exchange_) {
        exchange_->events = {};
        delete exchange_;
    }
}

LegalWebPage::Hooks LegalPageView::hooks()
{
    const QPointer<LegalPageView> self(this);
    LegalWebPage::Hooks hooks;
    hooks.finished = [self] {
        if (self)
            self->setState(State::shown);
    };
    hooks.failed = [self] {
        if (self)
            self->setState(State::failed);
    };
    hooks.background = Theme::background().current();
    return hooks;
}

void LegalPageView::retry()
{
    load();
}

void LegalPageView::load()
{
    ++attempt_;
    setState(State::loading);
    if (!ServiceAddress::mayOpen(url_, base_)) {
        setState(State::failed);
        return;
    }
    if (webPage_)
        webPage_->load(url_, legal_page_view::headers);
    else
        fetch(url_, true);
}

void LegalPageView::follow(const QUrl& link)
{
    const QUrl target = shownUrl_.resolved(link);
    if (target.adjusted(QUrl::RemoveFragment) == shownUrl_.adjusted(QUrl::RemoveFragment) && target.hasFragment()) {
        browser_->scrollToAnchor(target.fragment());
    } else if (ServiceAddress::isWeb(target)) {
        // The shown page stays until the link's page replaces it.
        fetch(target, false);
    }
}

void LegalPageView::fetch(const QUrl& url, bool withHeaders)
{
    if (exchange_) {
        exchange_->events = {};
        delete exchange_;
    }
    HttpRequest request;
    request.url = url;
    request.timeout = legal_page_view::timeout;
    // Only the request of the page itself carries the service's fields, as
    // a web view sends them: a followed link goes as the link.
    if (withHeaders)
        request.headers = legal_page_view::headers;
    HttpExchange* exchange = network_->start(std::move(request));
    exchange_ = exchange;
    exchange->events.finished = [this, exchange] { finish(exchange); };
}

void LegalPageView::finish(HttpExchange* exchange)
{
    exchange->deleteLater();
    if (exchange != exchange_ || exchange->failure() == NetworkFailure::cancelled)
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
    // The page stays on screen while it loads; only a failure hides it.
    page_->setVisible(state != State::failed);
    loading_->setVisible(state == State::loading);
    failure_->setVisible(state == State::failed);
    if (state_ == state)
        return;
    state_ = state;
    Q_EMIT stateChanged(state);
}
