#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <chrono>
#include <functional>

class Clock;
class QLabel;
class QPushButton;
class QStackedWidget;
class SpringFade;

// The off-line capsule: once the application has been without the service
// for 1.5 seconds it says whether the network or the server is missing, and
// a click starts a sync. A reconnection hides it at once; a shorter
// disconnection never shows it.
class SyncStatusPill : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds showDelay{1500};

    SyncStatusPill(Clock& clock, std::function<void()> retry, QWidget* parent = nullptr);

    bool isDisconnected() const { return isDisconnected_; }
    bool hasNetwork() const { return hasNetwork_; }
    bool isSyncing() const { return isSyncing_; }
    bool requiresConnection() const { return requiresConnection_; }
    // Whether the capsule is shown.
    bool isShown() const { return isShown_; }

    void setDisconnected(bool disconnected);
    void setHasNetwork(bool hasNetwork);
    void setSyncing(bool syncing);
    void setRequiresConnection(bool required);

    // "exclamationmark.icloud" with a network, else "wifi.slash".
    static QString symbol(bool hasNetwork);
    static QString title(bool hasNetwork);
    static QString subtitle(bool requiresConnection);

Q_SIGNALS:
    void shownChanged(bool shown);

private:
    static QCoro::Task<> showLater(QPointer<SyncStatusPill> self, quint64 generation);
    void setShown(bool shown);
    void refresh();
    void drawSymbols();

    Clock& clock_;
    std::function<void()> retry_;
    bool isDisconnected_ = false;
    bool hasNetwork_ = true;
    bool isSyncing_ = false;
    bool requiresConnection_ = false;
    bool isShown_ = false;
    // Raised on every change of isDisconnected: an older wait shows nothing.
    quint64 generation_ = 0;

    QPushButton* capsule_;
    QLabel* icon_;
    QLabel* title_;
    QLabel* subtitle_;
    QStackedWidget* trailing_;
    QLabel* arrow_;
    SpringFade* fade_;
};
