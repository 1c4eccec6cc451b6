#pragma once

#include "platform/notifications/NotificationCenter.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QTimer>

// Notifications through the desktop's notification service
// (org.freedesktop.Notifications on the session bus). The service shows
// notifications at once, so those with a later time wait here, in this
// process, until their time. The badge count goes out as the launcher-entry
// signal that docks and panels read. There is no permission to ask for:
// notifications are allowed exactly when the service is there.
class FreedesktopNotificationCenter final : public NotificationCenter {
    Q_OBJECT
public:
    explicit FreedesktopNotificationCenter(QObject* parent = nullptr);

    QCoro::Task<Authorization> authorization() override;
    QCoro::Task<bool> requestAuthorization() override;
    void add(const Request& request) override;
    QStringList pendingIdentifiers() const override;
    QStringList deliveredIdentifiers() const override;
    void removePending(const QStringList& identifiers) override;
    void removeDelivered(const QStringList& identifiers) override;
    void setBadgeCount(int count) override;

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& actionKey);
    void onClosed(uint id, uint reason);

private:
    struct Shown {
        QString identifier;
        QVariantMap userInfo;
    };

    bool serviceAvailable() const;
    // Takes the bus's word of clicked actions and closed notifications.
    void followAnswers();
    void show(const Request& request);
    void deliverDue();
    void rearm();

    QList<Request> pending_;
    // Notification numbers of the service, by what they show.
    QHash<uint, Shown> shown_;
    QTimer timer_;
};
