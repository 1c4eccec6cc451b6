/*
 * Pins down fixed answers of the island rules and of the tip's timing. The island tests pass a
 * space id, a kind and an optional stored look through the resolver, then check catalogue sizes,
 * filters and the suggested starter. The tip test works with Berlin wall-clock times turned into
 * UTC moments. No state passes between the tests, so their order doesn't matter.
 */
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/world/IslandResolve.h"
#include "ZazorKit/world/VovuvadoTip.h"
#include "api/client/Json.h"

#include <QtCore/QTimeZone>

TEST(IslandResolve, ResolvesStoredLooksAgainstTheCatalogues)
{
    EXPECT_EQ(IslandResolve::seed(QString()), 6261);
    const qint64 seed = IslandResolve::seed("space-1");
    EXPECT_GE(seed, 0);
    EXPECT_LE(seed, 9999);

    const ResolvedIsland plain = IslandResolve::resolve("space-1", "personal", std::nullopt);
    EXPECT_EQ(plain, (ResolvedIsland{"meadow", "cottage", "garden", "pets", seed, {}}));
    EXPECT_EQ(IslandResolve::resolve("x", "unknown-kind", std::nullopt).house, QStringLiteral("izba"));

    // Valid fields must survive beside invalid ones: castle and both ponds stay while the theme
    // falls back to "city". The seed -5 is also kept, although seed() itself yields 0 to 9999. Of
    // the decor, only the two "a" entries remain, in stored order, so one first field may occur
    // twice.
    IslandLook look;
    look.theme = "volcano";  // a house, not a theme
    look.house = "castle";
    look.left = "pond";
    look.right = "pond";
    look.seed = -5;
    look.decor = QList<IslandDecorItem>{{"a", "kite"}, {"z", "kite"}, {"b", "rocket"}, {"a", "flags"}};
    const ResolvedIsland resolved = IslandResolve::resolve("space-1", "home", look);
    EXPECT_EQ(resolved.theme, QStringLiteral("city"));
    EXPECT_EQ(resolved.house, QStringLiteral("castle"));
    EXPECT_EQ(resolved.left, QStringLiteral("pond"));
    EXPECT_EQ(resolved.right, QStringLiteral("pond"));
    EXPECT_EQ(resolved.seed, -5);
    EXPECT_EQ(resolved.decor, (QList<IslandDecorItem>{{"a", "kite"}, {"a", "flags"}}));

    // An empty decor list is left out of the JSON, and reading that JSON back must still give an
    // equal value.
    const QJsonObject json = plain.toJson().toObject();
    EXPECT_FALSE(json.contains("decor"));
    EXPECT_EQ(ResolvedIsland::fromJson(json), plain);
}

TEST(IslandResolve, CataloguesAndStarters)
{
    EXPECT_EQ(IslandResolve::themes().size(), 22);
    EXPECT_EQ(IslandResolve::houses().size(), 35);
    EXPECT_EQ(IslandResolve::zones().size(), 59);
    EXPECT_EQ(IslandLooks::all().size(), 34);
    EXPECT_TRUE(IslandLooks::contains("zone", "pier", "rest"));
    EXPECT_FALSE(IslandLooks::contains("zone", "pier", "work"));
    // The filter "all" accepts even a made-up kind and id, so a true answer there doesn't prove
    // that the entry exists.
    EXPECT_TRUE(IslandLooks::contains("nothing", "nowhere", "all"));
    EXPECT_EQ(IslandStarters::suggested(QStringLiteral("KZ")).id, QStringLiteral("aul"));
    // Country codes match by exact case: "kz" gets the same starter as no country at all.
    EXPECT_EQ(IslandStarters::suggested(QStringLiteral("kz")).id, QStringLiteral("house"));
    EXPECT_EQ(IslandStarters::suggested(std::nullopt).id, QStringLiteral("house"));
}

TEST(VovuvadoTip, NextMorningIsNineOnTheFollowingDay)
{
    const Calendar berlin(QTimeZone("Europe/Berlin"));
    const auto local = [](int day, int hour, int minute) {
        return QDateTime(QDate(2026, 3, day), QTime(hour, minute), QTimeZone("Europe/Berlin")).toUTC();
    };
    EXPECT_EQ(VovuvadoTip::nextMorning(local(14, 23, 30), berlin), local(15, 9, 0));
    // At 00:10 on the 15th, nine o'clock that day is still ahead, yet the tip waits until the
    // 16th: the calendar day counts, not the next 9:00.
    EXPECT_EQ(VovuvadoTip::nextMorning(local(15, 0, 10), berlin), local(16, 9, 0));

    const QDateTime now = local(15, 12, 0);
    QList<VovuvadoTip::Entry> entries{{true, now, true}, {true, local(15, 8, 0), false}, {true, local(15, 9, 0), true},
                                      {true, local(15, 9, 0), true}, {false, local(14, 9, 0), true}};
    // Index 2 wins as the earliest entry with both flags set. Entry 1 (8:00) and entry 4 (the day
    // before) are earlier but have one flag off, entry 0 is later, and the equal entry 3 loses to
    // the lower index.
    EXPECT_EQ(VovuvadoTip::pick(entries, now), 2);
    EXPECT_EQ(VovuvadoTip::pick(QList<VovuvadoTip::Entry>{}, now), std::nullopt);
}
