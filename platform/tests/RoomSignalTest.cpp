#include "platform/room/plugin/RoomSignal.h"

#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

namespace room_signal_test {

TEST(RoomSignal, TheSignalEndpointIsTheRoomAddressOverAnEncryptedWebSocketOrNothing)
{
    struct Case {
        const char* room;
        const char* endpoint;  // without the query; empty: refused
    };
    const Case cases[] = {
        {"https://media.example.test", "wss://media.example.test/rtc"},
        {"https://media.example.test/", "wss://media.example.test/rtc"},
        {"wss://media.example.test/base", "wss://media.example.test/base/rtc"},
        // The token travels in the address: in the clear only on this machine.
        {"http://127.0.0.1:7880", "ws://127.0.0.1:7880/rtc"},
        {"ws://127.0.0.2:7880", "ws://127.0.0.2:7880/rtc"},
        {"http://localhost:7880", "ws://localhost:7880/rtc"},
        {"ws://[::1]:7880", "ws://[::1]:7880/rtc"},
        {"http://media.example.test", ""},
        {"ws://media.example.test:7880", ""},
        {"ws://192.168.1.20:7880", ""},
        {"http://localhost.example.test", ""},
        {"http://127.0.0.1.example.test", ""},
        {"file:///etc/passwd", ""},
        {"ftp://media.example.test", ""},
        {"https://", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        const QUrl endpoint = RoomSignal::endpoint(QUrl(QString::fromUtf8(c.room)), QStringLiteral("t&k"));
        EXPECT_EQ(endpoint.adjusted(QUrl::RemoveQuery).toString(), QString::fromUtf8(c.endpoint));
        if (!endpoint.isEmpty()) {
            EXPECT_EQ(QUrlQuery(endpoint).queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded),
                      QStringLiteral("t&k"));
        }
    }
}

}  // namespace room_signal_test
