/*
 * Checks which addresses the program accepts and what link each one becomes. A table feeds
 * fromUrl() with an address and the build's callback scheme and compares the result with a link or
 * with none. The remaining tests cover the bare scheme, which fromUrl() rejects and
 * opensProgramOnly() recognises, and the way a game room link is written back as a path. The
 * sample room and tokens are shared by the tests and have exactly the accepted lengths.
 */
#include "ZazorKit/routes/DeepLink.h"

#include "RoutePrinters.h"

#include <gtest/gtest.h>

namespace deep_link_test {

// 24 lower-case hexadecimal digits; the table shows that 23 digits or upper case make the address
// invalid.
const QString room = QStringLiteral("0123456789abcdef01234567");
const QString gameToken = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJ_-01234");  // 43
// 64 characters; the same token in upper case is refused.
const QString chatToken(64, QLatin1Char('a'));

// A row without a third value is read as by a build whose callback scheme is "zazor".
struct LinkCase {
    QString url;
    std::optional<DeepLink> expected;
    QString callbackScheme = QStringLiteral("zazor");
};

TEST(DeepLinkTest, ParsesTheAddressesItKnows)
{
    const QString gamePage = QStringLiteral("https://zazor.app/games/islands?room=") + room;
    const LinkCase cases[] = {
        // Routes by host and path, on every accepted scheme.
        {"zazor://items/a1", DeepLink::route(Route::item("a1"))},
        {"https://zazor.app/items/a1", DeepLink::route(Route::item("a1"))},
        {"http://www.zazor.app/items/a1", DeepLink::route(Route::item("a1"))},
        {"https://staging.zazor.app/profile/feedback/f-1", DeepLink::route(Route::feedback("f-1"))},
        {"https://example.com/items/a1", std::nullopt},
        {"ftp://zazor.app/items/a1", std::nullopt},
        {"other://items/a1", std::nullopt},
        {"/items/a1", std::nullopt},
        {"zazor://items/a.1", std::nullopt},
        {"zazor://talk", DeepLink::route(Route::talk())},
        {"zazor://goals/g1", DeepLink::route(Route::goal("g1"))},
        // The direct-distribution scheme counts only in builds that use it.
        {"zazor-direct://voice", DeepLink::voice(), "zazor-direct"},
        {"zazor-direct://voice", std::nullopt},
        {"zazor://voice", DeepLink::voice(), "zazor-direct"},
        {"zazor://voice", DeepLink::voice()},
        {"zazor://new", DeepLink::newItem()},
        {"zazor:///dump", std::nullopt},
        {"zazor://dump", std::nullopt},
        {"zazor://dump/more", std::nullopt},
        {"https://zazor.app/dump", std::nullopt},
        {"https://zazor.app/voice", std::nullopt},
        // Today: a tab on the program's scheme, a query carrier on the web.
        {"zazor://today?item=a1", DeepLink::tab(AppTab::today)},
        {"https://zazor.app/today?item=a1", DeepLink::route(Route::item("a1"))},
        {"https://zazor.app/today", std::nullopt},
        {"zazor://?space=s1", DeepLink::route(Route::space("s1"))},
        {"zazor://?item=a_1&space=s1", DeepLink::route(Route::space("s1"))},
        // Both queries valid: the item wins, whichever comes first.
        {"zazor://?item=a1&space=s1", DeepLink::route(Route::item("a1"))},
        {"zazor://spaces?space=s1&item=a1", DeepLink::route(Route::item("a1"))},
        {"https://zazor.app/today?space=s1&item=a1", DeepLink::route(Route::item("a1"))},
        {"zazor://?item=a1%0A", std::nullopt},
        // Widget actions on spaces; the item query wins.
        {"zazor://spaces?widgetAction=new", DeepLink::newItem()},
        {"zazor://spaces?widgetAction=voice", DeepLink::voice()},
        {"zazor://spaces?widgetAction=dance", std::nullopt},
        {"zazor://spaces", std::nullopt},
        {"zazor://spaces?item=a1&widgetAction=new", DeepLink::route(Route::item("a1"))},
        {"zazor://?widgetAction=new", std::nullopt},
        // Invitations and bookings.
        {"zazor://invite/abcd", DeepLink::invite("abcd")},
        {"zazor://invite/abc", std::nullopt},
        {"zazor://invite/abcd%0A", std::nullopt},
        {"zazor://e/x_y-z1", DeepLink::eventInvite("x_y-z1")},
        {"https://zazor.ru/book/slot-01", DeepLink::booking("slot-01")},
        {"https://zazor.app/book/slot.01", std::nullopt},
        // Chat invitations: talk/join is never a thread.
        {"zazor://talk/join?token=" + chatToken, DeepLink::talkInvite(chatToken)},
        {"zazor://talk/join?token=" + chatToken.toUpper(), std::nullopt},
        {"zazor://talk/join", std::nullopt},
        {"zazor://talk/t1", DeepLink::route(Route::talkThread("t1"))},
        // Calendar return: both values or neither.
        {"zazor://google-calendar?state=abcd&proof=efgh", DeepLink::googleCalendar("abcd", "efgh")},
        {"zazor://google-calendar?state=abcd&proof=efg", DeepLink::googleCalendar(std::nullopt, std::nullopt)},
        {"zazor://google-calendar?state=abcd", DeepLink::googleCalendar(std::nullopt, std::nullopt)},
        {"https://zazor.app/google-calendar?state=abcd&proof=efgh", std::nullopt},
        // Game rooms.
        {gamePage, DeepLink::gameRoom(room, std::nullopt)},
        {gamePage + "#invite=" + gameToken, DeepLink::gameRoom(room, gameToken)},
        {gamePage + "#other", DeepLink::gameRoom(room, std::nullopt)},
        {gamePage + "#invite=" + gameToken.left(42), std::nullopt},
        {"zazor://games/islands?room=" + room, DeepLink::gameRoom(room, std::nullopt)},
        {"http://zazor.app/games/islands?room=" + room, std::nullopt},
        {"https://zazor.app:8443/games/islands?room=" + room, std::nullopt},
        {"https://guest@zazor.app/games/islands?room=" + room, std::nullopt},
        {"https://zazor.app/games/islands?room=" + room.left(23), std::nullopt},
        {"https://zazor.app/games/islands?room=" + room.toUpper(), std::nullopt},
        {"https://zazor.app/games/islands?room=&room=" + room, std::nullopt},
        {"https://zazor.app/games/islands?room", std::nullopt},
    };
    // The address is printed on a failure, since the rows carry no names.
    for (const LinkCase& c : cases)
        EXPECT_EQ(DeepLink::fromUrl(QUrl(c.url), c.callbackScheme), c.expected) << c.url.toStdString();
}

// The bare scheme (a widget's click beside its links) opens the program;
// anything more is a link of its own or none.
TEST(DeepLinkTest, TheBareSchemeOpensTheProgramOnly)
{
    for (const char* url : {"zazor://", "zazor:"})
        EXPECT_TRUE(DeepLink::opensProgramOnly(QUrl(url), "zazor")) << url;
    EXPECT_TRUE(DeepLink::opensProgramOnly(QUrl("zazor-direct://"), "zazor-direct"));
    for (const char* url : {"zazor://today", "zazor:///x", "zazor://?item=a1", "zazor-direct://", "https://zazor.app",
                            "other://"})
        EXPECT_FALSE(DeepLink::opensProgramOnly(QUrl(url), "zazor")) << url;
    // fromUrl() gives nothing for the bare scheme, so a caller has to ask opensProgramOnly() as
    // well, or a widget's plain click would be lost.
    EXPECT_FALSE(DeepLink::fromUrl(QUrl("zazor://"), "zazor"));
}

TEST(DeepLinkTest, GameRoomPath)
{
    // The path leads back to the same room that fromUrl() reads. The invitation goes after the #,
    // a part of the address that browsers don't send to the server. Links of other kinds, such as
    // voice, have no such path.
    EXPECT_EQ(DeepLink::gameRoom(room, std::nullopt).gameRoomPath(), "/games/islands?room=" + room);
    EXPECT_EQ(DeepLink::gameRoom(room, gameToken).gameRoomPath(), "/games/islands?room=" + room + "#invite=" + gameToken);
    EXPECT_FALSE(DeepLink::voice().gameRoomPath());
    // Adding or dropping a host changes this count, so the test has to be changed along with the
    // list.
    EXPECT_EQ(DeepLink::hosts().size(), 5);
}

}  // namespace deep_link_test
