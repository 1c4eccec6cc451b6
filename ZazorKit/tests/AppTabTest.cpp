/*
 * Checks the rules for the list of tabs: reading a saved order, leaving out tabs that are not
 * available, adding the selected one and fitting a phone's bar. Lists are compared as one string,
 * so membership and order are tested together.
 */
#include "ZazorKit/routes/AppTab.h"

#include <gtest/gtest.h>

namespace app_tab_test {

using Tabs = QList<AppTab>;

std::string words(const Tabs& tabs)
{
    QStringList list;
    for (const AppTab tab : tabs)
        list.append(tab.rawValue());
    return list.join(QLatin1Char(',')).toStdString();
}

TEST(AppTabTest, WordsRoundTripAndOnlyTheSixAreTabs)
{
    for (const AppTab tab : AppTab::allCases())
        EXPECT_EQ(AppTab::fromRaw(tab.rawValue()), tab);
    EXPECT_EQ(words(AppTab::allCases()), "today,calendar,ai,spaces,talk,finance");
    EXPECT_FALSE(AppTab::fromRaw(QStringLiteral("circles")));
    EXPECT_FALSE(AppTab::fromRaw(QStringLiteral("Today")));
}

TEST(AppTabTest, SavedOrder)
{
    EXPECT_EQ(words(AppTab::order(std::nullopt)), "today,calendar,ai,spaces,talk");
    // circles is read as spaces here, though fromRaw() does not accept it, and keeps its place at
    // the front. The later spaces is then a duplicate, and weather is dropped as unknown.
    EXPECT_EQ(words(AppTab::order(QStringList{"circles", "today", "spaces", "weather"})), "spaces,today");
    // today is put in when nothing usable is left; the last case shows that it is not added to a
    // list with other tabs.
    EXPECT_EQ(words(AppTab::order(QStringList{})), "today");
    EXPECT_EQ(words(AppTab::order(QStringList{"nothing"})), "today");
    EXPECT_EQ(words(AppTab::order(QStringList{"finance", "ai", "finance"})), "finance,ai");
}

TEST(AppTabTest, AvailablePresentedAndPhone)
{
    // finance follows the second flag: it goes with false and stays with true. When no tab is
    // left, today stands in.
    EXPECT_EQ(words(AppTab::available({AppTab::talk, AppTab::finance}, false, false)), "today");
    EXPECT_EQ(words(AppTab::available(AppTab::allCases(), false, true)), "today,calendar,ai,spaces,finance");
    EXPECT_EQ(words(AppTab::presented({AppTab::today, AppTab::calendar}, AppTab::finance)), "today,calendar,finance");
    EXPECT_EQ(words(AppTab::presented({AppTab::today, AppTab::calendar}, AppTab::today)), "today,calendar");

    // A phone shows at most five. A selected tab beyond them takes the fifth place, so finance
    // replaces talk; with three tabs there is room and it is added at the end.
    EXPECT_EQ(words(AppTab::phone(AppTab::allCases(), AppTab::finance)), "today,calendar,ai,spaces,finance");
    EXPECT_EQ(words(AppTab::phone(AppTab::allCases(), AppTab::calendar)), "today,calendar,ai,spaces,talk");
    EXPECT_EQ(words(AppTab::phone({AppTab::today, AppTab::ai, AppTab::talk}, AppTab::finance)), "today,ai,talk,finance");
    EXPECT_EQ(words(AppTab::phone(AppTab::defaults(), AppTab::finance)), "today,calendar,ai,spaces,finance");
}

TEST(AppTabTest, NeighbourStopsAtTheEnds)
{
    const Tabs tabs = AppTab::defaults();
    EXPECT_EQ(AppTab(AppTab::calendar).neighbour(AppTab::Direction::forward, tabs), AppTab::ai);
    EXPECT_EQ(AppTab(AppTab::calendar).neighbour(AppTab::Direction::back, tabs), AppTab::today);
    EXPECT_FALSE(AppTab(AppTab::today).neighbour(AppTab::Direction::back, tabs));
    EXPECT_FALSE(AppTab(AppTab::talk).neighbour(AppTab::Direction::forward, tabs));
    EXPECT_FALSE(AppTab(AppTab::finance).neighbour(AppTab::Direction::forward, tabs));
}

}  // namespace app_tab_test
