/*
 * Feeds fixed scene times, dates, assignments and catalogues to the world's rule functions and
 * compares the plain data they give back, so nothing is rendered. Zone drawing reports through a
 * callback, so zoneCalls() first records its calls in a list. The date-based rules get the moment
 * passed in, and the decor rule its calendar as well, which keeps their results independent of the
 * day and machine. The last test checks the catalogue against the bundled language tables.
 */
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorWorld/WorldCatalog.h"
#include "l10n/engine/L10n.h"
#include "ZazorKit/world/WorldShop.h"
#include "ZazorWorld/rules/DoneReward.h"
#include "ZazorWorld/rules/HalloweenDecor.h"
#include "ZazorWorld/rules/WorldMarks.h"
#include "ZazorWorld/rules/ZoneLifeSpaces.h"
#include "api/records/DoneRewards.h"

#include <QtCore/QTimeZone>

namespace {

struct Call {
    qint64 x, y, w, h;
    QString color;
    double alpha;
};

// Draws the zone at (100, 50), so the positions expected below are that origin plus an offset. The
// four palette colours differ, which lets a recorded colour show which entry was used.
QList<Call> zoneCalls(const QString& kind, double t, bool dark, bool* known = nullptr)
{
    QList<Call> calls;
    const ZoneLifeSpaces::Palette palette{"#000001", "#000002", "#000003", "#000004"};
    const bool drawn = ZoneLifeSpaces::draw(kind, 100, 50, t, dark, palette,
                                            [&](qint64 x, qint64 y, qint64 w, qint64 h, const QString& c, double a) {
                                                calls.append({x, y, w, h, c, a});
                                            });
    // An empty list cannot tell an unknown zone from a known one with nothing to show at that
    // time, so draw()'s own answer is passed on too.
    if (known)
        *known = drawn;
    return calls;
}

}  // namespace

TEST(ZoneLifeSpaces, DrawsEachZoneFromTheSceneTime)
{
    bool known = true;
    EXPECT_TRUE(zoneCalls("Windmill", 0, false, &known).isEmpty());
    EXPECT_FALSE(known);
    EXPECT_TRUE(zoneCalls("", 0, false, &known).isEmpty());
    EXPECT_FALSE(known);

    EXPECT_TRUE(zoneCalls("tires", 2900, false, &known).isEmpty());
    EXPECT_TRUE(known) << "a known zone answers true even when nothing shows";
    for (double t : {2600.0, 2700.0}) {
        const QList<Call> glint = zoneCalls("tires", t, false);
        // Asserted because first() needs a list that is not empty. The glint sits at the origin
        // plus (7, -11) at both times.
        ASSERT_EQ(glint.size(), 1);
        EXPECT_EQ(glint.first().x, 107);
        EXPECT_EQ(glint.first().y, 39);
    }
    EXPECT_TRUE(zoneCalls("car", 1000, false).isEmpty());
    EXPECT_EQ(zoneCalls("telescope", 0, true).size(), 0);
    EXPECT_EQ(zoneCalls("telescope", 100, false).size(), 1);
    // The switch falls exactly on 2000: y is 31 at 1999 and 37 at 2000.
    EXPECT_EQ(zoneCalls("mailbox", 1999, false).first().y, 50 - 19);
    EXPECT_EQ(zoneCalls("mailbox", 2000, false).first().y, 50 - 13);

    const QList<Call> waterfall = zoneCalls("waterfall", 0, false);
    ASSERT_EQ(waterfall.size(), 16);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(waterfall.at(i).color, i % 3 == 0 ? QString("#ffffff") : QString("#000004")) << i;

    // At time 0 the four calls lie at x 103, 110, 115 and 122 on y 46; at 140 each has moved one
    // right and one down.
    for (const auto& [t, row, shift] : {std::tuple{0.0, -4, 0}, {140.0, -3, 1}}) {
        const QList<Call> bikes = zoneCalls("bikes", t, false);
        ASSERT_EQ(bikes.size(), 4);
        const qint64 columns[] = {3, 10, 15, 22};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(bikes.at(i).x, 100 + columns[i] + shift);
            EXPECT_EQ(bikes.at(i).y, 50 + row);
        }
    }
}

TEST(WorldMarks, ShapesSproutsAndBeaconsAndFindsTheBeaconsPlace)
{
    using Pixel = WorldMarks::Pixel;
    EXPECT_TRUE(WorldMarks::sprout("Bloom").isEmpty());
    EXPECT_TRUE(WorldMarks::sprout("").isEmpty());
    EXPECT_EQ(WorldMarks::sprout("seed"), (QList<Pixel>{{2, -1, 1, 1, "soil"}, {3, -1, 1, 1, "soil"}, {2, -2, 1, 1, "leaf"}}));
    for (const char* stage : {"seed", "sprout", "bush", "bloom", "wilt", "dry"}) {
        for (const Pixel& pixel : WorldMarks::sprout(stage))
            EXPECT_TRUE(WorldMarks::colors().contains(pixel.key)) << stage;
    }
    EXPECT_EQ(WorldMarks::beacon(3).size(), 4);
    EXPECT_EQ(WorldMarks::beacon(3).first(), (Pixel{-2, -1, 7, 6, "glow"}));
    // Level 3 alone adds the glow seen above, as a fourth entry at the front. The out-of-range
    // levels -1 and 7 light the lamp like level 2, without a glow.
    for (const auto& [level, lamp] : {std::pair{0, "off"}, {1, "dim"}, {2, "lit"}, {-1, "lit"}, {7, "lit"}}) {
        const QList<Pixel> beacon = WorldMarks::beacon(level);
        EXPECT_EQ(beacon.size(), 3) << level;
        EXPECT_EQ(beacon.at(1).key, QString(lamp)) << level;
    }
    using Anchor = WorldMarks::Anchor;
    EXPECT_EQ(WorldMarks::beaconAnchor({}), std::nullopt);
    EXPECT_EQ(WorldMarks::beaconAnchor({{1, -2}, {3, 4, 5}}), std::nullopt);
    // The anchor lies 1 left of and 11 above a point of the line: (15, 9) gives (15 - 1, 9 - 11) =
    // (14, -2), and (20, 2) gives (19, -9). With no usable point, as above, there is none.
    EXPECT_EQ(WorldMarks::beaconAnchor({{10, 4}, {20, 2}, {15, 9}}), (Anchor{14, -2}));
    EXPECT_EQ(WorldMarks::beaconAnchor({{20, 2}, {20, 2}}), (Anchor{19, -9}));
}

TEST(HalloweenDecor, ShowsOnTheLastDaysOfOctoberAndFloatsItsGhosts)
{
    const Calendar utc(QTimeZone::utc());
    const auto on = [&](const char* when, const Calendar& calendar = Calendar(QTimeZone::utc())) {
        return HalloweenDecor::shown(QDateTime::fromString(when, Qt::ISODate), true, calendar);
    };
    EXPECT_FALSE(on("2026-10-29T12:00:00Z"));
    EXPECT_TRUE(on("2026-10-30T12:00:00Z"));
    EXPECT_TRUE(on("2026-11-01T12:00:00Z"));
    EXPECT_FALSE(on("2026-11-02T12:00:00Z"));
    // 22:00 UTC on 29 October is already 03:00 on the 30th five hours east, so the calendar's zone
    // decides the day. The decor shows from 30 October through 1 November.
    EXPECT_TRUE(on("2026-10-29T22:00:00Z", Calendar(QTimeZone(5 * 3600)))) << "read in the calendar's zone";
    EXPECT_FALSE(HalloweenDecor::shown(QDateTime::fromString("2026-10-31T12:00:00Z", Qt::ISODate), false, utc));

    EXPECT_EQ(HalloweenDecor::pumpkin().size(), 54);
    EXPECT_EQ(HalloweenDecor::ghost().size(), 27);
    EXPECT_EQ(HalloweenDecor::skeleton().size(), 19);
    EXPECT_EQ(HalloweenDecor::face().size(), 8);
    using Position = HalloweenDecor::Position;
    EXPECT_EQ(HalloweenDecor::ghosts(0), (QList<Position>{{15, -30}, {115, -28}}));
}

TEST(DoneReward, PaysForFinishedItemsByWhoMadeAndWhoGotThem)
{
    const QDateTime now = QDateTime::fromString("2026-03-01T12:00:00Z", Qt::ISODate);
    const DoneRewards rewards{10, 25, 5};
    const auto pay = [&](const char* creator, qint64 ageSeconds, bool due, bool repeat,
                         std::optional<QString> single, std::optional<QList<Assignee>> list) {
        // Age counts back from now, so a negative age puts the creation in the future.
        return DoneReward::amount(creator, now.addSecs(-ageSeconds), due, repeat, single, list, "me", rewards, now);
    };
    const QList<Assignee> personMe{{Assignee::Kind::person, "me"}};
    const QList<Assignee> userMe{{Assignee::Kind::user, "me"}};
    // My own item with no due flag, repeat or assignee must be at least 5 minutes old: 4 minutes
    // pays 0, exactly 5 pays 10. The three rows with a 60-second age show that each of those lifts
    // the wait.
    EXPECT_EQ(pay("me", 4 * 60, false, false, std::nullopt, std::nullopt), 0);
    EXPECT_EQ(pay("me", 5 * 60, false, false, std::nullopt, std::nullopt), 10);
    EXPECT_EQ(pay("me", -60, false, false, std::nullopt, std::nullopt), 0) << "created in the future";
    EXPECT_EQ(pay("me", 60, true, false, std::nullopt, std::nullopt), 10);
    EXPECT_EQ(pay("me", 60, false, true, std::nullopt, std::nullopt), 10);
    EXPECT_EQ(pay("me", 60, false, false, QString("me"), std::nullopt), 10) << "self-assigned earns the item reward";
    // Another's item pays 25 when it is assigned to me as a user, but 10 when the same id is
    // listed as a person. An empty list falls back to the single assignee; a filled one does not.
    EXPECT_EQ(pay("other", 600, false, false, std::nullopt, userMe), 25);
    EXPECT_EQ(pay("other", 600, false, false, std::nullopt, personMe), 10);
    EXPECT_EQ(pay("other", 600, false, false, QString("me"), QList<Assignee>{}), 25);
    EXPECT_EQ(pay("other", 600, false, false, QString("me"), personMe), 10) << "a list of people does not fall back";
}

TEST(WorldShop, PricesLookOptionsForTheUser)
{
    using Option = WorldShop::Option;
    EXPECT_EQ(WorldShop::option(std::nullopt, "decor", "flags"), Option::buy(30));
    EXPECT_EQ(WorldShop::option(std::nullopt, "theme", "maple"), Option::buy(500));
    EXPECT_EQ(WorldShop::option(std::nullopt, "theme", "winter"), Option::free());
    WorldShop::Catalog catalog;
    catalog.disabled = {"zone:pier"};
    catalog.owned = {"zone:pier", "house:igloo"};
    catalog.prices = {{"theme:oasis", 0}, {"theme:meadow", 120}};
    // The pier is both disabled and owned, and disabled wins. A listed price of 0 means free,
    // while 120 gives soon(120) rather than buy.
    EXPECT_EQ(WorldShop::option(catalog, "zone", "pier"), Option::off());
    EXPECT_EQ(WorldShop::option(catalog, "house", "igloo"), Option::owned());
    EXPECT_EQ(WorldShop::option(catalog, "theme", "oasis"), Option::free());
    EXPECT_EQ(WorldShop::option(catalog, "theme", "meadow"), Option::soon(120));
    EXPECT_TRUE(WorldShop::isShopItem("decor", "kite"));
    EXPECT_FALSE(WorldShop::isShopItem("theme", "kite"));
}

TEST(WorldCatalog, EveryRoomAndPieceHasItsNameInEachLanguage)
{
    QStringList keys;
    for (const QString& room : WorldCatalog::rooms())
        keys.append("islands.rooms." + room);
    for (const QString& piece : WorldCatalog::furniture())
        keys << "room.piece." + piece << "islands.furnish.what." + piece;
    // The counts keep a shortened or empty list from passing unnoticed. They make 36 + 2 * 48 =
    // 132 keys to find in each of the three languages.
    EXPECT_EQ(WorldCatalog::rooms().size(), 36);
    EXPECT_EQ(WorldCatalog::furniture().size(), 48);
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ru"), QStringLiteral("kk")}) {
        const L10n::Table table = L10n::bundled().value(language);
        for (const QString& key : keys)
            EXPECT_TRUE(table.contains(key)) << language.toStdString() << " " << key.toStdString();
    }
}
