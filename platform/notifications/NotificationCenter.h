#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <functional>
#include <optional>

// The system's user notifications: permission, posting now or at a time,
// removing, the application's badge count, and the user opening one.
// Notifications carry a payload (`userInfo`) that comes back when the user
// opens them. Everything runs on the main thread.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    enum class Authorization { notDetermined, denied, authorized, provisional, ephemeral };

    struct Request {
        // Posting again under the same identifier replaces the notification.
        QString identifier;
        QString title;
        QString body;
        QVariantMap userInfo;
        // None: at once.
        std::optional<QDateTime> fireAt;
        bool sound = true;

        bool operator==(const Request&) const = default;
    };

    // Asked just before a notification is shown, with its payload; a false
    // answer keeps it off the screen (the application is showing that very
    // content). Without a filter everything is shown.
    using PresentationFilter = std::function<bool(const QVariantMap& userInfo)>;

    using QObject::QObject;

    virtual QCoro::Task<Authorization> authorization() = 0;
    // Authorised or provisional.
    QCoro::Task<bool> allowsNotifications();
    // Asks for alerts, sounds and the badge; true when granted. Throws
    // NotificationError when the system cannot be asked.
    virtual QCoro::Task<bool> requestAuthorization() = 0;

    virtual void add(const Request& request) = 0;
    // Identifiers of notifications waiting for their time, and of those on screen.
    virtual QStringList pendingIdentifiers() const = 0;
    virtual QStringList deliveredIdentifiers() const = 0;
    virtual void removePending(const QStringList& identifiers) = 0;
    virtual void removeDelivered(const QStringList& identifiers) = 0;
    // Throws NotificationError when the system refuses.
    virtual void setBadgeCount(int count) = 0;

    void setPresentationFilter(PresentationFilter filter) { filter_ = std::move(filter); }

Q_SIGNALS:
    // The user opened a notification of this application.
    void opened(const QVariantMap& userInfo);

protected:
    bool mayPresent(const QVariantMap& userInfo) const { return !filter_ || filter_(userInfo); }

private:
    PresentationFilter filter_;
};
