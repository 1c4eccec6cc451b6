#include "platform/network/NetworkMedium.h"

#include <QtCore/QObject>
#include <QtNetwork/QNetworkInformation>

namespace network_medium {

QNetworkInformation* information()
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    return QNetworkInformation::instance();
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

bool allowsWifiOnly(NetworkMedium medium)
{
    return medium != NetworkMedium::cellular && medium != NetworkMedium::bluetooth;
}

}  // namespace NetworkMedia
