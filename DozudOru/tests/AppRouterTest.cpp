/*
 * Pins down how the router restores, changes and saves navigation. The tests put items, spaces and
 * a serialized NavigationSnapshot into a LocalStore, build an AppRouter on it and read its paths,
 * or drive a router and read the "navigation" meta entry back. Seeding has to come first, because
 * the router restores while it is constructed. A second router on the same store stands for the
 * next start. The last tests turn to the current space, the mark left by opening the chat from
 * Today, and the counters behind one-shot requests.
 */
#include "DozudOru/app/AppRouter.h"

#include "ZazorKit/routes/NavigationSnapshot.h"
#include "store/LocalStore.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace app_router_test {

class AppRouterTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each opens its own store. As a member it also
    // outlives the routers that the test bodies build on it.
    std::unique_ptr<LocalStore> store = LocalStore::open();

    void storeItem(const QString& id, const QString& spaceId)
    {
        Item item;
        item.id = id;
        item.spaceId = spaceId;
        item.title = id;
        item.createdBy = QStringLiteral("u1");
        item.createdAt = item.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
        store->upsertItem(item);
    }
    // saveSpaces takes a whole list, so the stored one is read, extended and written back; passing
    // just the new space would not carry the earlier ones along.
    void storeSpace(const QString& id)
    {
        Space space;
        space.id = id;
        space.name = id;
        QList<Space> spaces = store->spaces();
        spaces.append(space);
        store->saveSpaces(spaces);
    }
    // Reads the entry straight from the store, past any live router, so it shows what the next
    // start would find.
    NavigationSnapshot saved() const { return NavigationSnapshot::fromStoredText(store->meta(QStringLiteral("navigation"))); }
};

TEST_F(AppRouterTest, RestoreCutsEachPathBeforeItsFirstVanishedRoute)
{
    storeSpace(QStringLiteral("A"));
    storeItem(QStringLiteral("Y"), QStringLiteral("A"));
    NavigationSnapshot snapshot;
    snapshot.tab = AppTab::spaces;
    // X is in no store, so the cut falls at index 1. Y goes too although it exists: three routes
    // become one.
    snapshot.paths.insert(AppTab::today, {Route::space("A"), Route::item("X"), Route::item("Y")});
    // A smart route needs no stored row, and Y exists, so this path has to survive whole.
    snapshot.paths.insert(AppTab::spaces, {Route::smart("assignedToMe"), Route::item("Y")});
    // An unknown smart name counts as vanished just like a missing item, which leaves the bookings
    // route alone.
    snapshot.paths.insert(AppTab::calendar, {Route::bookings(), Route::smart("nonsense"), Route::space("A")});
    store->setMeta(QStringLiteral("navigation"), snapshot.storedText());

    const AppRouter router(*store);
    EXPECT_EQ(router.tab(), AppTab::spaces);
    EXPECT_EQ(router.todayPath(), QList<Route>{Route::space("A")});
    EXPECT_EQ(router.spacesPath(), (QList<Route>{Route::smart("assignedToMe"), Route::item("Y")}));
    EXPECT_EQ(router.calendarPath(), QList<Route>{Route::bookings()});
    // The cleaned navigation is written back at once.
    EXPECT_EQ(saved().path(AppTab::today), QList<Route>{Route::space("A")});
}

// A start that finds the navigation as it left it writes nothing.
TEST_F(AppRouterTest, ARestoreThatChangesNothingWritesNothing)
{
    storeSpace(QStringLiteral("A"));
    {
        AppRouter earlier(*store);
        earlier.setTab(AppTab::spaces);
        earlier.setPath(AppTab::spaces, {Route::space("A")});
    }
    // Attached after the earlier router has done its writes and before the next is built, so it
    // counts commits of the restore alone.
    QSignalSpy commits(store.get(), &LocalStore::committed);
    const AppRouter router(*store);
    EXPECT_EQ(router.tab(), AppTab::spaces);
    EXPECT_EQ(router.spacesPath(), QList<Route>{Route::space("A")});
    EXPECT_EQ(commits.count(), 0);
}

TEST_F(AppRouterTest, MissingOrBrokenNavigationStartsOnToday)
{
    // The first value removes the entry, the second leaves text that does not parse; both must end
    // in Today with empty paths.
    for (const std::optional<QString>& text : {std::optional<QString>(), std::optional<QString>("{not json")}) {
        store->setMeta(QStringLiteral("navigation"), text);
        const AppRouter router(*store);
        EXPECT_EQ(router.tab(), AppTab::today);
        for (const AppTab tab : AppTab::allCases())
            EXPECT_TRUE(router.path(tab).isEmpty());
    }
}

TEST_F(AppRouterTest, OpeningPushesOnTheSelectedTabUnlessAlreadyOnTop)
{
    storeSpace(QStringLiteral("A"));
    storeItem(QStringLiteral("X"), QStringLiteral("A"));
    AppRouter router(*store);
    router.setTab(AppTab::talk);
    router.open(Route::space("A"));
    // Dropped, as this space is already on top. The later open of A goes through because X lies
    // between: the path reads A, X, A.
    router.open(Route::space("A"));
    router.open(Route::item("X"));
    router.open(Route::space("A"));
    EXPECT_EQ(router.talkPath(), (QList<Route>{Route::space("A"), Route::item("X"), Route::space("A")}));
    // A space on top yields no topRoute() although the path holds three routes; an item on top
    // does.
    EXPECT_FALSE(router.topRoute());
    router.open(Route::item("X"));
    EXPECT_TRUE(router.topRoute());
    // A second router sees all four routes, so open() saves without a further call.
    EXPECT_EQ(AppRouter(*store).talkPath().size(), 4);
}

TEST_F(AppRouterTest, TheCurrentSpaceFollowsTheDeepestItemThenSpace)
{
    storeItem(QStringLiteral("X"), QStringLiteral("B"));
    AppRouter router(*store);
    // Space B is not stored itself; its id comes from item X, which lies deeper than A and
    // therefore wins.
    router.setPath(AppTab::today, {Route::space("A"), Route::item("X")});
    EXPECT_EQ(router.currentSpaceId(), QStringLiteral("B"));
    // An item the store does not know gives no space, so the search falls back to A below it.
    router.setPath(AppTab::today, {Route::space("A"), Route::item("gone")});
    EXPECT_EQ(router.currentSpaceId(), QStringLiteral("A"));
    router.setPath(AppTab::today, {});
    EXPECT_FALSE(router.currentSpaceId().has_value());
    router.setWorldSpaceId(QStringLiteral("W"));
    // The world's space counts once the spaces tab is selected with an empty path; the empty Today
    // path before it gave none.
    router.setTab(AppTab::spaces);
    EXPECT_EQ(router.currentSpaceId(), QStringLiteral("W"));
}

TEST_F(AppRouterTest, TabChangesClearTheChatsReturnAndEqualWritesStillSave)
{
    AppRouter router(*store);
    router.setPath(AppTab::finance, {Route::finance()});
    // Also empties the finance path, though finance is not the selected tab.
    router.openTalkFromToday();
    EXPECT_EQ(router.tab(), AppTab::talk);
    EXPECT_TRUE(router.talkFromToday());
    EXPECT_TRUE(router.financePath().isEmpty());
    // Choosing the tab that is already selected is no change, so the mark stays until another tab
    // is chosen.
    router.setTab(AppTab::talk);
    EXPECT_TRUE(router.talkFromToday());
    router.setTab(AppTab::calendar);
    EXPECT_FALSE(router.talkFromToday());

    // With the entry wiped, a write of the same tab becomes visible: no changed signal, yet the
    // entry is back.
    store->setMeta(QStringLiteral("navigation"), std::nullopt);
    QSignalSpy changes(&router, &AppRouter::changed);
    router.setTab(AppTab::calendar);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(saved().tab, AppTab::calendar);
}

TEST_F(AppRouterTest, OneShotRequests)
{
    AppRouter router(*store);
    router.requestVoice(true, false);
    // Requests add up while their flags do not: the count is 2, but both flags come from this
    // second call.
    router.requestVoice(false, true);
    EXPECT_EQ(router.voiceRequest() - router.consumedVoiceRequest(), 2);
    EXPECT_FALSE(router.voiceWaitsForInput());
    EXPECT_TRUE(router.voiceIsList());

    router.setPath(AppTab::ai, {Route::habits()});
    router.select(AppRouter::AssistantRequest::chat("c1"));
    EXPECT_EQ(router.tab(), AppTab::ai);
    EXPECT_TRUE(router.aiPath().isEmpty());
    EXPECT_EQ(router.assistantRequest(), AppRouter::AssistantRequest::chat("c1"));

    router.setPath(AppTab::spaces, {Route::space("A")});
    router.showWorld(QStringLiteral("B"));
    // The same space asked for twice still raises the revision twice, so the number tells requests
    // apart where the id cannot.
    router.showWorld(QStringLiteral("B"));
    EXPECT_EQ(router.worldRequestRevision(), 2);
    EXPECT_TRUE(router.spacesPath().isEmpty());
    EXPECT_EQ(router.tab(), AppTab::spaces);
}

}  // namespace app_router_test
