/*
 * Checks the number on the app's badge, where the end of today is worked out in the calendar's
 * time zone and not in UTC. Due times are placed on the last second of the day and on the midnight
 * after it.
 */
#include "ZazorKit/tasks/AppBadge.h"
#include "ZazorKit/tests/CalendarTestSupport.h"
#include "ZazorKit/tests/ItemTestSupport.h"

#include <gtest/gtest.h>

namespace app_badge_tests {

using namespace calendar_test;
using item_test::task;

TEST(AppBadgeTest, CountsWhatIsDueByTheEndOfToday)
{
    const Calendar newYork = in("America/New_York");
    const QDateTime now = wall("America/New_York", "2025-03-12T15:00:00");
    Item done = task("done", wall("America/New_York", "2025-03-12T12:00:00"));
    done.status = ItemStatus::done;
    Item archived = task("archived", wall("America/New_York", "2025-03-12T12:00:00"));
    archived.status = ItemStatus::archived;
    const QList<Item> items{
        task("tonight", wall("America/New_York", "2025-03-12T23:59:59")),
        task("tomorrow", wall("America/New_York", "2025-03-13T00:00:00")),
        task("last week", wall("America/New_York", "2025-03-05T09:00:00")),
        done,
        archived,
        task("no date"),
    };
    EXPECT_EQ(AppBadge::count(items, now, newYork), 3);
    EXPECT_EQ(AppBadge::count({}, now, newYork), 0);
    // On the night the clocks go back the day is 25 hours long.
    const QDateTime fallBack = wall("America/New_York", "2025-11-02T09:00:00");
    // This day ends at 05:00Z, so 04:59:59Z is 23:59:59 in New York and still today. Adding 24
    // hours to its start, 04:00Z, would end the day an hour early and miss the item.
    EXPECT_EQ(AppBadge::count({task("late", at("2025-11-03T04:59:59Z"))}, fallBack, newYork), 1);
    EXPECT_EQ(AppBadge::count({task("next", at("2025-11-03T05:00:00Z"))}, fallBack, newYork), 0);
}

} // namespace app_badge_tests
