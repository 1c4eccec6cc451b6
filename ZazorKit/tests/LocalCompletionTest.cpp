#include "ZazorKit/assistant/LocalCompletion.h"
#include "ZazorKit/tests/CalendarTestSupport.h"
#include "ZazorKit/tests/ItemTestSupport.h"

#include <gtest/gtest.h>

// Completing a repeating item on the device moves it to the occurrence the
// calendar shows next, on the user's clock or the rule's own.
namespace local_completion_tests {

using namespace calendar_test;
using item_test::every;
using item_test::task;
using Freq = Recurrence::Freq;

struct Case {
    const char* name;
    Recurrence rule;
    // The series' first due and the current one, on the user's (Berlin) clock.
    const char* origin;
    const char* due;
    const char* now;
    // How the series knows its first due: its base occurrence, else the rule's start.
    bool base;
    const char* next;
};

Recurrence inNewYork(Recurrence r)
{
    r.tz = QStringLiteral("America/New_York");
    r.byWeekday = QList<qint64>{1};
    return r;
}

TEST(LocalCompletion, ARepeatingItemMovesToTheSeriesNextOccurrence)
{
    const char* berlin = "Europe/Berlin";
    const Case cases[] = {
        {"a series on the 31st goes back to the 31st after February", every(Freq::monthly), "2025-01-31T10:00:00",
         "2025-02-28T10:00:00", "2025-03-01T08:00:00", true, "2025-03-31T10:00:00"},
        {"the rule's start stands for a missing base", every(Freq::monthly), "2025-01-31T10:00:00",
         "2025-02-28T10:00:00", "2025-03-01T08:00:00", false, "2025-03-31T10:00:00"},
        {"a daily item keeps its clock time across the change", every(Freq::daily), "2025-03-20T09:00:00",
         "2025-03-29T09:00:00", "2025-03-29T12:00:00", true, "2025-03-30T09:00:00"},
        {"occurrences already past are passed over", every(Freq::daily, 2), "2025-03-20T09:00:00",
         "2025-03-24T09:00:00", "2025-03-29T12:00:00", true, "2025-03-30T09:00:00"},
        // Mondays at 18:00 in New York are Tuesdays at 00:00 in Berlin, and
        // Mondays at 23:00 once New York has changed its clocks.
        {"weekdays of a rule with its own zone are that zone's", inNewYork(every(Freq::weekly)),
         "2025-03-04T00:00:00", "2025-03-04T00:00:00", "2025-03-05T12:00:00", true, "2025-03-10T23:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Item item = task("i", wall(berlin, c.due));
        item.recurrence = c.rule;
        if (c.base)
            item.recurrenceBase = RecurrenceBase{wall(berlin, c.origin), std::nullopt};
        else
            item.recurrence->start = wall(berlin, c.origin);
        const Item done = LocalCompletion::apply(item, true, wall(berlin, c.now), in(berlin));
        ASSERT_TRUE(done.dueAt);
        EXPECT_EQ(localText(in(berlin), *done.dueAt), localText(in(berlin), wall(berlin, c.next)));
        EXPECT_FALSE(done.isDone());
    }
}

// What else completing a repeating item changes: its times move with the
// occurrence (the edits of the calendar decide only whether it is over),
// the reminder keeps its distance, steps open again, the turn passes on,
// and a series past its end becomes done as it stands.
TEST(LocalCompletion, TheNextOccurrenceStartsOverWithItsReminderStepsAndTurn)
{
    const char* zone = "Europe/Berlin";
    const Calendar calendar = in(zone);
    const QDateTime now = wall(zone, "2025-03-10T12:00:00");
    Item daily = task("i", wall(zone, "2025-03-09T09:00:00"));
    daily.recurrence = every(Freq::daily);
    daily.recurrenceBase = RecurrenceBase{wall(zone, "2025-03-01T09:00:00"), std::nullopt};
    daily.startAt = wall(zone, "2025-03-09T08:00:00");
    daily.remindAt = wall(zone, "2025-03-09T08:30:00");
    daily.steps = QList<ItemStep>{{"s1", "Pack", true, now, QStringLiteral("u1")}, {"s2", "Go", false, {}, {}}};
    daily.rotation = ItemRotation{{{Assignee::Kind::user, "u1"}, {Assignee::Kind::person, "p2"}}, 0};

    const Item next = LocalCompletion::apply(daily, true, now, calendar);
    EXPECT_FALSE(next.isDone());
    EXPECT_EQ(next.completedAt, now);
    EXPECT_EQ(localText(calendar, *next.dueAt), localText(calendar, wall(zone, "2025-03-11T09:00:00")));
    EXPECT_EQ(localText(calendar, *next.startAt), localText(calendar, wall(zone, "2025-03-11T08:00:00")));
    EXPECT_EQ(localText(calendar, *next.remindAt), localText(calendar, wall(zone, "2025-03-11T08:30:00")));
    ASSERT_TRUE(next.steps);
    EXPECT_EQ(*next.steps, (QList<ItemStep>{{"s1", "Pack", false, {}, {}}, {"s2", "Go", false, {}, {}}}));
    ASSERT_TRUE(next.rotation);
    EXPECT_EQ((*next.rotation).index, 1);
    EXPECT_EQ(*next.assignees, (QList<Assignee>{{Assignee::Kind::person, "p2"}}));
    EXPECT_FALSE(next.assigneeId);

    // Today's occurrence moved four hours later is not over yet: it is the
    // next one, at the series' own date.
    const struct {
        const char* scope;
        const char* occurrence;
        const char* due;
    } edits[] = {{"all", "2025-03-01T09:00:00", "2025-03-10T09:00:00"},
                 {"one", "2025-03-10T09:00:00", "2025-03-10T09:00:00"},
                 {"one", "2025-03-09T09:00:00", "2025-03-11T09:00:00"},
                 {"future", "2025-03-05T09:00:00", "2025-03-10T09:00:00"},
                 {"future", "2025-03-11T09:00:00", "2025-03-11T09:00:00"}};
    for (const auto& e : edits) {
        SCOPED_TRACE(std::string(e.scope) + " " + e.occurrence);
        Item edited = daily;
        edited.calendarEdits = QList<CalendarEdit>{{wall(zone, e.occurrence), e.scope, 4 * 3600 * 1000.0, {}}};
        const Item moved = LocalCompletion::apply(edited, true, now, calendar);
        EXPECT_EQ(localText(calendar, *moved.dueAt), localText(calendar, wall(zone, e.due)));
    }

    Item ending = daily;
    ending.recurrence->until = wall(zone, "2025-03-10T10:00:00");
    const Item ended = LocalCompletion::apply(ending, true, now, calendar);
    EXPECT_TRUE(ended.isDone());
    EXPECT_EQ(ended.completedAt, now);
    EXPECT_EQ(ended.dueAt, daily.dueAt);
    EXPECT_EQ(ended.steps, daily.steps);
    EXPECT_EQ(ended.assignees, daily.assignees);

    // Reopening changes the state alone.
    const Item reopened = LocalCompletion::apply(next, false, now, calendar);
    EXPECT_FALSE(reopened.isDone());
    EXPECT_FALSE(reopened.completedAt);
    EXPECT_EQ(reopened.dueAt, next.dueAt);

    // Further back than 5000 occurrences: the one reached, still past, open.
    Item ancient = task("a", wall(zone, "2000-01-01T09:00:00"));
    ancient.recurrence = every(Freq::daily);
    ancient.recurrenceBase = RecurrenceBase{*ancient.dueAt, std::nullopt};
    const Item reached = LocalCompletion::apply(ancient, true, now, calendar);
    EXPECT_FALSE(reached.isDone());
    EXPECT_LT(*reached.dueAt, now);
    EXPECT_EQ(ancient.dueAt->daysTo(*reached.dueAt), LocalCompletion::maxSteps + 1);
}

} // namespace local_completion_tests
