/*
 * Turns the server addresses of a join into two lists of webrtcbin addresses, passing over any
 * address whose scheme is not stun, turn or turns.
 */
#include "platform/room/plugin/RoomIceServers.h"

#include <QtCore/QUrl>

RoomIceServers RoomIceServers::fromJoin(const room::wire::JoinResponse& join)
{
    RoomIceServers servers;
    for (const auto& server : join.ice_servers()) {
        for (const auto& address : server.urls()) {
            // The server writes "turn:host:port?transport=tcp": the host and
            // port are the path of such an address, the transport its query.
            const QUrl ice(QString::fromStdString(address));
            if (ice.scheme() == QLatin1String("stun")) {
                servers.stun.append(QStringLiteral("stun://") + ice.path());
            } else if (ice.scheme() == QLatin1String("turn") || ice.scheme() == QLatin1String("turns")) {
                QUrl turn(ice.scheme() + QStringLiteral("://") + ice.path());
                turn.setUserName(QString::fromStdString(server.username()));
                turn.setPassword(QString::fromStdString(server.credential()));
                turn.setQuery(ice.query());
                servers.turn.append(turn.toString());
            }
        }
    }
    return servers;
}
