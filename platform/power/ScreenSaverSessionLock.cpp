/*
 * Keeps one locked flag fed by two screen saver services on the session bus. Each service is
 * followed through its change signal and through one asynchronous question about the present
 * state. Both ways end in activeChanged, which emits only when the flag really changes.
 */
#include "platform/power/ScreenSaverSessionLock.h"

#include "platform/async/AfterFirstPaint.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>

ScreenSaverSessionLock::ScreenSaverSessionLock(QObject* parent) : SessionLock(parent)
{
    // The bus is not the start's business: no window starts locked away.
    AfterFirstPaint::later(this, [this] {
        follow(QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"));
        follow(QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver"));
    });
}

void ScreenSaverSessionLock::follow(const QString& service, const QString& path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Subscribed before the question goes out, so a lock that starts while the answer is under way
    // is still heard.
    bus.connect(service, path, service, QStringLiteral("ActiveChanged"), this, SLOT(activeChanged(bool)));
    auto* watcher = new QDBusPendingCallWatcher(
        bus.asyncCall(QDBusMessage::createMethodCall(service, path, service, QStringLiteral("GetActive"))), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        // No such locker on this desktop: nothing to follow.
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
            reply.arguments().constFirst().toBool())
            activeChanged(true);
    });
}

void ScreenSaverSessionLock::activeChanged(bool active)
{
    // Both sources can report the same lock: a GetActive answer of true after ActiveChanged(true)
    // stops here and emits nothing.
    if (locked_ == active)
        return;
    locked_ = active;
    Q_EMIT lockedChanged(active);
}
