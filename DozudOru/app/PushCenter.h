#pragma once

#include "ZazorKit/routes/DeepLink.h"
#include "ZazorKit/routes/Route.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

class NotificationCenter;

// The one object notifications talk to. Notifications never navigate by
// themselves: they fill the pending slots (a route, a deep link, the voice
// inbox) that the windows watch, take and clear; a silent notice runs the
// handler the application state installed; a notification about a call asks
// the service for the call's state.
//
// This computer has no remote push service: the realtime stream and the
// periodic synchronisation bring what pushes would, so registering for
// remote notifications leaves `token` empty. Local notifications go through
// the system's notification service (NotificationCenter).
class PushCenter : public QObject {
    Q_OBJECT
public:
    using SilentPush = std::function<QCoro::Task<>()>;

    static PushCenter& shared();

    // The system's notifications; the desktop's own service unless one was
    // put in place (tests).
    NotificationCenter& notificationCenter();
    void setNotificationCenter(NotificationCenter* center);

    const std::optional<QString>& token() const { return token_; }
    // Without a remote push service nothing hands a token in here.
    void setToken(const std::optional<QString>& token);
    const std::optional<Route>& pendingRoute() const { return pendingRoute_; }
    void setPendingRoute(const std::optional<Route>& route);
    const std::optional<DeepLink>& pendingLink() const { return pendingLink_; }
    void setPendingLink(const std::optional<DeepLink>& link);
    bool pendingVoiceInbox() const { return pendingVoiceInbox_; }
    void setPendingVoiceInbox(bool pending);
    // Run for a silent notice; this computer has no remote push service, so
    // only a notice handed to the application delegate runs it.
    void setOnSilentPush(SilentPush handler);
    bool hasSilentPush() const { return bool(onSilentPush_); }

    // Asks for remote notifications; there is no remote push service here,
    // so the request is only counted.
    void registerForRemoteNotifications();
    int remoteRegistrationRequests() const { return remoteRegistrationRequests_; }

    // Whether notifications are authorised (or provisional).
    static QCoro::Task<bool> notificationsAllowed();

    // An opened notification: for the current account (or naming none), a
    // game-room link goes to `pendingLink` alone; otherwise the voice inbox
    // flag and the route of the path fill their slots.
    void receive(const std::optional<QString>& urlPath, bool voiceInbox, const std::optional<QString>& accountId);
    // Fetches the named call for the current account and hands it to the
    // call controller; does nothing without an account or a client.
    void refreshCall(const QString& callId, bool ended, const std::optional<QString>& accountId);
    QCoro::Task<> runSilentPush();

    // Lowercase hexadecimal, two digits a byte.
    static QString tokenText(const QByteArray& token);

Q_SIGNALS:
    void tokenChanged();
    void pendingRouteChanged();
    void pendingLinkChanged();
    void pendingVoiceInboxChanged();
    void silentPushChanged();

private:
    static QCoro::Task<> fetchCall(QString callId, bool ended, QString accountId);

    QPointer<NotificationCenter> center_;
    std::optional<QString> token_;
    std::optional<Route> pendingRoute_;
    std::optional<DeepLink> pendingLink_;
    bool pendingVoiceInbox_ = false;
    SilentPush onSilentPush_;
    int remoteRegistrationRequests_ = 0;
};
