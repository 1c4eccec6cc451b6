/*
 * Takes a suspend inhibition with a call that waits for its cookie, and gives it back with one
 * that does not wait. The cookie is the token, and nothing here remembers it, so the caller must
 * keep it until end(). Every failure in begin() comes back as 0, which end() ignores.
 */
#include "platform/power/SessionManagerSleepInhibitor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusInterface>
#include <QtDBus/QDBusReply>

namespace session_manager_sleep_inhibitor {

Q_LOGGING_CATEGORY(log, "app.zazor.client.power")

const QString service = QStringLiteral("org.gnome.SessionManager");
const QString path = QStringLiteral("/org/gnome/SessionManager");
const QString interfaceName = QStringLiteral("org.gnome.SessionManager");
// A short wait: these calls run on the main thread when a recording starts.
constexpr int timeoutMs = 1000;

}  // namespace session_manager_sleep_inhibitor

quint32 SessionManagerSleepInhibitor::begin(const QString& reason)
{
    using namespace session_manager_sleep_inhibitor;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return 0;
    QDBusInterface manager(service, path, interfaceName, bus);
    if (!manager.isValid())
        return 0;
    // Has to be set before the call below, which blocks the calling thread; the default D-Bus
    // timeout is far longer.
    manager.setTimeout(timeoutMs);
    const QString appId = QCoreApplication::applicationName();
    // D-Bus matches arguments by type, so the zero is cast: a plain int would travel as a signed
    // number where Inhibit takes an unsigned one.
    const QDBusReply<quint32> reply =
        manager.call(QStringLiteral("Inhibit"), appId, quint32(0), reason, suspendFlag);
    if (!reply.isValid()) {
        qCInfo(log) << "session manager refused the inhibition:" << reply.error().message();
        return 0;
    }
    return reply.value();
}

void SessionManagerSleepInhibitor::end(quint32 token)
{
    using namespace session_manager_sleep_inhibitor;
    if (token == 0)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusInterface manager(service, path, interfaceName, bus);
    if (!manager.isValid())
        return;
    // Nothing waits for the answer: the cookie is released either way once
    // the program ends.
    manager.asyncCall(QStringLiteral("Uninhibit"), token);
}

SleepInhibitor& SleepInhibitor::system()
{
    static SessionManagerSleepInhibitor inhibitor;
    return inhibitor;
}
