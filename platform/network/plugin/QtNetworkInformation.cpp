/*
 * Reads the link's medium and the reachability from Qt's single QNetworkInformation instance and
 * translates both into the program's terms. The instance is the state the functions share:
 * medium() and the two watchers load a backend when there is none yet, while pathSatisfied() only
 * looks at what is there. The watchers connect the caller's function to the instance's signals,
 * with the context as receiver, so the connection ends with the context. loadPlugins() stands
 * apart: it brings the libraries into memory and makes no instance.
 */
#include "platform/network/plugin/QtNetworkInformation.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QLoggingCategory>
#include <QtCore/QObject>
#include <QtCore/QPluginLoader>
#include <QtNetwork/QNetworkInformation>

namespace qt_network_information {

Q_LOGGING_CATEGORY(log, "app.zazor.client.network")

QNetworkInformation* information()
{
    // A failed load leaves the instance null, so callers must check the result, and the next call
    // tries again.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    return QNetworkInformation::instance();
}

// The reachability's reader says why it has no backend.
QNetworkInformation* reachabilityInformation()
{
    // The load is tried only without an instance; once one exists, whichever reader made it, this
    // neither loads nor logs.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) {
        qCInfo(log) << "no network information backend among" << QNetworkInformation::availableBackends();
        return nullptr;
    }
    return QNetworkInformation::instance();
}

// Unknown is not evidence of being offline: only a disconnected report
// clears the path.
bool satisfied(QNetworkInformation::Reachability reachability)
{
    // A link that reaches only the local network (Local or Site) counts as a path too.
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

NetworkMedium fromQt(QNetworkInformation::TransportMedium medium)
{
    // Without a default label the compiler can warn when Qt gains a medium; until it has a case
    // here, such a value falls through to unknown.
    switch (medium) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return NetworkMedium::ethernet;
    case QNetworkInformation::TransportMedium::WiFi:
        return NetworkMedium::wifi;
    case QNetworkInformation::TransportMedium::Cellular:
        return NetworkMedium::cellular;
    case QNetworkInformation::TransportMedium::Bluetooth:
        return NetworkMedium::bluetooth;
    case QNetworkInformation::TransportMedium::Unknown:
        break;
    }
    return NetworkMedium::unknown;
}

}  // namespace qt_network_information

namespace QtNetworkInformation {

void loadPlugins()
{
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        // A library path without this subfolder gives an empty list and is passed over.
        const QDir plugins(folder + QStringLiteral("/networkinformation"));
        // A QPluginLoader that goes out of scope does not unload its library, so the temporary
        // loader is enough to keep it in memory.
        for (const QString& file : plugins.entryList(QDir::Files))
            QPluginLoader(plugins.filePath(file)).load();
    }
}

NetworkMedium medium()
{
    QNetworkInformation* info = qt_network_information::information();
    // A backend may exist and still not report the medium, as each supports its own set of
    // features.
    if (!info || !info->supports(QNetworkInformation::Feature::TransportMedium))
        return NetworkMedium::unknown;
    return qt_network_information::fromQt(info->transportMedium());
}

void watchMedium(QObject* context, std::function<void(NetworkMedium)> changed)
{
    QNetworkInformation* info = qt_network_information::information();
    // The function is dropped uncalled; a backend loaded later does not bring this watch back.
    if (!info)
        return;
    QObject::connect(info, &QNetworkInformation::transportMediumChanged, context,
                     [changed = std::move(changed)](QNetworkInformation::TransportMedium medium) {
                         changed(qt_network_information::fromQt(medium));
                     });
}

void watchReachability(QObject* context, std::function<void(bool satisfied)> changed,
                       QMetaObject::Connection* connection)
{
    QNetworkInformation* info = qt_network_information::reachabilityInformation();
    // The caller's connection stays as it was, so SystemNetworkMonitor can tell from it that
    // nothing is being watched.
    if (!info)
        return;
    *connection = QObject::connect(info, &QNetworkInformation::reachabilityChanged, context,
                                   [changed = std::move(changed)](QNetworkInformation::Reachability reachability) {
                                       changed(qt_network_information::satisfied(reachability));
                                   });
}

bool pathSatisfied()
{
    // Loads no backend itself, so it answers true until another call has made one.
    // SystemNetworkMonitor calls watchReachability() first for that reason to matter: its first
    // report then reads a real state.
    const QNetworkInformation* current = QNetworkInformation::instance();
    return !current || qt_network_information::satisfied(current->reachability());
}

}  // namespace QtNetworkInformation
