/*
 * Exercises ItemTime's conversions between instants and wall-clock texts, its edits of the start
 * and due rows, its moves to another day and its schedule slots. Inputs are mostly Berlin clock
 * texts turned into instants, passed with a calendar, and results are compared as whole values.
 * The tests share only constants, so they can run alone and in any order. A due at 23:59 recurs in
 * them as the form of a day without a clock time.
 */
#include "ZazorKit/tasks/ItemTime.h"
#include "ZazorKit/tests/CalendarTestSupport.h"
#include "ZazorKit/tests/ItemTestSupport.h"

#include <gtest/gtest.h>

// Writes the two kinds as their enum numbers. The start's instant is printed whatever the start's
// kind is, so read the kind first; a missing due shows as a dash.
void PrintTo(const ItemTime::Edit& edit, std::ostream* out)
{
    *out << "kind " << int(edit.kind) << " start " << int(edit.start.kind) << " "
         << edit.start.instant.toString(Qt::ISODate).toStdString() << " due "
         << (edit.due ? edit.due->toString(Qt::ISODate).toStdString() : "-");
}

namespace item_time_tests {

using namespace calendar_test;
using ItemTime::Edit;
using ItemTime::Field;
using ItemTime::StartChange;

// Berlin is at UTC+1 on 12 March 2025 and goes to UTC+2 on 30 March, so the same calendar serves
// both the ordinary cases and the skipped hour.
const Calendar berlin = in("Europe/Berlin");

// Wall-clock time in Berlin on 12 March 2025 (or another day).
QDateTime b(const char* clock, const char* day = "2025-03-12")
{
    // The joined text, such as 2025-03-12T09:05:59, is a temporary that lives until the call to
    // wall() has returned, so the pointer from constData() stays valid for it.
    return wall("Europe/Berlin", (QByteArray(day) + "T" + clock).constData());
}

// Nothing is checked here, which lets the tests build reversed or zero-length slots on purpose.
ScheduleSlot slot(const char* start, const char* end)
{
    return {QString::fromLatin1(start), QString::fromLatin1(end)};
}

TEST(ItemTimeTest, ClocksAndDays)
{
    // Seconds are cut off, not rounded up to 09:06.
    EXPECT_EQ(ItemTime::clock(b("09:05:59"), berlin), "09:05");
    // The whole last minute of the day counts as having no clock time, seconds included, while
    // 23:58 and midnight are ordinary times.
    EXPECT_FALSE(ItemTime::hasClock(b("23:59:30"), berlin));
    EXPECT_TRUE(ItemTime::hasClock(b("23:58:00"), berlin));
    EXPECT_TRUE(ItemTime::hasClock(b("00:00:00"), berlin));
    // 23:30 UTC is 00:30 of the next day in Berlin but still 19:30 of the same day in New York, so
    // the key depends on the calendar.
    EXPECT_EQ(ItemTime::dayKey(at("2025-03-12T23:30:00Z"), berlin), "2025-03-13");
    EXPECT_EQ(ItemTime::dayKey(at("2025-03-12T23:30:00Z"), in("America/New_York")), "2025-03-12");
    // Weekdays follow ISO numbering: Sunday 16 March gives 7 and the Monday after it gives 1.
    EXPECT_EQ(ItemTime::isoWeekday(b("10:00:00", "2025-03-16"), berlin), 7);
    EXPECT_EQ(ItemTime::isoWeekday(b("10:00:00", "2025-03-17"), berlin), 1);
}

TEST(ItemTimeTest, ClockTextsToInstants)
{
    // Only the date of this instant matters to the results; its 15:00 is replaced by the parsed
    // clock.
    const QDateTime day = b("15:00:00");
    // Single digits and a plus sign are accepted. "x:12:30" reads as 12:30, as if the part that is
    // no number were dropped, while "12:30:00" has three numbers and gives nothing.
    struct Case {
        const char* clock;
        std::optional<QDateTime> expected;
    } cases[] = {
        {"7:5", b("07:05:00")},     {"x:12:30", b("12:30:00")}, {"23:59", b("23:59:00")},
        {"+7:05", b("07:05:00")},   {"07:60", std::nullopt},    {"-1:00", std::nullopt},
        {"12", std::nullopt},       {"12:30:00", std::nullopt}, {"", std::nullopt},
        {"24:00", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemTime::at(day, c.clock, berlin), c.expected) << c.clock;
    // A clock in the skipped hour gives the next existing time, one that
    // happens twice the first.
    EXPECT_EQ(iso(*ItemTime::at(b("12:00:00", "2025-03-30"), "02:30", berlin)),
              "2025-03-30T01:00:00Z");
    // 02:30 happens first at UTC+2, which is 00:30 UTC, and again an hour later at UTC+1.
    EXPECT_EQ(iso(*ItemTime::at(b("12:00:00", "2025-10-26"), "02:30", berlin)),
              "2025-10-26T00:30:00Z");
    // New York sets its clocks back on this day: the first 01:30 is at UTC-4, hence 05:30 UTC.
    EXPECT_EQ(iso(*ItemTime::at(at("2025-11-02T12:00:00Z"), "01:30", in("America/New_York"))),
              "2025-11-02T05:30:00Z");
}

TEST(ItemTimeTest, RowTexts)
{
    // A lone day-only due leaves both rows empty. A lone due with a clock fills the first row, and
    // only a start and a due together fill both.
    EXPECT_EQ(ItemTime::fields(std::nullopt, b("23:59:00"), berlin), ItemTime::Fields{});
    EXPECT_EQ(ItemTime::fields(std::nullopt, b("10:00:00"), berlin),
              (ItemTime::Fields{"10:00", std::nullopt}));
    EXPECT_EQ(ItemTime::fields(b("10:00:00"), b("11:30:00"), berlin),
              (ItemTime::Fields{"10:00", "11:30"}));
}

TEST(ItemTimeTest, EditsOfTheTimeRows)
{
    // These three values cover the item shapes of the table: a span from ten to eleven, a single
    // time at ten, and a day without a time.
    const std::optional<QDateTime> ten = b("10:00:00");
    const QDateTime eleven = b("11:00:00");
    const QDateTime dayOnly = b("23:59:00");
    const auto patch = [](StartChange s, std::optional<QDateTime> d) { return Edit::patch(s, d); };
    struct Case {
        const char* name;
        Field field;
        // nullopt means the row was cleared. That differs from a text that cannot be read: "25:00"
        // changes nothing.
        std::optional<QString> clock;
        // Without a start the due is the item's single time, and the from row edits that due.
        std::optional<QDateTime> start;
        // Clearing the end of a span makes its start the new due, and clearing a single time turns
        // the due into 23:59 of its day.
        QDateTime due;
        // With preserve the other end moves too. For 10:00 to 11:00, a new start of 10:30 moves
        // the due to 11:30, and a new end of 12:00 moves the start to 11:00.
        bool preserve;
        // wrong() stands for times that would leave no positive span, none() for an edit that
        // changes nothing. In a patch, a nullopt due leaves the due as it is.
        Edit expected;
    } cases[] = {
        {"span keeps length", Field::from, "10:30", ten, eleven, true,
         patch(StartChange::set(b("10:30:00")), b("11:30:00"))},
        {"span end with length", Field::to, "12:00", ten, eleven, true,
         patch(StartChange::set(b("11:00:00")), b("12:00:00"))},
        {"start alone", Field::from, "10:30", ten, eleven, false,
         patch(StartChange::set(b("10:30:00")), std::nullopt)},
        {"start at the end", Field::from, "11:00", ten, eleven, false, Edit::wrong()},
        {"same start", Field::from, "10:00", ten, eleven, false, Edit::none()},
        {"same start kept length", Field::from, "10:00", ten, eleven, true, Edit::none()},
        {"empty span cannot keep length", Field::from, "09:00", ten, *ten, true, Edit::wrong()},
        {"end cleared", Field::to, std::nullopt, ten, eleven, false,
         patch(StartChange::clear(), *ten)},
        {"start cleared", Field::from, std::nullopt, ten, eleven, true,
         patch(StartChange::clear(), std::nullopt)},
        {"end before start", Field::to, "09:00", ten, eleven, false, Edit::wrong()},
        {"end moved", Field::to, "12:00", ten, eleven, false,
         patch(StartChange::keep(), b("12:00:00"))},
        {"bad clock", Field::to, "25:00", ten, eleven, false, Edit::none()},
        {"single time gets an end", Field::to, "12:00", std::nullopt, *ten, false,
         patch(StartChange::set(*ten), b("12:00:00"))},
        {"single time, end too early", Field::to, "09:00", std::nullopt, *ten, false,
         Edit::wrong()},
        {"single time moves", Field::from, "12:00", std::nullopt, *ten, false,
         patch(StartChange::keep(), b("12:00:00"))},
        {"single time cleared", Field::from, std::nullopt, std::nullopt, *ten, false,
         patch(StartChange::keep(), b("23:59:00"))},
        {"date-only, from cleared", Field::from, std::nullopt, std::nullopt, dayOnly, false,
         Edit::none()},
        {"date-only, to cleared", Field::to, std::nullopt, std::nullopt, dayOnly, false,
         Edit::none()},
        {"date-only gets a time", Field::to, "15:00", std::nullopt, dayOnly, false,
         patch(StartChange::keep(), b("15:00:00"))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemTime::edit(c.field, c.clock, c.start, c.due, berlin, c.preserve), c.expected)
            << c.name;
    }
}

// On 30 March the 02:30 start does not exist and becomes 03:00, which is 01:00 UTC. Adding the two
// hours gives 03:00 UTC, so the end reads 05:00 in Berlin, not 04:30.
TEST(ItemTimeTest, MovesToAnotherDay)
{
    // Only the date of the target is used; its 08:00 shows up in no result.
    const QDateTime target = b("08:00:00", "2025-03-20");
    // A span over midnight keeps its three hours.
    EXPECT_EQ(ItemTime::onDay(target, b("22:00:00"), b("01:00:00", "2025-03-13"), berlin),
              (ItemTime::Times{b("22:00:00", "2025-03-20"), b("01:00:00", "2025-03-21")}));
    // A stored due not after its start is rebuilt from its clock, a day later
    // when it would not come after the new start.
    EXPECT_EQ(ItemTime::onDay(target, b("22:00:00"), b("21:00:00"), berlin),
              (ItemTime::Times{b("22:00:00", "2025-03-20"), b("21:00:00", "2025-03-21")}));
    // With no start the due keeps its own clock on the new day.
    EXPECT_EQ(ItemTime::onDay(target, std::nullopt, b("10:15:00"), berlin),
              (ItemTime::Times{std::nullopt, b("10:15:00", "2025-03-20")}));
    // With no times at all the item still gets a due, in the day-only form.
    EXPECT_EQ(ItemTime::onDay(target, std::nullopt, std::nullopt, berlin),
              (ItemTime::Times{std::nullopt, b("23:59:00", "2025-03-20")}));
    // Onto the day the clocks move forward: the 2:30 start becomes 3:00 and
    // the span keeps its length.
    EXPECT_EQ(ItemTime::onDay(b("12:00:00", "2025-03-30"), b("02:30:00"), b("04:30:00"), berlin),
              (ItemTime::Times{at("2025-03-30T01:00:00Z"), at("2025-03-30T03:00:00Z")}));
}

TEST(ItemTimeTest, SlotsOfADay)
{
    // The weekday map is present but empty, so it can be filled through the arrow at once, while
    // dates holds no map yet.
    Schedule schedule{{slot("09:00", "10:00")}, QMap<QString, QList<ScheduleSlot>>{}, {}, "Europe/Berlin"};
    schedule.byWeekday->insert("7", {slot("11:00", "12:00")});
    schedule.byWeekday->insert("3", {});
    // The map must exist before the insert below, because using the arrow on an empty optional is
    // undefined behaviour.
    schedule.dates.emplace();
    schedule.dates->insert("2025-03-16", {slot("13:00", "14:00")});
    // 16 March is a Sunday, so it has both a date entry and a weekday entry, and the date wins.
    EXPECT_EQ(ItemTime::slots(schedule, b("10:00:00", "2025-03-16"), berlin),
              QList<ScheduleSlot>({slot("13:00", "14:00")}));
    // The next Sunday has no date entry and falls back to weekday 7.
    EXPECT_EQ(ItemTime::slots(schedule, b("10:00:00", "2025-03-23"), berlin),
              QList<ScheduleSlot>({slot("11:00", "12:00")}));
    // Wednesday's list is present but empty, which means no slots that day, not a fall back to the
    // default ones.
    EXPECT_TRUE(ItemTime::slots(schedule, b("10:00:00", "2025-03-12"), berlin).isEmpty());
    // Monday has no entry, so the default slots apply.
    EXPECT_EQ(ItemTime::slots(schedule, 1), QList<ScheduleSlot>({slot("09:00", "10:00")}));

    EXPECT_EQ(ItemTime::slotsLine({slot("09:00", "10:00"), slot("11:00", "12:30")}),
              QString::fromUtf8("09:00–10:00, 11:00–12:30"));
    EXPECT_EQ(ItemTime::slotsLine({}), "");
    EXPECT_TRUE(ItemTime::slotsValid({}));
    // Slots may touch, but they may not overlap or have zero length.
    EXPECT_TRUE(ItemTime::slotsValid({slot("09:00", "10:00"), slot("10:00", "11:00")}));
    EXPECT_FALSE(ItemTime::slotsValid({slot("09:00", "10:00"), slot("09:30", "11:00")}));
    EXPECT_FALSE(ItemTime::slotsValid({slot("10:00", "10:00")}));
    // These half-hour slots are in order and apart, so only their number can make the list
    // invalid: six pass, seven do not.
    QList<ScheduleSlot> seven;
    for (int h = 1; h <= 7; ++h)
        seven.append({QString::asprintf("%02d:00", h), QString::asprintf("%02d:30", h)});
    EXPECT_FALSE(ItemTime::slotsValid(seven));
    EXPECT_TRUE(ItemTime::slotsValid(seven.mid(0, 6)));
}

TEST(ItemTimeTest, ProposedSlots)
{
    EXPECT_EQ(ItemTime::firstSlot(b("10:00:00"), b("11:30:00"), berlin), slot("10:00", "11:30"));
    // A single time is given an hour. From 23:30 that would run past midnight, so the default
    // 09:00 to 10:00 is proposed instead.
    EXPECT_EQ(ItemTime::firstSlot(std::nullopt, b("14:15:00"), berlin), slot("14:15", "15:15"));
    EXPECT_EQ(ItemTime::firstSlot(std::nullopt, b("23:30:00"), berlin), slot("09:00", "10:00"));
    EXPECT_EQ(ItemTime::firstSlot(std::nullopt, b("23:59:00"), berlin), slot("09:00", "10:00"));

    EXPECT_EQ(ItemTime::nextSlot({}), slot("09:00", "10:00"));
    // The proposal starts an hour after the last slot ends and repeats its length. After 21:00 to
    // 21:59 that is 22:59 to 23:58; after 21:00 to 22:00 it would end at 24:00, so there is none.
    EXPECT_EQ(ItemTime::nextSlot({slot("09:00", "10:00")}), slot("11:00", "12:00"));
    EXPECT_EQ(ItemTime::nextSlot({slot("21:00", "21:59")}), slot("22:59", "23:58"));
    EXPECT_EQ(ItemTime::nextSlot({slot("21:00", "22:00")}), std::nullopt);

    EXPECT_EQ(ItemTime::withAddedSlot({}), QList<ScheduleSlot>({slot("09:00", "10:00")}));
    QList<ScheduleSlot> six;
    // Slots of half an hour start at even hours, from 00:00 to 10:00.
    for (int h = 0; h < 6; ++h)
        six.append({QString::asprintf("%02d:00", h * 2), QString::asprintf("%02d:30", h * 2)});
    EXPECT_EQ(ItemTime::withAddedSlot(six), std::nullopt);
    // The fifth slot is 08:00 to 08:30, so the added one starts at 09:30 and again lasts half an
    // hour.
    EXPECT_EQ(ItemTime::withAddedSlot(six.mid(0, 5))->last(), slot("09:30", "10:00"));
}

TEST(ItemTimeTest, CleaningBeforeSaving)
{
    Schedule schedule{{slot("09:00", "10:00")}, std::nullopt, QMap<QString, QList<ScheduleSlot>>{},
                      "Europe/Berlin"};
    schedule.dates->insert("2025-03-11", {slot("08:00", "07:00")});  // past and broken
    schedule.dates->insert("2025-03-13", {slot("12:00", "13:00")});
    // Inserted after the 13th on purpose: QMap sorts by key, and ISO dates sort as text in
    // calendar order.
    schedule.dates->insert("2025-03-12", {});
    // The broken slot of 11 March does not spoil the result, because past days are dropped and not
    // judged. Today stays, even with an empty list.
    const auto cleaned = ItemTime::cleaned(schedule, "2025-03-12");
    ASSERT_TRUE(cleaned.has_value());
    EXPECT_EQ(cleaned->dates->keys(), QStringList({"2025-03-12", "2025-03-13"}));
    EXPECT_EQ(ItemTime::upcomingDates(schedule, "2025-03-12").first(),
              (ItemTime::DaySlots{"2025-03-12", {}}));

    Schedule pastOnly = schedule;
    pastOnly.dates = QMap<QString, QList<ScheduleSlot>>{{"2025-03-01", {slot("09:00", "10:00")}}};
    // When no date is left, the map itself goes and not just its entries.
    EXPECT_EQ(ItemTime::cleaned(pastOnly, "2025-03-12")->dates, std::nullopt);

    Schedule noDefault = schedule;
    noDefault.slots.clear();
    noDefault.byWeekday = QMap<QString, QList<ScheduleSlot>>{{"1", {slot("09:00", "10:00")}}};
    // Weekday slots do not make up for missing default slots, so the whole schedule is refused.
    EXPECT_EQ(ItemTime::cleaned(noDefault, "2025-03-12"), std::nullopt);

    Schedule badWeekday = schedule;
    badWeekday.byWeekday = QMap<QString, QList<ScheduleSlot>>{{"1", {slot("10:00", "09:00")}}};
    // One reversed slot under a weekday is enough to refuse the schedule.
    EXPECT_EQ(ItemTime::cleaned(badWeekday, "2025-03-12"), std::nullopt);
}

} // namespace item_time_tests
