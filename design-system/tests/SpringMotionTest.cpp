#include "design-system/ui/SpringMotion.h"
#include "design-system/ui/SpringValue.h"

#include <gtest/gtest.h>

namespace spring_motion_test {

double peak(const SpringMotion& spring)
{
    double highest = 0;
    for (int ms = 0; ms <= spring.settle().count(); ++ms)
        highest = std::max(highest, spring.at(ms / 1000.0));
    return highest;
}

// Let go at rest, the spring of the calendar's page turns (0.28 s, 0.85) is
// a third of the way after 50 ms, overshoots by less than a percent and
// rests within a few thousandths of its end when it settles, some 0.36 s
// later; a critically damped one never overshoots.
TEST(SpringMotion, RisesQuicklyOvershootsALittleAndSettles)
{
    const SpringMotion page{0.28, 0.85};
    EXPECT_EQ(page.at(0), 0);
    EXPECT_EQ(page.at(-0.1), 0);
    EXPECT_NEAR(page.at(0.05), 0.334, 0.005);
    EXPECT_NEAR(page.at(0.1), 0.722, 0.005);
    EXPECT_GT(peak(page), 1.0);
    EXPECT_LT(peak(page), 1.01);
    EXPECT_NEAR(page.settle().count(), 363, 2);
    EXPECT_NEAR(page.at(page.settle().count() / 1000.0), 1, 0.003);
    EXPECT_EQ(page.atProgress(1), 1);
    EXPECT_EQ(page.atProgress(0), 0);

    const SpringMotion critical{0.28, 1};
    EXPECT_LE(peak(critical), 1.0);
    EXPECT_NEAR(critical.at(critical.settle().count() / 1000.0), 1, 0.001);
}

// A value that rises on one spring and falls on another turns back from
// where it stands and then moves on the second spring's clock.
TEST(SpringValue, TurnsBackFromWhereItStandsOnAnotherSpring)
{
    const SpringMotion rise{0.3, 1.0};
    const SpringMotion fall{0.5, 0.85};
    SpringValue value(rise);
    value.moveTo(1, true);
    value.animation().pause();
    value.animation().setCurrentTime(value.animation().duration() / 4);
    const double midway = value.at();
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 1);
    value.moveTo(0, true, fall);
    value.animation().pause();
    EXPECT_DOUBLE_EQ(value.at(), midway);
    EXPECT_EQ(value.animation().duration(), fall.settle().count());
    value.animation().setCurrentTime(value.animation().duration());
    EXPECT_FALSE(value.running());
    EXPECT_DOUBLE_EQ(value.at(), 0);
    // Told not to animate on its own spring again, it lands at once.
    value.moveTo(1, false, rise);
    EXPECT_DOUBLE_EQ(value.at(), 1);
    EXPECT_EQ(value.animation().duration(), rise.settle().count());
}

} // namespace spring_motion_test
