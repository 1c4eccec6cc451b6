#pragma once

#include "DozudOru/mainwindow/LegalWebPage.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtWidgets/QWidget>

#include <memory>

class EmptyStateView;
class HttpExchange;
class HttpTransport;
class QGridLayout;
class QTextBrowser;

// One legal page of the service, read-only. The page is requested with the
// two header fields the service's legal pages expect ("X-Platform" "macos",
// "X-Analytics-Consent" "denied", whatever the user's analytics choice) and
// shown in a web view of the web engine's module (LegalWebPage: no scripts,
// nothing of the visit kept). Where that module is missing or the engine
// cannot run here, the page is fetched by the view itself and shown in a
// text browser, which runs no scripts either; nothing of that visit is kept
// (the view's own transport has no disk cache and forgets its cookies with
// the view). While the page first loads, and after a retry, a progress
// indicator lies over it; after a failure the page gives way to a notice
// with a retry button, which loads the page anew. A link followed inside
// the page keeps the shown page until the next one arrives, or fails. A
// cancelled load changes nothing.
//
// Links that the page follows load in the same view, wherever they lead;
// in the text browser only web addresses load, and a link within the page
// scrolls to its anchor.
class LegalPageView : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, shown, failed };

    // `base`: the service's base address, for the rule on which addresses
    // may be opened. `makePage`: where the web view comes from; without one
    // the page shows in the text browser.
    LegalPageView(QUrl url, QUrl base, LegalWebPage::Factory makePage = &LegalWebPage::make,
                  QWidget* parent = nullptr);
    ~LegalPageView() override;

    const QUrl& url() const { return url_; }
    State state() const { return state_; }
    // Raised by every new load of the page's address, the first included.
    int attempt() const { return attempt_; }
    // The text browser, where the page is not in the web view.
    QTextBrowser* browser() const { return browser_; }
    // The web view, where the page is in one.
    LegalWebPage* webPage() const { return webPage_.get(); }

    // The retry action of the failure notice.
    void retry();
    // Follows a link of the text browser as a click on it would.
    void follow(const QUrl& link);

Q_SIGNALS:
    void stateChanged(LegalPageView::State state);

private:
    LegalWebPage::Hooks hooks();
    void load();
    void fetch(const QUrl& url, bool withHeaders);
    void finish(HttpExchange* exchange);
    void setState(State state);

    QUrl url_;
    QUrl base_;
    QUrl shownUrl_;
    State state_ = State::loading;
    int attempt_ = 0;
    HttpTransport* network_ = nullptr;
    QPointer<HttpExchange> exchange_;
    QGridLayout* layers_;
    std::unique_ptr<LegalWebPage> webPage_;
    QTextBrowser* browser_ = nullptr;
    QWidget* page_ = nullptr;
    QWidget* loading_;
    EmptyStateView* failure_;
};
