#pragma once

#include "DozudOru/settings/NotificationCategory.h"
#include "api/account/SurfaceSettings.h"
#include "api/records/AccountDeletionState.h"
#include "api/records/AuthUser.h"
#include "api/records/TelegramLinkState.h"
#include "platform/notifications/NotificationCenter.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QUrl>

#include <functional>
#include <optional>

class AppData;
class AppPreferences;
class Session;

// The state of the settings window and the work behind its rows: this
// device's server-kept notification switches, the notification permission,
// the deletion state of the account, the messenger link, the account
// actions and the data export. Each opening of the window starts with a
// fresh model and loads again.
class SettingsModel : public QObject {
    Q_OBJECT
public:
    // Hands an address to the desktop; false when nothing took it.
    using OpenUrl = std::function<bool(const QUrl&)>;

    SettingsModel(AuthUser user, AppData& data, Session& session, AppPreferences& preferences,
                  NotificationCenter& notifications, OpenUrl openUrl, QObject* parent = nullptr);

    const AuthUser& user() const { return user_; }
    AppData& data() const { return data_; }
    Session& session() const { return session_; }
    AppPreferences& preferences() const { return preferences_; }

    const std::optional<SurfaceSettings>& ios() const { return ios_; }
    bool loadFailed() const { return loadFailed_; }
    NotificationCenter::Authorization systemStatus() const { return systemStatus_; }
    // The desktop's notification service answers.
    bool notificationsAvailable() const;
    const std::optional<AccountDeletionState>& deletion() const { return deletion_; }
    bool isBusy() const { return isBusy_; }
    const std::optional<QString>& accountError() const { return accountError_; }
    const std::optional<QUrl>& exportFile() const { return exportFile_; }
    const std::optional<TelegramLinkState>& telegram() const { return telegram_; }
    bool telegramLinkOpened() const { return telegramLinkOpened_; }
    bool telegramBusy() const { return telegramBusy_; }

    // Permission, then (for an account) the deletion state and the messenger
    // link, then this device's settings; one after the other.
    QCoro::Task<> load();
    QCoro::Task<> refreshSystemStatus();
    QCoro::Task<> loadTelegram();
    // The window is in front again: the permission is read again, and the
    // messenger link while one is awaited.
    void activated();

    // Shows the new value at once and saves it; a failure puts back the
    // category's earlier value.
    void setNotification(NotificationCategory category, bool enabled);
    // The one write path of the behaviour switches, with their side effects.
    void setBehavior(const QString& key, bool on);
    void setSummaryAt(qint64 minutes);

    QCoro::Task<> connectTelegram();
    QCoro::Task<> updateNotifyVia(QString value);
    QCoro::Task<> disconnectTelegram();

    QCoro::Task<> requestDeletion();
    QCoro::Task<> keepAccount();
    QCoro::Task<> exportData();
    QCoro::Task<> signOut();

    void clearAccountError();
    // The export's sheet closed: the shared copy goes.
    void closeExport();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> saveNotification(NotificationCategory category, bool enabled, SurfaceSettings previous);
    QCoro::Task<> summaryFollowUp(bool on);
    QString platform() const;
    void setBusy(bool& flag, bool on);

    AuthUser user_;
    AppData& data_;
    Session& session_;
    AppPreferences& preferences_;
    NotificationCenter& notifications_;
    OpenUrl openUrl_;

    std::optional<SurfaceSettings> ios_;
    bool loadFailed_ = false;
    NotificationCenter::Authorization systemStatus_ = NotificationCenter::Authorization::notDetermined;
    std::optional<AccountDeletionState> deletion_;
    bool isBusy_ = false;
    std::optional<QString> accountError_;
    // The error told of choices the disk did not take, while not written.
    std::optional<QString> notKeptError_;
    std::optional<QUrl> exportFile_;
    std::optional<TelegramLinkState> telegram_;
    bool telegramLinkOpened_ = false;
    bool telegramBusy_ = false;
};
