#include "platform/network/SystemNetworkMonitor.h"

#include "platform/async/AfterFirstPaint.h"
#include "platform/network/NetworkMedium.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkInformation>

namespace system_network_monitor {

Q_LOGGING_CATEGORY(log, "app.zazor.client.network")

// Unknown is not evidence of being offline: only a disconnected report
// clears the path.
bool satisfied(QNetworkInformation::Reachability reachability)
{
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

QNetworkInformation* information()
{
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) {
        qCInfo(log) << "no network information backend among" << QNetworkInformation::availableBackends();
        return nullptr;
    }
    return QNetworkInformation::instance();
}

}  // namespace system_network_monitor

SystemNetworkMonitor::SystemNetworkMonitor(QObject* parent) : NetworkMonitor(parent) {}

SystemNetworkMonitor::~SystemNetworkMonitor()
{
    cancel();
}

void SystemNetworkMonitor::start()
{
    if (started_)
        return;
    started_ = true;
    // Loading the system's backend opens its plug-ins and asks the session
    // bus: a start does it once its window is on screen, and not at all when
    // it quits first. The first report, like every later one, arrives from
    // the event loop.
    const auto watch = [this] {
        if (!started_ || connection_)
            return;
        if (QNetworkInformation* info = system_network_monitor::information()) {
            connection_ = connect(info, &QNetworkInformation::reachabilityChanged, this,
                                  [this](QNetworkInformation::Reachability reachability) {
                                      Q_EMIT pathUpdated(system_network_monitor::satisfied(reachability));
                                  });
        }
        QTimer::singleShot(0, this, [this] {
            if (!started_)
                return;
            QNetworkInformation* current = QNetworkInformation::instance();
            Q_EMIT pathUpdated(!current || system_network_monitor::satisfied(current->reachability()));
        });
    };
    // Once the window is on screen, the backend's libraries are loaded on a
    // worker first.
    if (AfterFirstPaint::isWaiting())
        AfterFirstPaint::later(this, [this, watch] { NetworkMedia::whenPrepared(this, watch); });
    else
        watch();
}

void SystemNetworkMonitor::cancel()
{
    started_ = false;
    disconnect(connection_);
}
