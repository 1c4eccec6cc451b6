/*
 * Moves requests from a pending list to a delivered one, as the test moves the time on. add()
 * files a request with a time as pending and delivers others at once; deliverDue() later takes out
 * those whose time has come. Both ask mayPresent before anything counts as delivered.
 */
#include "testing/InMemoryNotificationCenter.h"

#include "platform/notifications/NotificationError.h"

QCoro::Task<NotificationCenter::Authorization> InMemoryNotificationCenter::authorization()
{
    if (!holds_.isEmpty()) {
        // Taken off the list before the wait, so a question asked meanwhile gets the next hold.
        // The status is read after it, so a change made during the wait is what gets answered.
        const SharedOutcome<bool> hold = holds_.takeFirst();
        co_await hold;
    }
    co_return status_;
}

QCoro::Task<bool> InMemoryNotificationCenter::requestAuthorization()
{
    ++requests_;
    // A failed request is still counted, but leaves the status alone.
    if (failsOnRequest_)
        throw NotificationError(QStringLiteral("notification service unavailable"));
    status_ = grants_ ? Authorization::authorized : Authorization::denied;
    co_return grants_;
}

void InMemoryNotificationCenter::add(const Request& request)
{
    // A new request replaces a pending one of the same identifier, even when it is itself
    // delivered at once.
    removePending({request.identifier});
    if (request.fireAt) {
        pending_.append(request);
        return;
    }
    removeDelivered({request.identifier});
    if (mayPresent(request.userInfo))
        delivered_.append(request);
}

QStringList InMemoryNotificationCenter::pendingIdentifiers() const
{
    QStringList ids;
    for (const Request& request : pending_)
        ids.append(request.identifier);
    return ids;
}

QStringList InMemoryNotificationCenter::deliveredIdentifiers() const
{
    QStringList ids;
    for (const Request& request : delivered_)
        ids.append(request.identifier);
    return ids;
}

void InMemoryNotificationCenter::removePending(const QStringList& identifiers)
{
    pending_.removeIf([&](const Request& request) { return identifiers.contains(request.identifier); });
}

void InMemoryNotificationCenter::removeDelivered(const QStringList& identifiers)
{
    delivered_.removeIf([&](const Request& request) { return identifiers.contains(request.identifier); });
}

void InMemoryNotificationCenter::setBadgeCount(int count)
{
    if (badgeFails_)
        throw NotificationError(QStringLiteral("badge refused"));
    badge_ = count;
}

QList<NotificationCenter::Request> InMemoryNotificationCenter::deliverDue(const QDateTime& now)
{
    QList<Request> shown;
    QList<Request> waiting;
    for (const Request& request : pending_) {
        // A request set for exactly `now` is due.
        if (request.fireAt && *request.fireAt > now) {
            waiting.append(request);
            continue;
        }
        // One the filter refuses is dropped for good: it joins neither list.
        if (mayPresent(request.userInfo)) {
            delivered_.append(request);
            shown.append(request);
        }
    }
    pending_ = waiting;
    return shown;
}
