#include "platform/network/SystemNetworkMonitor.h"

#include "platform/async/AfterFirstPaint.h"
#include "platform/network/NetworkMedium.h"
#include "platform/network/NetworkModule.h"

#include <QtCore/QTimer>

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
        // Without the network module there is no backend either.
        const NetworkModule::Entries* module = NetworkModule::entries();
        if (module) {
            module->watchReachability(
                this, [this](bool satisfied) { Q_EMIT pathUpdated(satisfied); }, &connection_);
        }
        QTimer::singleShot(0, this, [this] {
            if (!started_)
                return;
            const NetworkModule::Entries* current = NetworkModule::entries();
            Q_EMIT pathUpdated(!current || current->pathSatisfied());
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
