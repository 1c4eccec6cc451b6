#include "platform/network/NetworkMedium.h"

#include "platform/async/AsideOnce.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QObject>
#include <QtCore/QPluginLoader>
#include <QtCore/QPointer>
#include <QtNetwork/QNetworkInformation>

#include <chrono>

namespace network_medium {

QNetworkInformation* information()
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    return QNetworkInformation::instance();
}

// Loads every network information plugin Qt would look through, and the
// libraries they link; the libraries stay loaded, so that Qt's own load of
// one finds it done. Safe on any thread.
void loadPlugins()
{
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        const QDir plugins(folder + QStringLiteral("/networkinformation"));
        for (const QString& file : plugins.entryList(QDir::Files))
            QPluginLoader(plugins.filePath(file)).load();
    }
}

NetworkMedium fromQt(QNetworkInformation::TransportMedium medium)
{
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

}  // namespace network_medium

namespace NetworkMedia {

NetworkMedium current()
{
    QNetworkInformation* info = network_medium::information();
    if (!info || !info->supports(QNetworkInformation::Feature::TransportMedium))
        return NetworkMedium::unknown;
    return network_medium::fromQt(info->transportMedium());
}

void watch(QObject* context, std::function<void(NetworkMedium)> changed)
{
    QNetworkInformation* info = network_medium::information();
    if (!info)
        return;
    QObject::connect(info, &QNetworkInformation::transportMediumChanged, context,
                     [changed = std::move(changed)](QNetworkInformation::TransportMedium medium) {
                         changed(network_medium::fromQt(medium));
                     });
}

QCoro::Task<> prepared()
{
    static AsideOnce loaded(&network_medium::loadPlugins, std::chrono::milliseconds(3000));
    co_await loaded.done();
}

void whenPrepared(QObject* context, std::function<void()> work)
{
    [](QPointer<QObject> owner, std::function<void()> go) -> QCoro::Task<> {
        co_await prepared();
        if (owner)
            go();
    }(context, std::move(work));
}

bool allowsWifiOnly(NetworkMedium medium)
{
    return medium != NetworkMedium::cellular && medium != NetworkMedium::bluetooth;
}

}  // namespace NetworkMedia
