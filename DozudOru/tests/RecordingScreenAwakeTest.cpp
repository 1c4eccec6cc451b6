/*
 * Counts the inhibitions that RecordingScreenAwake begins and ends on an in-memory inhibitor,
 * through repeated switching and destruction.
 */
#include "DozudOru/root/RecordingScreenAwake.h"

#include "testing/InMemorySleepInhibitor.h"

#include <gtest/gtest.h>

namespace recording_screen_awake_test {

TEST(RecordingScreenAwake, HoldsOneInhibitionFromOnUntilOff)
{
    InMemorySleepInhibitor system;
    RecordingScreenAwake awake(system);
    awake.setActive(false);
    EXPECT_EQ(system.begun(), 0) << "off on a new instance does nothing";

    awake.setActive(true);
    // A repeated on begins nothing new, so the single off below is enough to release everything.
    awake.setActive(true);
    EXPECT_EQ(system.begun(), 1);
    ASSERT_EQ(system.active().size(), 1);
    EXPECT_EQ(system.active().begin().value(), QStringLiteral("Zazor recording"));

    awake.setActive(false);
    EXPECT_TRUE(system.active().isEmpty());
    EXPECT_EQ(system.ended(), 1);
}

TEST(RecordingScreenAwake, DroppingAnActiveInstanceEndsItsInhibition)
{
    // Outlives the inner scope, so it can be asked what the destructor did.
    InMemorySleepInhibitor system;
    {
        RecordingScreenAwake awake(system);
        awake.setActive(true);
    }
    EXPECT_TRUE(system.active().isEmpty());
    EXPECT_EQ(system.ended(), 1);
}

}  // namespace recording_screen_awake_test
