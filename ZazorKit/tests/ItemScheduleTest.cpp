/*
 * Fixes the day borders, due groups and label texts that ItemSchedule derives from an item, a
 * current moment and a calendar. The moment and the calendar are passed in, so the expected
 * results don't hang on the machine's clock or zone. Rules that yield no text use plain tests,
 * while titles and labels use a fixture that sets the language first. Times are mostly written as
 * Berlin wall-clock time, with UTC where a clock change would make them hard to read.
 */
#include "ZazorKit/tasks/ItemSchedule.h"
#include "ZazorKit/tests/CalendarTestSupport.h"
#include "ZazorKit/tests/ItemTestSupport.h"
#include "l10n/tests/L10nStateGuard.h"

#include <gtest/gtest.h>

namespace item_schedule_tests {

using namespace calendar_test;
using item_test::task;

const Calendar berlin = in("Europe/Berlin");

QDateTime b(const char* localIso)
{
    return wall("Europe/Berlin", localIso);
}

class ItemScheduleTest : public L10nStateGuard
{
protected:
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }
};

// The end of the day is the second before the next midnight. In the Almaty case the hour from
// 23:00 ran twice, so 23:59:59 was both 17:59:59Z and 18:59:59Z, and the later one is expected.
TEST(ItemScheduleRulesTest, EndOfToday)
{
    EXPECT_EQ(ItemSchedule::endOfToday(b("2025-03-12T10:00:00"), berlin), b("2025-03-12T23:59:59"));
    // The short and the long day of the clock changes end at their own midnight.
    EXPECT_EQ(iso(ItemSchedule::endOfToday(b("2025-03-30T10:00:00"), berlin)), "2025-03-30T21:59:59Z");
    // This day lasts 25 hours, from 22:00Z on the 25th to 23:00Z on the 26th. Adding 24 hours to
    // its start would end it an hour early.
    EXPECT_EQ(iso(ItemSchedule::endOfToday(b("2025-10-26T10:00:00"), berlin)), "2025-10-26T22:59:59Z");
    // Almaty's last day at UTC+6 ended at its second 23:59:59, at UTC+5.
    EXPECT_EQ(iso(ItemSchedule::endOfToday(at("2024-02-29T06:00:00Z"), in("Asia/Almaty"))),
              "2024-02-29T18:59:59Z");
}

TEST(ItemScheduleRulesTest, TodayListLooksAWeekAhead)
{
    const QDateTime now = b("2025-03-12T10:00:00");
    // From 12 March the list reaches through the 19th, and midnight on the 20th is already
    // outside. There are seven full days after today, whatever the hour of now.
    EXPECT_TRUE(ItemSchedule::isOnToday(task("a", b("2025-03-19T23:59:59")), now, berlin));
    EXPECT_FALSE(ItemSchedule::isOnToday(task("a", b("2025-03-20T00:00:00")), now, berlin));
    // Overdue items stay on the list even after months, but an item without a due date is not on
    // it.
    EXPECT_TRUE(ItemSchedule::isOnToday(task("a", b("2025-01-01T10:00:00")), now, berlin));
    EXPECT_FALSE(ItemSchedule::isOnToday(task("a"), now, berlin));
    // Across the change to summer time the limit is still a midnight.
    EXPECT_FALSE(ItemSchedule::isOnToday(task("a", at("2025-03-31T22:00:00Z")),
                                         b("2025-03-24T10:00:00"), berlin));
    // The limit is 1 April 00:00 in Berlin, which is 22:00Z in summer time. Counting whole 24-hour
    // days from the winter midnight would put it at 23:00Z and let in an hour too much.
    EXPECT_TRUE(ItemSchedule::isOnToday(task("a", at("2025-03-31T21:59:59Z")),
                                        b("2025-03-24T10:00:00"), berlin));
}

TEST(ItemScheduleRulesTest, DueGroups)
{
    const QDateTime now = b("2025-03-12T10:00:00");
    // Both recurring items were due yesterday and differ only in their missed rule: missedSkip
    // moves the item to today, missedOverdue leaves it overdue.
    Item forgiving = task("f", b("2025-03-11T09:00:00"));
    forgiving.recurrence = Recurrence{};
    forgiving.recurrence->missed = Recurrence::missedSkip;
    // Copied only after the recurrence is set, since the next line writes through that optional.
    Item strict = forgiving;
    strict.recurrence->missed = Recurrence::missedOverdue;
    struct Case {
        Item item;
        DueGroup expected;
    } cases[] = {
        {forgiving, DueGroup::today},
        {strict, DueGroup::overdue},
        {task("x", b("2025-03-11T09:00:00")), DueGroup::overdue},
        {task("hour ago", b("2025-03-12T09:00:00")), DueGroup::overdue},
        {task("now", now), DueGroup::today},
        {task("tonight", b("2025-03-12T23:59:00")), DueGroup::today},
        {task("tomorrow", b("2025-03-13T00:00:00")), DueGroup::later},
        {task("none"), DueGroup::someday},
    };
    // With the next midnight worked out once, for a whole list, the same.
    const QDateTime tomorrow = berlin.startOfDay(berlin.date(now).addDays(1));
    for (const auto& c : cases) {
        // An item due exactly now still belongs to today, one due an hour ago is overdue although
        // the day is the same, and one due at the coming midnight is later.
        EXPECT_EQ(ItemSchedule::group(c.item, now, berlin), c.expected) << qPrintable(c.item.id);
        EXPECT_EQ(ItemSchedule::group(c.item, now, tomorrow), c.expected) << qPrintable(c.item.id);
    }

    EXPECT_EQ(DueGroup::fromRaw("someday"), DueGroup::someday);
    EXPECT_EQ(DueGroup::fromRaw("Someday"), std::nullopt);
    EXPECT_EQ(DueGroup::allCases().size(), 4);
    EXPECT_EQ(DueGroup(DueGroup::later).rawValue(), "later");
}

TEST_F(ItemScheduleTest, GroupTitlesFollowTheLanguage)
{
    EXPECT_EQ(DueGroup(DueGroup::someday).title(), "No date");
    // The title is looked up when asked for, so a change of language shows at once without
    // building new groups.
    L10n::configure(QStringLiteral("ru"), {});
    EXPECT_EQ(DueGroup(DueGroup::overdue).title(), QString::fromUtf8("Просрочено"));
    L10n::configure(QStringLiteral("kk"), {});
    EXPECT_EQ(DueGroup(DueGroup::later).title(), QString::fromUtf8("Әрі қарай"));
}

TEST_F(ItemScheduleTest, DueLabels)
{
    const QDateTime now = b("2025-03-12T10:00:00");
    // A due time of 23:59 stands for the day alone and shows no hour. For today, a time already
    // past reads "today at 9:00" and a coming one just "at 11:30". Tomorrow keeps its hour, while
    // yesterday and dates further off drop it.
    struct Case {
        const char* due;
        const char* expected;
    } cases[] = {
        {"2025-03-12T23:59:00", "today"},
        {"2025-03-12T09:00:00", "today at 9:00\u202fAM"},
        {"2025-03-12T11:30:00", "at 11:30\u202fAM"},
        {"2025-03-11T10:00:00", "yesterday"},
        {"2025-03-11T23:59:00", "yesterday"},
        {"2025-03-13T23:59:00", "tomorrow"},
        {"2025-03-13T18:00:00", "tomorrow at 6:00\u202fPM"},
        {"2025-03-14T10:00:00", "Mar 14"},
        {"2025-02-28T23:59:00", "Feb 28"},
    };
    for (const auto& c : cases) {
        // Both strings are non-const because QString::replace edits in place. Changing the narrow
        // space on both sides lets either form of the locale data match.
        QString expected = QString::fromUtf8(c.expected);
        QString label = ItemSchedule::dueLabel(b(c.due), now, berlin);
        // Whether the locale data puts a narrow space before AM/PM varies.
        EXPECT_EQ(label.replace(u'\u202f', u' '), expected.replace(u'\u202f', u' ')) << c.due;
    }
    L10n::configure(QStringLiteral("ru"), {});
    EXPECT_EQ(ItemSchedule::dueLabel(b("2025-03-12T09:00:00"), now, berlin),
              QString::fromUtf8("сегодня в 09:00"));
    EXPECT_EQ(ItemSchedule::dueLabel(b("2025-03-14T09:00:00"), now, berlin),
              QString::fromUtf8("14 мар."));
    // The calendar's zone decides the day: 23:30 UTC is tomorrow in Almaty.
    EXPECT_EQ(ItemSchedule::dueLabel(at("2025-03-12T23:30:00Z"), at("2025-03-12T10:00:00Z"),
                                     in("Asia/Almaty")),
              QString::fromUtf8("завтра в 04:30"));
}

TEST_F(ItemScheduleTest, ItemLabels)
{
    L10n::configure(QStringLiteral("ru"), {});
    const QDateTime now = b("2025-03-12T08:00:00");
    // Start and due fall on the same day, so the label gives the range. The overnight item below
    // starts on the 12th and ends on the 13th, and its label names only the due time.
    Item span = task("span", b("2025-03-12T10:00:00"));
    span.startAt = b("2025-03-12T09:00:00");
    EXPECT_EQ(ItemSchedule::label(span, now, berlin), QString::fromUtf8("сегодня, 09:00–10:00"));

    Item overnight = task("night", b("2025-03-13T01:00:00"));
    overnight.startAt = b("2025-03-12T22:00:00");
    EXPECT_EQ(ItemSchedule::label(overnight, now, berlin), QString::fromUtf8("завтра в 01:00"));

    Item scheduled = task("slots", b("2025-03-13T23:59:00"));
    scheduled.schedule = Schedule{{{"09:00", "10:00"}, {"14:00", "15:30"}}, std::nullopt, std::nullopt,
                                  "Europe/Berlin"};
    EXPECT_EQ(ItemSchedule::label(scheduled, now, berlin),
              QString::fromUtf8("завтра, 09:00–10:00, 14:00–15:30"));
    // 13 March 2025 is a Thursday, weekday "4". An empty list for that day replaces the general
    // slots instead of falling back to them, so the label is left with the day alone.
    scheduled.schedule->byWeekday = QMap<QString, QList<ScheduleSlot>>{{"4", {}}};
    EXPECT_EQ(ItemSchedule::label(scheduled, now, berlin), QString::fromUtf8("завтра"));

    EXPECT_EQ(ItemSchedule::label(task("plain", b("2025-03-20T12:00:00")), now, berlin),
              QString::fromUtf8("20 мар."));
    // No due date gives no label at all, which callers can tell apart from an empty text.
    EXPECT_EQ(ItemSchedule::label(task("none"), now, berlin), std::nullopt);
}

} // namespace item_schedule_tests
