/*
 * Checks the path of a reminder from the chosen time to the planned notification. First a chosen
 * time is pulled ahead of its item, then items are turned into a sorted and limited list of
 * entries, and separately into morning summaries with counts per day. The last test covers when to
 * show the reminders prompt. Current times are passed in as arguments, and the tests share one
 * Berlin calendar. The planning tests compare English texts, so their fixture sets the language
 * first.
 */
#include "ZazorKit/tasks/ReminderChoice.h"
#include "ZazorKit/tasks/ReminderPlan.h"
#include "ZazorKit/tasks/RemindersPrompt.h"
#include "ZazorKit/tests/CalendarTestSupport.h"
#include "ZazorKit/tests/ItemTestSupport.h"
#include "l10n/tests/L10nStateGuard.h"

#include <gtest/gtest.h>

namespace reminder_plan_tests {

using namespace calendar_test;
using item_test::ids;
using item_test::task;

const Calendar berlin = in("Europe/Berlin");

QDateTime b(const char* localIso)
{
    return wall("Europe/Berlin", localIso);
}

TEST(ReminderChoiceTest, KeepsRemindersBeforeTheItem)
{
    const Item single = task("single", b("2025-03-12T18:00:00"));
    Item span = task("span", b("2025-03-12T15:00:00"));
    span.startAt = b("2025-03-12T14:00:00");
    // A chosen time after the item on the same day moves to 15 minutes before it. If that has
    // passed too, the reminder comes one minute from now, or after half the remaining time if that
    // is shorter: at 17:59:30 there are 30 seconds left, so 15 are added. For the span, the start
    // at 14:00 is already past at 14:30, so the end at 15:00 is used and gives 14:45. A choice on
    // another day stays as it is.
    struct Case {
        const char* name;
        Item item;
        const char* now;
        std::optional<QDateTime> chosen;
        std::optional<QDateTime> expected;
    } cases[] = {
        {"nothing chosen", single, "2025-03-12T10:00:00", std::nullopt, std::nullopt},
        {"moved before", single, "2025-03-12T10:00:00", b("2025-03-12T19:00:00"), b("2025-03-12T17:45:00")},
        {"already before", single, "2025-03-12T10:00:00", b("2025-03-12T17:00:00"), b("2025-03-12T17:00:00")},
        {"within a minute", single, "2025-03-12T17:50:00", b("2025-03-12T19:00:00"), b("2025-03-12T17:51:00")},
        {"half the time left", single, "2025-03-12T17:59:30", b("2025-03-12T19:00:00"), b("2025-03-12T17:59:45")},
        {"all passed", single, "2025-03-12T18:30:00", b("2025-03-12T19:00:00"), std::nullopt},
        {"other day", single, "2025-03-12T10:00:00", b("2025-03-13T19:00:00"), b("2025-03-13T19:00:00")},
        {"span end", span, "2025-03-12T14:30:00", b("2025-03-12T16:00:00"), b("2025-03-12T14:45:00")},
        {"date only", task("day", b("2025-03-12T23:59:00")), "2025-03-12T10:00:00", b("2025-03-12T23:00:00"),
         b("2025-03-12T23:00:00")},
        {"no times", task("none"), "2025-03-12T10:00:00", b("2025-03-12T23:00:00"), b("2025-03-12T23:00:00")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReminderChoice::date(c.chosen, c.item, b(c.now), berlin), c.expected) << c.name;

    // The first argument is in minutes, and zero returns the given time unchanged.
    EXPECT_EQ(ReminderChoice::snoozed(10, b("2025-03-12T12:00:00")), b("2025-03-12T12:10:00"));
    EXPECT_EQ(ReminderChoice::snoozed(0, b("2025-03-12T12:00:00")), b("2025-03-12T12:00:00"));
}

class ReminderPlanTest : public L10nStateGuard
{
protected:
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }
};

// Builds an item without a due date, so the reminder time and the status alone decide whether it
// is planned.
Item reminding(const char* id, std::optional<QDateTime> remindAt, ItemStatus status = ItemStatus::open)
{
    Item item = task(id);
    item.remindAt = remindAt;
    item.status = status;
    return item;
}

TEST_F(ReminderPlanTest, ItemReminders)
{
    const QDateTime now = b("2025-03-12T10:00:00");
    Item forOthers = reminding("others", now.addSecs(60));
    forOthers.assignees = QList<Assignee>{{Assignee::Kind::user, "bob"}};
    Item due = reminding("due", now.addSecs(120));
    due.dueAt = b("2025-03-12T15:00:00");
    // The order is mixed on purpose. A reminder at exactly now is left out, as are the done item
    // and the one without a time, but an archived item stays in the plan.
    const QList<Item> items{reminding("at now", now),
                            reminding("same1", now.addSecs(1)),
                            reminding("archived", now.addSecs(30), ItemStatus::archived),
                            reminding("done", now.addSecs(30), ItemStatus::done),
                            reminding("same2", now.addSecs(1)),
                            forOthers,
                            due,
                            reminding("none", std::nullopt)};

    const QList<ReminderPlan::Entry> all = ReminderPlan::entries(items, std::nullopt, now, 60, berlin);
    QStringList order;
    for (const auto& entry : all)
        order.append(entry.id);
    // Entries are sorted by time, and same1 and same2, which share a second, keep their order from
    // the input.
    EXPECT_EQ(order, QStringList({"same1", "same2", "archived", "others", "due"}));
    EXPECT_EQ(all[0].title, "same1");
    EXPECT_EQ(all[0].body, "Reminder");
    // The time format can put a narrow no-break space before PM, so it is replaced by a plain one
    // before comparing. Entries without a due date get the general text instead.
    EXPECT_EQ(QString(all[4].body).replace(u'\u202f', u' '), "Due: at 3:00 PM");

    // The limit of 1 applies after sorting, so the earliest entry is the one that remains.
    const auto mine = ReminderPlan::entries(items, QStringLiteral("creator"), now, 1, berlin);
    ASSERT_EQ(mine.size(), 1);
    EXPECT_EQ(mine[0].id, "same1");
    // Bob gets only the item assigned to him; the unassigned ones belong to their creator.
    EXPECT_EQ(ReminderPlan::entries(items, QStringLiteral("bob"), now, 60, berlin).size(), 1);
    EXPECT_TRUE(ReminderPlan::entries(items, std::nullopt, now, 0, berlin).isEmpty());
}

TEST_F(ReminderPlanTest, MorningSummaries)
{
    Item yesterday = task("yesterday", b("2025-03-06T12:00:00"));
    Item evening = task("evening", b("2025-03-07T18:00:00"));
    Item undated = task("undated");
    Item event = task("event");
    event.type = ItemType::event;
    Item scheduledOnly = task("scheduled");
    // Two slots on one day test that an item is counted once per day and not once per slot.
    scheduledOnly.schedule = Schedule{{{"08:00", "09:00"}, {"13:00", "14:00"}}, std::nullopt, std::nullopt,
                                      "Europe/Berlin"};
    scheduledOnly.dueAt = b("2025-03-07T23:59:00");
    Item baseOnly = task("base only");
    // A base date of 1 March is no due date: otherwise the first summary would show two overdue
    // items.
    baseOnly.recurrenceBase = RecurrenceBase{b("2025-03-01T09:00:00"), std::nullopt};
    // It is due on the 7th, but belongs to bob; if it were counted, that day would show 3.
    Item notMine = task("not mine", b("2025-03-07T10:00:00"));
    notMine.assigneeId = QStringLiteral("bob");
    const QList<Item> items{yesterday, evening, undated, event, scheduledOnly, baseOnly, notMine};

    const auto early = ReminderPlan::mornings(items, "creator", ReminderPlan::summaryAtDefault,
                                              b("2025-03-07T08:59:00"), berlin);
    ASSERT_EQ(early.size(), 7);
    EXPECT_EQ(early[0].id, "morning:2025-03-07");
    EXPECT_EQ(early[0].fireAt, b("2025-03-07T09:00:00"));
    EXPECT_EQ(early[0].title, "Today’s plan");
    // Today: the evening task and the scheduled one (two slots, counted once).
    EXPECT_EQ(early[0].body, "Today: 2. Overdue: 1. Undated: 2.");
    // Each summary is computed ahead for its own day. By the 8th the evening and scheduled items
    // have joined yesterday's as overdue, while the undated count stays the same.
    EXPECT_EQ(early[1].body, "Today: 0. Overdue: 3. Undated: 2.");
    EXPECT_EQ(early[6].id, "morning:2025-03-13");

    const auto late = ReminderPlan::mornings(items, "creator", ReminderPlan::summaryAtDefault,
                                             b("2025-03-07T09:00:00"), berlin);
    ASSERT_EQ(late.size(), 7);
    // At exactly 09:00 today's summary is no longer planned. The list moves on by a day and still
    // holds seven.
    EXPECT_EQ(late[0].id, "morning:2025-03-08");
    EXPECT_EQ(late[6].id, "morning:2025-03-14");

    // Over the change to summer time a summary at 02:30 fires at 03:00.
    const auto spring = ReminderPlan::mornings({}, "creator", 150, b("2025-03-29T12:00:00"), berlin);
    // The time of day is given in minutes after midnight: 150 is 02:30, which is skipped that
    // night. The resulting 03:00 is summer time, two hours ahead of UTC, hence 01:00 below. An
    // empty item list still produces summaries, with zeros.
    EXPECT_EQ(spring[0].id, "morning:2025-03-30");
    EXPECT_EQ(iso(spring[0].fireAt), "2025-03-30T01:00:00Z");
    EXPECT_EQ(spring[0].body, "Today: 0. Overdue: 0. Undated: 0.");
}

TEST(RemindersPromptTest, WhenToAsk)
{
    Item reminded = task("r");
    reminded.remindAt = b("2025-03-12T10:00:00");
    // A copy that differs only in status, so the refusal below can only come from the item being
    // done.
    Item done = reminded;
    done.status = ItemStatus::done;
    // The second argument must be true and the third false; the next two lines flip one each, and
    // either alone stops the prompt.
    EXPECT_TRUE(RemindersPrompt::wants(reminded, true, false, berlin));
    EXPECT_FALSE(RemindersPrompt::wants(reminded, false, false, berlin));
    EXPECT_FALSE(RemindersPrompt::wants(reminded, true, true, berlin));
    EXPECT_FALSE(RemindersPrompt::wants(done, true, false, berlin));
    // A due time of 23:59 stands for a date without a time, so it gives no reason to ask, while
    // 10:30 does even without a reminder.
    EXPECT_FALSE(RemindersPrompt::wants(task("day", b("2025-03-12T23:59:00")), true, false, berlin));
    EXPECT_TRUE(RemindersPrompt::wants(task("timed", b("2025-03-12T10:30:00")), true, false, berlin));
    EXPECT_FALSE(RemindersPrompt::wants(task("none"), true, false, berlin));
    // The key is spelled out so that a change to it fails here: a value saved under the old key
    // would no longer be found.
    EXPECT_EQ(RemindersPrompt::dismissedKey, "remindersPrompt.dismissed");
}

} // namespace reminder_plan_tests
