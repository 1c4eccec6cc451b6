/*
 * Shows notifications through the desktop's notification service on the session bus, holds back
 * those due later, and sends the launcher's badge count. A request enters through add(): a future
 * one waits in pending_ until the single timer runs deliverDue(), others go straight to show().
 * The service answers each with an id, and shown_ maps that id to the request's identifier and
 * user info. The service's signals come back with the id alone, so a click or a close is traced
 * through shown_. Each change of pending_ must be followed by rearm(), or the timer aims at the
 * wrong moment.
 */
#include "platform/notifications/FreedesktopNotificationCenter.h"

#include <QCoro/QCoroDBusPendingCall>

#include "platform/async/AfterFirstPaint.h"
#include "platform/notifications/NotificationError.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <QtGui/QGuiApplication>

#include <algorithm>

namespace freedesktop_notifications {

Q_LOGGING_CATEGORY(log, "app.zazor.client.notifications")

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

// The longest wait of the timer at once; later times are reached in steps.
constexpr qint64 longestWaitMs = 24LL * 3600 * 1000;

// Both the notification's hint and the badge's address use this name, so the desktop ties them to
// the same application.
QString desktopEntry()
{
    const QString name = QGuiApplication::desktopFileName();
    return name.isEmpty() ? QStringLiteral("zazor") : name;
}

}  // namespace freedesktop_notifications

FreedesktopNotificationCenter::FreedesktopNotificationCenter(QObject* parent) : NotificationCenter(parent)
{
    // One timer serves all pending requests; rearm() sets it anew for the earliest.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &FreedesktopNotificationCenter::deliverDue);
    // Connecting to the session bus is a handshake with it, which a start's
    // first frame has no use for: no notification is on screen before it.
    if (AfterFirstPaint::isWaiting())
        AfterFirstPaint::later(this, [this] { followAnswers(); });
    else
        followAnswers();
}

void FreedesktopNotificationCenter::followAnswers()
{
    using namespace freedesktop_notifications;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The slots are matched by their text at run time, so a changed parameter list in
    // onActionInvoked() or onClosed() still compiles but no longer connects.
    bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint,QString)));
    bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint,uint)));
}

bool FreedesktopNotificationCenter::serviceAvailable() const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QString name = freedesktop_notifications::service;
    if (bus.interface()->isServiceRegistered(name))
        return true;
    // A service that is not running still counts when the bus can start it, which the first call
    // to it then does.
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(name);
}

// Asked of the bus without waiting on it: the interface goes on while the
// bus answers.
QCoro::Task<NotificationCenter::Authorization> FreedesktopNotificationCenter::authorization()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return Authorization::denied;
    // Name and bus are locals, and nothing after a co_await touches the object, so it may go while
    // the bus answers. Keep it that way when adding to this.
    const QString name = freedesktop_notifications::service;
    QDBusMessage owner = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    owner << name;
    const QDBusMessage owned = co_await bus.asyncCall(owner);
    // An error or an empty answer is not yet a refusal: the list of startable services is asked
    // next.
    if (owned.type() == QDBusMessage::ReplyMessage && !owned.arguments().isEmpty() && owned.arguments().first().toBool())
        co_return Authorization::authorized;
    const QDBusMessage names = co_await bus.asyncCall(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("ListActivatableNames")));
    const bool activatable = names.type() == QDBusMessage::ReplyMessage && !names.arguments().isEmpty()
                             && names.arguments().first().toStringList().contains(name);
    co_return activatable ? Authorization::authorized : Authorization::denied;
}

// The desktop has no permission prompt to raise here, so the answer is just whether the service is
// available. Unlike authorization(), serviceAvailable() waits for the bus on the calling thread.
QCoro::Task<bool> FreedesktopNotificationCenter::requestAuthorization()
{
    if (!QDBusConnection::sessionBus().isConnected())
        throw NotificationError(QStringLiteral("no session bus"));
    co_return serviceAvailable();
}

void FreedesktopNotificationCenter::add(const Request& request)
{
    // A request replaces a pending one with the same identifier; one already on screen is replaced
    // in show().
    removePending({request.identifier});
    // A time that is missing, past or exactly now is shown at once.
    if (request.fireAt && *request.fireAt > QDateTime::currentDateTimeUtc()) {
        pending_.append(request);
        rearm();
        return;
    }
    show(request);
}

void FreedesktopNotificationCenter::show(const Request& request)
{
    using namespace freedesktop_notifications;
    if (!mayPresent(request.userInfo))
        return;
    // Zero asks the service for a new notification; any other id asks it to replace that one in
    // place.
    uint replaces = 0;
    // The map is keyed by the service's id, so finding an identifier takes a walk through it.
    for (auto it = shown_.cbegin(); it != shown_.cend(); ++it) {
        if (it->identifier == request.identifier)
            replaces = it.key();
    }
    QVariantMap hints{{QStringLiteral("desktop-entry"), desktopEntry()}};
    if (request.sound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    // The arguments follow the order and types of the service's Notify method: name, replaced id,
    // icon, title, body, actions, hints, timeout. The action key "default" stands for a click on
    // the notification itself and needs no label. The timeout of -1 leaves the duration to the
    // service and must be a 32-bit integer on the wire.
    call << QGuiApplication::applicationDisplayName() << replaces << QString() << request.title << request.body
         << QStringList{QStringLiteral("default"), QString()} << hints << qint32(-1);
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    // Copied because the answer comes after this function has returned, when `request` may be
    // gone: deliverDue() passes elements of a local list.
    const Shown entry{request.identifier, request.userInfo};
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, entry, replaces](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            qCWarning(log) << "notification not shown:" << reply.error().message();
            return;
        }
        // Removed before the insert because the service usually keeps the id. With 7 replaced and
        // 7 answered, the new entry ends up under 7; the other way round it would be deleted. With
        // 9 answered, 7 goes and 9 stays.
        if (replaces != 0)
            shown_.remove(replaces);
        shown_.insert(reply.value(), entry);
    });
}

QStringList FreedesktopNotificationCenter::pendingIdentifiers() const
{
    QStringList ids;
    for (const Request& request : pending_)
        ids.append(request.identifier);
    return ids;
}

// An entry is listed only once the service has answered with its id, so a notification just sent
// is not here yet.
QStringList FreedesktopNotificationCenter::deliveredIdentifiers() const
{
    QStringList ids;
    for (const Shown& entry : shown_)
        ids.append(entry.identifier);
    return ids;
}

void FreedesktopNotificationCenter::removePending(const QStringList& identifiers)
{
    pending_.removeIf([&](const Request& request) { return identifiers.contains(request.identifier); });
    // The removed request may have been the one the timer was set for.
    rearm();
}

void FreedesktopNotificationCenter::removeDelivered(const QStringList& identifiers)
{
    using namespace freedesktop_notifications;
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (!identifiers.contains(it->identifier)) {
            ++it;
            continue;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("CloseNotification"));
        call << it.key();
        // The answer is not waited for. The entry goes at once, and the service's later report of
        // the close finds nothing to remove.
        QDBusConnection::sessionBus().asyncCall(call);
        it = shown_.erase(it);
    }
}

void FreedesktopNotificationCenter::setBadgeCount(int count)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        throw NotificationError(QStringLiteral("no session bus"));
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/app/zazor/client"),
                                                    QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                    QStringLiteral("Update"));
    // A variant's C++ type decides its type on the bus, hence the explicit 64-bit count. A count
    // of 0 sends count-visible as false, which hides the badge.
    const QVariantMap properties{{QStringLiteral("count"), qint64(count)},
                                 {QStringLiteral("count-visible"), count > 0}};
    signal << QStringLiteral("application://%1.desktop").arg(freedesktop_notifications::desktopEntry()) << properties;
    // Success means the signal was handed to the bus; a desktop without a launcher that listens is
    // no error.
    if (!bus.send(signal))
        throw NotificationError(QStringLiteral("badge not sent"));
}

void FreedesktopNotificationCenter::onActionInvoked(uint id, const QString&)
{
    const auto it = shown_.constFind(id);
    // Ids not in the map, such as those of other applications' notifications, are ignored. The
    // action's key is not looked at, since show() offers a single action.
    if (it != shown_.cend())
        Q_EMIT opened(it->userInfo);
}

void FreedesktopNotificationCenter::onClosed(uint id, uint)
{
    shown_.remove(id);
}

void FreedesktopNotificationCenter::deliverDue()
{
    // One reading of the clock for the whole pass, so every request is judged against the same
    // moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<Request> due;
    pending_.removeIf([&](const Request& request) {
        if (request.fireAt && *request.fireAt > now)
            return false;
        // Due requests are taken out first and shown afterwards, so pending_ is not being changed
        // while show() runs.
        due.append(request);
        return true;
    });
    for (const Request& request : due)
        show(request);
    // Also needed when nothing was due, as after one step of a long wait: the timer is single-shot
    // and would not run again.
    rearm();
}

void FreedesktopNotificationCenter::rearm()
{
    timer_.stop();
    std::optional<QDateTime> earliest;
    for (const Request& request : pending_) {
        // Requests without a time do not set the timer.
        if (request.fireAt && (!earliest || *request.fireAt < *earliest))
            earliest = request.fireAt;
    }
    if (!earliest)
        return;
    // A time already past gives 0 and fires from the event loop at once. One 30 hours away is cut
    // to 24: deliverDue() then finds nothing due and comes back here for the remaining 6.
    const qint64 wait = std::clamp<qint64>(QDateTime::currentDateTimeUtc().msecsTo(*earliest), 0,
                                           freedesktop_notifications::longestWaitMs);
    timer_.start(std::chrono::milliseconds(wait));
}
