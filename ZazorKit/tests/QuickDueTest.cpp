/*
 * Checks the preset due dates and reminder times offered for an item, with wall-clock times in
 * Berlin. Each table row passes a preset, a current time and a calendar through date() and
 * compares the exact result. Titles and weekday hints depend on the configured language, so they
 * are tested in a fixture that sets it first.
 */
#include "ZazorKit/tasks/QuickDue.h"
#include "ZazorKit/tasks/QuickReminder.h"
#include "ZazorKit/tests/CalendarTestSupport.h"
#include "ZazorKit/tests/ItemTestSupport.h"
#include "l10n/tests/L10nStateGuard.h"

#include <gtest/gtest.h>

namespace quick_due_tests {

using namespace calendar_test;
using item_test::task;

QDateTime b(const char* localIso)
{
    return wall("Europe/Berlin", localIso);
}

TEST(QuickDueTest, DueDates)
{
    const Calendar monday = in("Europe/Berlin", 2);
    const Calendar sunday = in("Europe/Berlin", 1);
    // Due dates land on the last second of the day. Next week means the calendar's next first
    // weekday, strictly after today: from Monday the 17th it is the 24th. The current time 02:30
    // on 29 March is chosen because 02:30 does not exist in Berlin on the 30th.
    struct Case {
        QuickDue due;
        const char* now;
        const Calendar& calendar;
        const char* expected;
    } cases[] = {
        {QuickDue::today, "2025-03-07T10:00:00", monday, "2025-03-07T23:59:59"},
        {QuickDue::tomorrow, "2025-03-07T10:00:00", monday, "2025-03-08T23:59:59"},
        {QuickDue::nextWeek, "2025-03-12T10:00:00", monday, "2025-03-17T23:59:59"},  // Wednesday
        {QuickDue::nextWeek, "2025-03-16T10:00:00", monday, "2025-03-17T23:59:59"},  // Sunday
        {QuickDue::nextWeek, "2025-03-17T10:00:00", monday, "2025-03-24T23:59:59"},  // Monday
        {QuickDue::nextWeek, "2025-03-15T10:00:00", sunday, "2025-03-16T23:59:59"},  // Saturday
        // Tomorrow is the day of the change to summer time: still its 23:59:59.
        {QuickDue::tomorrow, "2025-03-29T02:30:00", monday, "2025-03-30T23:59:59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.due.date(b(c.now), c.calendar), b(c.expected)) << c.now;

    EXPECT_EQ(QuickDue::allCases().size(), 3);
    EXPECT_EQ(QuickDue::fromRaw("nextWeek"), QuickDue::nextWeek);
    // Raw values are matched with their case, so an unknown spelling gives nothing rather than a
    // default.
    EXPECT_EQ(QuickDue::fromRaw("nextweek"), std::nullopt);
}

class QuickTitles : public L10nStateGuard
{
protected:
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }
};

TEST_F(QuickTitles, TitlesAndWeekdayHints)
{
    const Calendar berlin = in("Europe/Berlin");
    EXPECT_EQ(QuickDue(QuickDue::tomorrow).weekdayHint(b("2025-03-14T10:00:00"), berlin), "Sat");
    EXPECT_EQ(QuickDue(QuickDue::nextWeek).title(), "Next week");
    EXPECT_EQ(QuickReminder(QuickReminder::tomorrowMorning).title(), "Tomorrow morning");
    L10n::configure(QStringLiteral("ru"), {});
    // 14 March 2025 is a Friday. The hint follows the language configured at the time of the call.
    EXPECT_EQ(QuickDue(QuickDue::today).weekdayHint(b("2025-03-14T10:00:00"), berlin),
              QString::fromUtf8("пт"));
}

TEST(QuickReminderTest, ReminderDates)
{
    const Calendar berlin = in("Europe/Berlin");
    using R = QuickReminder;
    // A preset whose moment has come is no longer offered: 08:59 still gives 09:00, but 09:00
    // itself gives nothing. In the last row 01:30 is 00:30 UTC, so an hour later is 01:30 UTC,
    // which clocks show as 03:30.
    struct Case {
        QuickReminder reminder;
        const char* now;
        std::optional<QDateTime> expected;
    } cases[] = {
        {R::thisMorning, "2025-03-12T08:59:00", b("2025-03-12T09:00:00")},
        {R::thisMorning, "2025-03-12T09:00:00", std::nullopt},
        {R::thisEvening, "2025-03-12T18:59:59", b("2025-03-12T19:00:00")},
        {R::thisEvening, "2025-03-12T19:00:00", std::nullopt},
        {R::tomorrowMorning, "2025-03-12T23:30:00", b("2025-03-13T09:00:00")},
        {R::inHour, "2025-03-12T10:15:00", b("2025-03-12T11:15:00")},
        // An hour is an hour, also when the clocks move.
        {R::inHour, "2025-03-30T01:30:00", at("2025-03-30T01:30:00Z")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.reminder.date(b(c.now), berlin), c.expected) << qPrintable(c.reminder.rawValue()) << " " << c.now;

    const Item item = task("i", b("2025-03-12T18:00:00"));
    // Evening means 19:00, which is after the item's 18:00, so the reminder moves to 15 minutes
    // before it. Once the item's time has passed, nothing is left to offer.
    EXPECT_EQ(R(R::thisEvening).date(item, b("2025-03-12T10:00:00"), berlin), b("2025-03-12T17:45:00"));
    EXPECT_EQ(R(R::thisEvening).date(item, b("2025-03-12T18:30:00"), berlin), std::nullopt);
    // The one-hour preset is not moved: 11:15 stays, although the item is due at 11:00.
    EXPECT_EQ(R(R::inHour).date(task("i", b("2025-03-12T11:00:00")), b("2025-03-12T10:15:00"), berlin),
              b("2025-03-12T11:15:00"));
    EXPECT_EQ(R::fromRaw("inhour"), std::nullopt);
    EXPECT_EQ(R::fromRaw("inHour"), R::inHour);
    EXPECT_EQ(R::allCases().last(), R::tomorrowMorning);
}

} // namespace quick_due_tests
