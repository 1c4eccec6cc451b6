#include "design-system/ui/SpringMotion.h"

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

} // namespace spring_motion_test
