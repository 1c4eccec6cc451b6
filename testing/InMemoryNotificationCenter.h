#pragma once

#ifndef Q_MOC_RUN
#include "platform/async/SharedOutcome.h"
#endif
#include "platform/notifications/NotificationCenter.h"

#include <QtCore/QList>

// Notifications kept in memory for tests: the permission and the answer to
// a permission request are set by the test, posted requests are recorded,
// and the test delivers due ones and opens them.
class InMemoryNotificationCenter final : public NotificationCenter {
    Q_OBJECT
public:
    using NotificationCenter::NotificationCenter;

    QCoro::Task<Authorization> authorization() override;
    QCoro::Task<bool> requestAuthorization() override;
    void add(const Request& request) override;
    QStringList pendingIdentifiers() const override;
    QStringList deliveredIdentifiers() const override;
    void removePending(const QStringList& identifiers) override;
    void removeDelivered(const QStringList& identifiers) override;
    void setBadgeCount(int count) override;

    void setAuthorization(Authorization status) { status_ = status; }
    // What a permission request answers; the status follows the answer.
    void setGrantsOnRequest(bool grants) { grants_ = grants; }
    void setFailsOnRequest(bool fails) { failsOnRequest_ = fails; }
    void setBadgeFails(bool fails) { badgeFails_ = fails; }
    // The next permission answer waits until `hold` is resolved; each hold
    // serves one question, in the order they were given.
    void holdNextAuthorization(SharedOutcome<bool> hold) { holds_.append(std::move(hold)); }

    int requestCount() const { return requests_; }
    int badgeCount() const { return badge_; }
    QList<Request> pending() const { return pending_; }
    QList<Request> delivered() const { return delivered_; }

    // Shows every pending request due by `now` (through the presentation
    // filter); gives those that were shown.
    QList<Request> deliverDue(const QDateTime& now);
    // The user opens a notification.
    void open(const QVariantMap& userInfo) { Q_EMIT opened(userInfo); }

private:
    Authorization status_ = Authorization::notDetermined;
    bool grants_ = true;
    bool failsOnRequest_ = false;
    bool badgeFails_ = false;
    int requests_ = 0;
    int badge_ = 0;
    QList<Request> pending_;
    QList<Request> delivered_;
    QList<SharedOutcome<bool>> holds_;
};
