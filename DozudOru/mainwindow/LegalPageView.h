#pragma once

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtWidgets/QWidget>

class EmptyStateView;
class HttpExchange;
class HttpTransport;
class QStackedLayout;
class QTextBrowser;

// One legal page of the service, read-only. The page is fetched with the
// two header fields the service's legal pages expect ("X-Platform" "macos",
// "X-Analytics-Consent" "denied", whatever the user's analytics choice) and
// shown in a text browser, which runs no scripts; nothing of the visit is
// kept (the view's own transport has no disk cache and forgets its cookies
// with the view). While loading it shows a progress indicator;
// after a failure a notice with a retry button, which loads the page anew.
// A cancelled load changes nothing.
//
// Links on the page to the page's own site load in the view; secure links
// elsewhere open in the default browser; other links are ignored.
class LegalPageView : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, shown, failed };

    // `base`: the service's base address, for the rule on which addresses
    // may be opened.
    LegalPageView(QUrl url, QUrl base, QWidget* parent = nullptr);
    ~LegalPageView() override;

    const QUrl& url() const { return url_; }
    State state() const { return state_; }
    // Raised by every new load, the first included.
    int attempt() const { return attempt_; }
    QTextBrowser* browser() const { return browser_; }

    // The retry action of the failure notice.
    void retry();
    // Follows a link as a click on the page would.
    void follow(const QUrl& link);

Q_SIGNALS:
    void stateChanged(LegalPageView::State state);

private:
    void load(const QUrl& url);
    void finish(HttpExchange* exchange, int attempt);
    void setState(State state);

    QUrl url_;
    QUrl base_;
    QUrl shownUrl_;
    State state_ = State::loading;
    int attempt_ = 0;
    HttpTransport* network_;
    QPointer<HttpExchange> exchange_;
    QStackedLayout* layers_;
    QTextBrowser* browser_;
    QWidget* loading_;
    EmptyStateView* failure_;
};
