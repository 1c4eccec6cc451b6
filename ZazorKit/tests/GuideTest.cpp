/*
 * Checks how a list of stories and a list of dailies are reduced to one attention mark and to one
 * answer on whether everything is done.
 */
#include "ZazorKit/tasks/Guide.h"

#include <gtest/gtest.h>

namespace guide_tests {

GuideStory story(GuideStory::Status status)
{
    GuideStory result;
    result.status = status;
    return result;
}

Daily daily(bool done, bool claimed)
{
    Daily result;
    result.done = done;
    result.claimed = claimed;
    return result;
}

using S = GuideStory::Status;

TEST(GuideTest, Attention)
{
    EXPECT_EQ(Guide::attention({story(S::active), story(S::available)}, {daily(true, true)}),
              Guide::Attention::new_);
    // A daily that is done but unclaimed counts as ready, and so does a ready story; ready goes
    // before new, as the next case shows with an available story beside it.
    EXPECT_EQ(Guide::attention({story(S::done)}, {daily(true, false)}), Guide::Attention::ready);
    EXPECT_EQ(Guide::attention({story(S::available), story(S::ready)}, {}), Guide::Attention::ready);
    EXPECT_EQ(Guide::attention({story(S::active)}, {daily(false, false)}), std::nullopt);
    EXPECT_EQ(Guide::attention({}, {}), std::nullopt);
}

TEST(GuideTest, AllDone)
{
    EXPECT_TRUE(Guide::allDone({story(S::done), story(S::done)}, {}));
    EXPECT_TRUE(Guide::allDone({story(S::done)}, {daily(true, true)}));
    // An unclaimed reward keeps the guide open, and two empty lists do not count as finished.
    EXPECT_FALSE(Guide::allDone({story(S::done)}, {daily(true, false)}));
    EXPECT_FALSE(Guide::allDone({story(S::done), story(S::ready)}, {}));
    EXPECT_FALSE(Guide::allDone({}, {}));
}

} // namespace guide_tests
