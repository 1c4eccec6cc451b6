/*
 * Checks, from tables of addresses, which ones the program may open and which hosts count as this
 * machine. The answer depends on the address, on the base address of the service in use and, for
 * some calls, on whether the address came from message text. Each row is one call, and a failed
 * row prints its address.
 */
#include "DozudOru/mainwindow/ServiceAddress.h"

#include <gtest/gtest.h>

namespace service_address_test {

TEST(ServiceAddress, OpensSecureAddressesAndPlainOnesOnlyForTheLocalService)
{
    const QUrl production("https://api.zazor.app/");
    const QUrl local("http://localhost:3000/");
    struct Case {
        const char* url;
        QUrl base;
        bool opens;
    };
    const Case cases[] = {
        {"https://zazor.app/games?lang=ru", production, true},
        {"https://elsewhere.example/page", production, true},
        {"http://zazor.app/games", production, false},
        {"http://localhost:3000/games", production, false},
        {"http://localhost:3000/games", local, true},
        {"http://127.0.0.1:3000/games", local, true},
        {"http://zazor.app/games", local, false},
        {"https://zazor.app/games", local, true},
        {"javascript:alert(1)", production, false},
        {"file:///etc/passwd", production, false},
        {"zazor-legal:terms", production, false},
        {"/games", production, false},
        {"https:///nohost", production, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServiceAddress::mayOpen(QUrl(c.url), c.base), c.opens) << c.url << " on " << c.base.toString().toStdString();
}

TEST(ServiceAddress, MessageTextAlsoOpensMailAddresses)
{
    const QUrl production("https://api.zazor.app/");
    const QUrl local("http://localhost:3000/");
    using Use = ServiceAddress::Use;
    struct Case {
        const char* url;
        QUrl base;
        Use use;
        bool opens;
    };
    const Case cases[] = {
        {"mailto:ann@mail.test", production, Use::messageText, true},
        {"mailto:ann@mail.test", production, Use::web, false},
        {"mailto:", production, Use::messageText, false},
        {"mailto://evil.test/x", production, Use::messageText, false},
        {"https://e.test/a", production, Use::messageText, true},
        {"http://e.test/a", production, Use::messageText, false},
        {"http://localhost:3000/a", local, Use::messageText, true},
        {"javascript:alert(1)", production, Use::messageText, false},
        {"zazor-mention:p1", production, Use::messageText, false},
        {"tel:+100", production, Use::messageText, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServiceAddress::mayOpen(QUrl(c.url), c.base, c.use), c.opens) << c.url;
}

// The local service is this machine by name or by any of its loopback
// addresses, in every form an address may be written in.
TEST(ServiceAddress, TellsTheLoopbackHostsApart)
{
    struct Case {
        const char* url;
        bool loopback;
    };
    const Case cases[] = {
        {"http://localhost:3000/", true},
        {"http://LocalHost/", true},
        {"http://127.0.0.1:3000/", true},
        {"http://127.254.3.9/", true},
        {"http://[::1]:3000/", true},
        {"http://[0:0:0:0:0:0:0:1]/", true},
        {"http://[::ffff:127.0.0.1]/", true},
        {"http://128.0.0.1/", false},
        {"http://126.255.255.255/", false},
        {"http://[::2]/", false},
        {"http://[::]/", false},
        {"http://0.0.0.0/", false},
        {"http://[::ffff:10.0.0.1]/", false},
        {"http://127.0.0.1.example.test/", false},
        {"http://localhost.example.test/", false},
        {"http://example.test/", false},
        {"file:///tmp/x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServiceAddress::isLoopback(QUrl(c.url)), c.loopback) << c.url;
}

}  // namespace service_address_test
