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

} // namespace local_completion_tests
