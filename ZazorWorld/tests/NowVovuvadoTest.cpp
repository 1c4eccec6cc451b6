#include "ZazorWorld/character/NowVovuvado.h"

#include <gtest/gtest.h>

namespace now_vovuvado_test {

TEST(NowVovuvado, WalksTwelvePointsASecondAndTurnsAtBothEnds)
{
    struct Case {
        double column;
        double t;
        bool still;
        NowVovuvado::Pose pose;
    };
    // A 100-point column leaves 68 points to walk: a round trip of 136 / 12 s.
    const double half = 68.0 / 12;
    const Case cases[] = {
        {100, 0, false, {true, 8, -1, false}},
        {100, 0.25, false, {false, 11, 0, false}},
        {100, 6, false, {true, 72, -1, true}},
        {100, half * 1.5, false, {true, 42, -1, true}},
        {100, half * 2, false, {false, 8, 0, false}},
        // Calm motion, or a column too narrow to walk in: it stands.
        {100, 3.3, true, {}},
        {35, 3.3, false, {}},
    };
    for (const Case& c : cases) {
        const NowVovuvado::Pose pose = NowVovuvado::pose(c.column, c.t, c.still);
        EXPECT_EQ(pose.step, c.pose.step) << c.column << " " << c.t;
        EXPECT_NEAR(pose.dx, c.pose.dx, 1e-6) << c.column << " " << c.t;
        EXPECT_EQ(pose.dy, c.pose.dy) << c.column << " " << c.t;
        EXPECT_EQ(pose.mirrored, c.pose.mirrored) << c.column << " " << c.t;
    }
    EXPECT_EQ(NowVovuvado::travel(10), 0);
    EXPECT_FALSE(NowVovuvado::walks(35.5, false));
    EXPECT_TRUE(NowVovuvado::walks(36, false));
}

}  // namespace now_vovuvado_test
