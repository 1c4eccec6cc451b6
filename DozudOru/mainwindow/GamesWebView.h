#pragma once

#include "DozudOru/mainwindow/GamesWebPage.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>

class EmptyStateView;
class Session;
class QStackedLayout;
class QToolButton;

// The games page of the service, as the content of a sheet. Each time the
// sheet comes on screen it removes the service's sign-in cookies from the
// page's web store, prepares the page's address (GamesPage: language and
// sign-in hand-over) and shows the page in a web view of its own
// (GamesWebPage); links that lead off the service's host open in the
// desktop's browser (GamesNavigation). Where the web view cannot be had
// (a build without it, a web engine that cannot start here) the prepared
// page goes to the browser and the sheet closes; when no browser takes it
// either, the sheet says so and offers the page's link (without the
// sign-in hand-over) to copy, and another try. Only an address that may be
// opened (ServiceAddress) is shown or handed on; otherwise the sheet says
// that something went wrong. A round close button in the top-left corner,
// above the page, closes the sheet at any time, also during a game; so does
// a change of the signed-in user.
class GamesWebView : public Screen {
    Q_OBJECT
public:
    using Dismiss = std::function<void()>;

    // `base`: the service's base address; the application's own unless a
    // test gives another. `makePage`: where the web view comes from.
    GamesWebView(QString path, Session& session, Dismiss dismiss, std::optional<QUrl> base = std::nullopt,
                 GamesWebPage::Factory makePage = &GamesWebPage::make, QWidget* parent = nullptr);
    ~GamesWebView() override;

    const QString& path() const { return path_; }
    // The prepared address, once there is one.
    const std::optional<QUrl>& url() const { return url_; }
    bool failed() const { return failed_; }
    // The web view, while the page shows in the sheet.
    GamesWebPage* page() const { return page_.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> prepare(TaskGuard guard);
    QCoro::Task<> removeSignInCookies();
    GamesWebPage::Hooks hooks();
    bool mayLoad(const QUrl& url, GamesNavigation::Frame frame);
    void open(const QUrl& url);
    void openInBrowser(const QUrl& url);
    void startPreparing();
    void showLayer(QWidget* layer);
    void close();

    QString path_;
    QPointer<Session> session_;
    Dismiss dismiss_;
    QUrl base_;
    GamesWebPage::Factory makePage_;
    std::unique_ptr<GamesWebPage> page_;
    // The host of the address the page was opened on: the page stays there.
    QUrl pageAddress_;
    std::optional<QString> userId_;
    std::optional<QUrl> url_;
    bool failed_ = false;
    QStackedLayout* layers_;
    QWidget* preparing_;
    QWidget* failure_;
    // Stands in for the web view a desktop without the web engine lacks:
    // when no browser took the page either, it says so with the link to copy
    // and another try, rather than a bare error with no way on.
    EmptyStateView* noBrowser_;
    QToolButton* closeButton_;
};
