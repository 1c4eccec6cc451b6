#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/root/motion/RiseRows.h"
#include "design-system/ui/Animations.h"
#include "testing/ManualClock.h"

#include <QtCore/QStringListModel>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace rise_rows_test {

class RiseRowsTest : public ::testing::Test {
protected:
    ManualClock clock;
    QStringListModel rows{QStringList{"a", "b", "c"}};
    QListView list;

    void SetUp() override
    {
        Animations::setEnabled(true);
        list.setModel(&rows);
    }
    void TearDown() override { Animations::setEnabled(false); }

    RiseRows* showList()
    {
        RiseRows* rise = RiseRows::install(&list, &clock);
        list.show();
        // The rise starts once the window has opened for this appearance.
        QCoreApplication::processEvents();
        return rise;
    }
};

// Painted rows rise one after another as the list comes on screen: each
// starts faded and lower, the later ones wait longer, and once the rise is
// over every row draws in place.
TEST_F(RiseRowsTest, RowsRiseInTurnAsTheListAppears)
{
    RiseRows* rise = showList();
    ASSERT_TRUE(rise->isRising());
    EXPECT_DOUBLE_EQ(rise->look(0).opacity, 0.0);
    EXPECT_DOUBLE_EQ(rise->look(0).offset, Motion::riseOffset);

    clock.advance(Motion::riseDelay(1) + Motion::riseDuration);
    EXPECT_DOUBLE_EQ(rise->look(0).opacity, 1.0);
    EXPECT_LT(rise->look(4).opacity, 1.0) << "a later row is still on its way";

    clock.advance(2s);
    EXPECT_FALSE(rise->isRising());
    EXPECT_DOUBLE_EQ(rise->look(12).opacity, 1.0);
    EXPECT_DOUBLE_EQ(rise->look(12).offset, 0.0);
}

TEST_F(RiseRowsTest, NothingRisesWhileMotionIsOff)
{
    Animations::setEnabled(false);
    RiseRows* rise = showList();
    EXPECT_FALSE(rise->isRising());
    EXPECT_DOUBLE_EQ(rise->look(0).opacity, 1.0);
    EXPECT_DOUBLE_EQ(rise->look(0).offset, 0.0);
}

}  // namespace rise_rows_test
