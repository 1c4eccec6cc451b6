#include "ZazorKit/exchange/WidgetSnapshot.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tests/WidgetExchangeFixture.h"

using namespace exchange_fixture;

namespace widget_projection_test {
const Calendar utc = Calendar::utc();
}  // namespace widget_projection_test
using namespace widget_projection_test;

TEST(WidgetProjection, ResortsListsForTheDisplayTime)
{
    WidgetSnapshot s(at(10, 8), "en",
                     {entry("y", at(9, 23)), entry("u", std::nullopt), entry("m", at(10, 8)), entry("t", at(10, 10))},
                     {}, {});
    s.upcoming = QList<WidgetSnapshot::Entry>{entry("n", at(11, 9))};
    WidgetSnapshot::Entry doneYesterday = entry("dy", std::nullopt);
    doneYesterday.completedAt = at(9, 12);
    WidgetSnapshot::Entry doneUndated = entry("du", std::nullopt);
    s.doneToday = {doneYesterday, doneUndated};

    const WidgetSnapshot p = s.projected(at(10, 10), utc);
    // Undated entries sort as if due at the display time; ties by identifier.
    EXPECT_EQ(ids(p.open), (QStringList{"y", "m", "t", "u"}));
    EXPECT_TRUE(p.open[0].overdue);
    EXPECT_FALSE(p.open[1].overdue);
    EXPECT_EQ(ids(*p.upcoming), QStringList{"n"});
    // Tips: due strictly before the display time.
    EXPECT_EQ(ids(p.tips), (QStringList{"y", "m"}));
    // Completed yesterday leaves; undated counts as completed at creation (today).
    EXPECT_EQ(ids(p.doneToday), QStringList{"du"});

    const WidgetSnapshot tomorrow = s.projected(at(11, 12), utc);
    EXPECT_EQ(ids(tomorrow.open), (QStringList{"y", "m", "t", "n", "u"}));
    EXPECT_TRUE(tomorrow.upcoming->isEmpty());
    EXPECT_TRUE(tomorrow.doneToday.isEmpty());
    EXPECT_EQ(tomorrow.createdAt, s.createdAt);
}

TEST(WidgetProjection, TipsSkipForbiddenMovesAndStopAtThree)
{
    QList<WidgetSnapshot::Entry> open;
    for (int h = 1; h <= 5; ++h)
        open << entry(QString::number(h), at(10, h));
    open[0].canMoveToMorning = false;
    open[1].canMoveToMorning.reset();
    WidgetSnapshot s(at(10, 0), "en", open, {}, {});
    EXPECT_EQ(ids(s.projected(at(10, 12), utc).tips), (QStringList{"2", "3", "4"}));
    EXPECT_EQ(s.projected(at(10, 12), utc).upcoming, QList<WidgetSnapshot::Entry>{});
}

TEST(WidgetProjection, ApplyingActions)
{
    const WidgetSnapshot s = ownedSnapshot().projected(at(10, 9), utc);
    ASSERT_EQ(ids(s.tips), QStringList{"a"});

    // complete: version must match when given; the entry leaves every list.
    EXPECT_EQ(s.applying(WidgetAction(WidgetAction::Kind::complete, "a", at(10, 9), "T1", 2), utc), s);
    const WidgetSnapshot done = s.applying(WidgetAction(WidgetAction::Kind::complete, "a", at(10, 9, 30)), utc);
    EXPECT_EQ(ids(done.open), QStringList{"b"});
    EXPECT_TRUE(done.tips.isEmpty());
    ASSERT_EQ(ids(done.doneToday), QStringList{"a"});
    EXPECT_TRUE(done.doneToday[0].done);
    EXPECT_EQ(done.doneToday[0].completedAt, at(10, 9, 30));

    // complete of a task only in upcoming works too.
    EXPECT_EQ(ids(s.applying(WidgetAction(WidgetAction::Kind::complete, "c", at(10, 9)), utc).doneToday),
              QStringList{"c"});

    // moveToMorning: only from the open list; the moved entry leads upcoming.
    EXPECT_EQ(s.applying(WidgetAction(WidgetAction::Kind::moveToMorning, "c", at(10, 9)), utc), s);
    const WidgetSnapshot moved = s.applying(WidgetAction(WidgetAction::Kind::moveToMorning, "b", at(10, 23, 30)), utc);
    EXPECT_EQ(ids(*moved.upcoming), (QStringList{"b", "c"}));
    EXPECT_EQ(moved.upcoming->first().dueAt, at(11, 9));
    EXPECT_FALSE(moved.upcoming->first().startAt.has_value());
    EXPECT_EQ(ids(moved.open), QStringList{"a"});

    // markHabit: needs a day; no value clears today's mark.
    WidgetAction mark = WidgetAction::markHabit("h1", "done", "2026-03-10", at(10, 9), "T1");
    EXPECT_EQ(s.applying(mark, utc).habits->first().today, QStringLiteral("done"));
    mark.value.reset();
    EXPECT_FALSE(s.applying(mark, utc).habits->first().today.has_value());
    mark.day.reset();
    EXPECT_EQ(s.applying(mark, utc), s);
}
