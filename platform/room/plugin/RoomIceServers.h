#pragma once

#include "platform/room/proto/room_signal.pb.h"

#include <QtCore/QStringList>

// The STUN and TURN servers a room's join names, in the address forms
// webrtcbin takes: "stun://host:port" and
// "turn(s)://user:password@host:port", keeping the "?transport=" the server
// gave (a TURN server over TCP or TLS is what gets a call through a firewall
// that drops UDP).
struct RoomIceServers {
    QStringList stun;
    QStringList turn;

    static RoomIceServers fromJoin(const room::wire::JoinResponse& join);

    bool operator==(const RoomIceServers&) const = default;
};
