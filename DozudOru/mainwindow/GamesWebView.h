#pragma once

#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <functional>
#include <optional>

class Session;
class QStackedLayout;

// The games page of the service, as the content of a sheet. The games run
// in the user's default browser: when the sheet comes on screen it
// prepares the page's address (GamesPage: language and sign-in hand-over),
// hands it to the browser and closes. Only an address that may be opened
// (ServiceAddress) goes to the browser; otherwise the sheet says that
// something went wrong. A round close button in the top-left corner closes
// the sheet at any time; so does a change of the signed-in user.
class GamesWebView : public Screen {
    Q_OBJECT
public:
    using Dismiss = std::function<void()>;

    // `base`: the service's base address; the application's own unless a
    // test gives another.
    GamesWebView(QString path, Session& session, Dismiss dismiss, std::optional<QUrl> base = std::nullopt,
                 QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    // The prepared address, once there is one.
    const std::optional<QUrl>& url() const { return url_; }
    bool failed() const { return failed_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> prepare(TaskGuard guard);
    void open(const QUrl& url);
    void close();

    QString path_;
    QPointer<Session> session_;
    Dismiss dismiss_;
    QUrl base_;
    std::optional<QString> userId_;
    std::optional<QUrl> url_;
    bool failed_ = false;
    QStackedLayout* layers_;
    QWidget* preparing_;
    QWidget* failure_;
};
