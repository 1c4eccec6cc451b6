#include "platform/room/plugin/RoomIceServers.h"

#include <gtest/gtest.h>

namespace room_ice_servers_test {

TEST(RoomIceServers, AddressesKeepTheirHostPortAndTransportAndCarryTheCredentials)
{
    struct Case {
        const char* address;
        QStringList stun, turn;
    };
    const Case cases[] = {
        {"stun:stun.example.test:3478", {QStringLiteral("stun://stun.example.test:3478")}, {}},
        {"turn:turn.example.test:3478", {}, {QStringLiteral("turn://user:secret@turn.example.test:3478")}},
        {"turn:turn.example.test:3478?transport=udp",
         {},
         {QStringLiteral("turn://user:secret@turn.example.test:3478?transport=udp")}},
        {"turn:turn.example.test:3478?transport=tcp",
         {},
         {QStringLiteral("turn://user:secret@turn.example.test:3478?transport=tcp")}},
        {"turns:turn.example.test:443?transport=tcp",
         {},
         {QStringLiteral("turns://user:secret@turn.example.test:443?transport=tcp")}},
        {"https://turn.example.test", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        room::wire::JoinResponse join;
        auto* server = join.add_ice_servers();
        server->add_urls(c.address);
        server->set_username("user");
        server->set_credential("secret");
        const RoomIceServers servers = RoomIceServers::fromJoin(join);
        EXPECT_EQ(servers.stun, c.stun);
        EXPECT_EQ(servers.turn, c.turn);
    }
}

}  // namespace room_ice_servers_test
