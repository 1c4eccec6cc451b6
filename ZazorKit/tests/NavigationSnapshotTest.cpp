/*
 * Checks how a navigation snapshot, an open tab plus a route path per tab, survives storage and
 * restoring. One shared sample goes out as text and back, then through a filter that shortens its
 * paths. Text that can't be read must give one fixed fallback rather than an error.
 */
#include "ZazorKit/routes/NavigationSnapshot.h"

#include "RoutePrinters.h"
#include "api/client/Json.h"

#include <gtest/gtest.h>

namespace navigation_snapshot_test {

NavigationSnapshot sample()
{
    const QDateTime on(QDate(2026, 2, 3), QTime(8, 15), Qt::UTC);
    return {AppTab::spaces,
            {{AppTab::spaces, {Route::space("s1"), Route::item("i1"), Route::event("e1", on)}},
             {AppTab::talk, {Route::talk(), Route::talkThread("t1")}},
             {AppTab::finance, {}}}};
}

TEST(NavigationSnapshotTest, StoredTextRoundTripsWhateverThePairOrder)
{
    const NavigationSnapshot snapshot = sample();
    EXPECT_EQ(NavigationSnapshot::fromStoredText(snapshot.storedText()), snapshot);

    // The paths value is a flat array that alternates tab name and route list. The event's
    // 791799300 is 2026-02-03 08:15 UTC in seconds since 2001-01-01 UTC: 1770106500 Unix seconds
    // less 978307200.
    const QByteArray reordered =
        R"({"paths":["finance",[],"talk",[{"talk":{}},{"talkThread":{"_0":"t1"}}],)"
        R"("spaces",[{"space":{"_0":"s1"}},{"item":{"_0":"i1"}},{"event":{"_0":"e1","on":791799300}}]],"tab":"spaces"})";
    EXPECT_EQ(JsonReader::decode<NavigationSnapshot>(reordered), snapshot);
}

TEST(NavigationSnapshotTest, UnreadableTextGivesTheEmptySnapshot)
{
    const NavigationSnapshot empty{AppTab::today, {}};
    // One damaged part spoils the whole text: in the last row the tab is readable, yet the result
    // falls back to today.
    const char* bad[] = {"", "not json", R"({"paths":[]})", R"({"tab":"circles","paths":[]})", R"({"tab":"ai"})",
                         R"({"tab":"ai","paths":["ai"]})", R"({"tab":"ai","paths":[[], "ai"]})",
                         R"({"tab":"ai","paths":["ai",[{"island":{}}]]})"};
    for (const char* text : bad)
        EXPECT_EQ(NavigationSnapshot::fromStoredText(QString::fromUtf8(text)), empty) << text;
    EXPECT_EQ(NavigationSnapshot::fromStoredText(std::nullopt), empty);
    // The tab ai differs from the fallback's today, so this shows that empty paths are valid
    // input.
    EXPECT_EQ(NavigationSnapshot::fromStoredText(QStringLiteral(R"({"tab":"ai","paths":[]})")).tab, AppTab::ai);
}

TEST(NavigationSnapshotTest, RestoredCutsAtTheFirstMissingRoute)
{
    const NavigationSnapshot snapshot = sample();
    // Rejecting i1 also drops e1 behind it, although the filter itself accepts e1.
    const NavigationSnapshot kept = snapshot.restored([](const Route& route) { return route != Route::item("i1"); });
    EXPECT_EQ(kept.tab, AppTab::spaces);
    EXPECT_EQ(kept.path(AppTab::spaces), QList<Route>{Route::space("s1")});
    EXPECT_EQ(kept.path(AppTab::talk), snapshot.path(AppTab::talk));

    const NavigationSnapshot none = snapshot.restored([](const Route& route) { return route.kind() != Route::Kind::space; });
    // A path cut at its first route becomes empty but keeps its entry, so all three tabs remain.
    EXPECT_TRUE(none.paths.contains(AppTab::spaces));
    EXPECT_TRUE(none.path(AppTab::spaces).isEmpty());
    EXPECT_EQ(none.paths.size(), 3);
    EXPECT_TRUE(none.path(AppTab::calendar).isEmpty());
    EXPECT_FALSE(none.paths.contains(AppTab::calendar));
}

}  // namespace navigation_snapshot_test
