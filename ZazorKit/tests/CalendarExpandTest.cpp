/*
 * Checks how items and bookings become calendar copies, and how repeating or scheduled items
 * unfold into entries within a range of time. CalendarCopy turns one item into zero or more spans
 * and writes a span as a web calendar link. CalendarExpand steps through a recurrence, applies the
 * user's edits to single or future occurrences, and then keeps what fits the range and the current
 * time. Times are written as UTC text, while the zone of the user or of the schedule decides where
 * a day begins.
 */
#include "ZazorKit/calendar/CalendarCopy.h"
#include "ZazorKit/calendar/CalendarExpand.h"
#include "ZazorKit/tests/CalendarTestSupport.h"
#include "ZazorKit/tests/ItemTestSupport.h"
#include "api/schema/Schemas/Booking.h"

#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

namespace calendar_expand_tests {

using namespace calendar_test;
using item_test::every;
using item_test::task;
using CalendarExpand::Occurrence;

const QTimeZone utc = QTimeZone::utc();

// A "*" marks the current occurrence, so one list of strings checks times, order and that flag
// together.
QStringList dues(const QList<CalendarEntry>& entries)
{
    QStringList result;
    for (const CalendarEntry& entry : entries)
        result.append(iso(entry.dueAt) + (entry.current ? "*" : ""));
    return result;
}

TEST(CalendarCopyTest, CopiesOfAnItem)
{
    const Calendar berlin = in("Europe/Berlin");
    EXPECT_TRUE(CalendarCopy::item(task("none"), berlin).isEmpty());

    // A due time of 23:59 in the user's zone, with no start, stands for the whole day. Midnight on
    // 29 March in Berlin is still at +01:00, hence 23:00 UTC on the 28th.
    const QList<CalendarCopy> allDay = CalendarCopy::item(task("d", wall("Europe/Berlin", "2025-03-29T23:59:00")), berlin);
    ASSERT_EQ(allDay.size(), 1);
    EXPECT_TRUE(allDay[0].allDay);
    // The day of the change to summer time is 23 hours long.
    EXPECT_EQ(iso(allDay[0].start), "2025-03-28T23:00:00Z");
    // The day starts at 23:00 UTC on the 29th and ends at midnight of the 31st, by then at +02:00,
    // which is 22:00 UTC on the 30th.
    EXPECT_EQ(iso(CalendarCopy::item(task("d", wall("Europe/Berlin", "2025-03-30T23:59:00")), berlin)[0].end),
              "2025-03-30T22:00:00Z");

    // A timed item without a start begins at its due time and lasts 30 minutes.
    EXPECT_EQ(CalendarCopy::item(task("t", at("2025-03-12T13:00:00Z")), berlin),
              QList<CalendarCopy>({{"t", "t", at("2025-03-12T13:00:00Z"), at("2025-03-12T13:30:00Z"), false}}));
    // With a start set, a due time of 23:59 is an ordinary end and no longer means the whole day.
    Item span = task("s", wall("Europe/Berlin", "2025-03-12T23:59:00"));
    span.startAt = wall("Europe/Berlin", "2025-03-12T10:00:00");
    EXPECT_EQ(CalendarCopy::item(span, berlin)[0].end, *span.dueAt);
    EXPECT_FALSE(CalendarCopy::item(span, berlin)[0].allDay);
}

TEST(CalendarCopyTest, ScheduledSlotsInTheSchedulesZone)
{
    Item item = task("i", at("2025-03-30T10:00:00Z"));
    item.startAt = at("2025-03-30T08:00:00Z");  // plays no part
    // The slot at 25:00 is not a valid time and is dropped, but the others keep their places in
    // the ids: "i-0" and "i-2". The slots are read in Berlin time although the user's calendar is
    // in New York, so 14:00 is 12:00 UTC.
    item.schedule = Schedule{{{"02:30", "04:00"}, {"25:00", "26:00"}, {"14:00", "15:00"}}, std::nullopt,
                             std::nullopt, "Europe/Berlin"};
    const QList<CalendarCopy> copies = CalendarCopy::item(item, in("America/New_York"));
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(copies[0].id, "i-0");
    EXPECT_EQ(copies[1].id, "i-2");
    // 02:30 does not exist that night in Berlin: 03:00 is taken.
    EXPECT_EQ(iso(copies[0].start), "2025-03-30T01:00:00Z");
    EXPECT_EQ(iso(copies[1].start), "2025-03-30T12:00:00Z");

    // A list given for a date replaces the usual slots of that day, so an empty one leaves the day
    // without copies.
    item.schedule->dates = QMap<QString, QList<ScheduleSlot>>{{"2025-03-30", {}}};
    EXPECT_TRUE(CalendarCopy::item(item, in("America/New_York")).isEmpty());
}

TEST(CalendarCopyTest, BookingsAndTheWebCalendarsLink)
{
    Components::Schemas::Booking booking;
    booking.id = "b1";
    booking.title = "Consultation";
    booking.start = at("2025-03-07T09:00:00Z");
    booking.end = at("2025-03-07T10:30:00Z");
    const CalendarCopy copy = CalendarCopy::booking(booking);
    EXPECT_EQ(copy, (CalendarCopy{"booking-b1", "Consultation", booking.start, booking.end, false}));

    // Timed copies are written in UTC whatever the user's zone.
    const QUrl timed = copy.googleURL(in("Asia/Almaty"));
    EXPECT_EQ(timed.scheme(), "https");
    EXPECT_EQ(timed.path(), "/calendar/render");
    EXPECT_EQ(QUrlQuery(timed).queryItemValue("action"), "TEMPLATE");
    EXPECT_EQ(QUrlQuery(timed).queryItemValue("dates"), "20250307T090000Z/20250307T103000Z");

    // An all-day copy is written as its days in the user's zone; a title
    // keeps its "+", "&" and "#".
    const Calendar berlin = in("Europe/Berlin");
    Item item = task("d", wall("Europe/Berlin", "2025-03-12T23:59:00"));
    item.title = "Tea & cake + 2 #home";
    // The link's end date is the day after the last one, so 12 March is written as
    // 20250312/20250313. Taking value(0) gives a default copy instead of failing on an empty list.
    const QUrl allDay = CalendarCopy::item(item, berlin).value(0).googleURL(berlin);
    EXPECT_EQ(QUrlQuery(allDay).queryItemValue("dates"), "20250312/20250313");
    EXPECT_EQ(QUrlQuery(allDay).queryItemValue("text", QUrl::FullyDecoded), item.title);
    // The three parts are action, text and dates; a bare "&" in the title would add a fourth.
    EXPECT_EQ(allDay.query().split('&').size(), 3);
}

TEST(CalendarExpandTest, Stepping)
{
    const Recurrence monthly = every(Recurrence::Freq::monthly);
    const QDateTime january31 = at("2025-01-31T10:00:00Z");
    // February has no 31st, so the month's last day is taken.
    EXPECT_EQ(iso(CalendarExpand::next(monthly, january31, january31)), "2025-02-28T10:00:00Z");
    // The series' own day, not the day it landed on last month.
    EXPECT_EQ(iso(CalendarExpand::next(monthly, january31, at("2025-02-28T10:00:00Z"))), "2025-03-31T10:00:00Z");
    Recurrence weekly = every(Recurrence::Freq::weekly, 2);
    // The weekdays are unsorted and Monday appears twice, which must not change the result. After
    // Friday the 14th one week is skipped and Monday the 24th follows, but from Monday the 10th
    // the next is Wednesday of the same week.
    weekly.byWeekday = QList<qint64>{5, 1, 3, 1};
    const QDateTime friday = at("2025-03-14T09:00:00Z");
    EXPECT_EQ(iso(CalendarExpand::next(weekly, friday, friday)), "2025-03-24T09:00:00Z");
    const QDateTime monday = at("2025-03-10T09:00:00Z");
    EXPECT_EQ(iso(CalendarExpand::next(weekly, monday, monday)), "2025-03-12T09:00:00Z");

    Recurrence course = every(Recurrence::Freq::daily);
    // Three daily occurrences from Monday fall on the 10th, 11th and 12th. Stepping goes on to the
    // 13th regardless, so a caller has to ask pastUntil whether the series is over.
    course.count = 3;
    course.start = monday;
    const QDateTime wednesday = at("2025-03-12T09:00:00Z");
    EXPECT_EQ(iso(CalendarExpand::next(course, monday, wednesday)), "2025-03-13T09:00:00Z");
    EXPECT_TRUE(CalendarExpand::pastUntil(course, at("2025-03-13T09:00:00Z")));
    EXPECT_FALSE(CalendarExpand::pastUntil(course, wednesday));
    // With a weekly restart the step after the third occurrence jumps to the next Monday, the
    // 17th, where the course begins again.
    course.restartEvery = Recurrence::Period{Recurrence::Freq::weekly, 1};
    EXPECT_EQ(iso(CalendarExpand::next(course, monday, wednesday)), "2025-03-17T09:00:00Z");
    // An interval of 0 gives back the same instant, so code that steps in a loop must notice when
    // the time does not advance.
    EXPECT_EQ(iso(CalendarExpand::next(every(Recurrence::Freq::daily, 0), wednesday, wednesday)),
              "2025-03-12T09:00:00Z");
}

TEST(CalendarExpandTest, EditsMoveOccurrences)
{
    const QDateTime d0 = at("2025-03-12T09:00:00Z");
    // A "one" edit touches its own occurrence, and a "future" edit those from its date on. The
    // first moves the due time an hour to 10:00 and sets the start 1800000 ms before it, at 09:30.
    // The second moves the 15th back ten minutes to 08:50 and, having no length, leaves the
    // occurrence without a start.
    const QList<CalendarEdit> edits{{d0, "one", 3600000, 1800000}, {at("2025-03-14T09:00:00Z"), "future", -600000, std::nullopt}};
    EXPECT_EQ(CalendarExpand::edited(d0, std::nullopt, edits),
              (Occurrence{at("2025-03-12T10:00:00Z"), at("2025-03-12T09:30:00Z")}));
    EXPECT_EQ(CalendarExpand::edited(at("2025-03-13T09:00:00Z"), at("2025-03-13T08:00:00Z"), edits),
              (Occurrence{at("2025-03-13T09:00:00Z"), at("2025-03-13T08:00:00Z")}));
    EXPECT_EQ(CalendarExpand::edited(at("2025-03-15T09:00:00Z"), at("2025-03-15T08:00:00Z"), edits),
              (Occurrence{at("2025-03-15T08:50:00Z"), std::nullopt}));
}

TEST(CalendarExpandTest, EntriesOfRepeatingItems)
{
    const QDateTime now = at("2025-03-12T12:00:00Z");
    Item daily = task("d", at("2025-03-10T09:00:00Z"));
    daily.recurrence = every(Recurrence::Freq::daily);
    // The range ends at midnight on the 15th, so that day's 09:00 occurrence is not in it.
    const QList<CalendarEntry> entries =
        CalendarExpand::entries({daily}, at("2025-03-05T00:00:00Z"), at("2025-03-15T00:00:00Z"), now, {}, utc);
    // The overdue current occurrence stays; later past ones are dropped.
    EXPECT_EQ(dues(entries), QStringList({"2025-03-10T09:00:00Z*", "2025-03-13T09:00:00Z",
                                          "2025-03-14T09:00:00Z"}));
    EXPECT_EQ(entries[1].key, "d:2025-03-13T09:00:00.000Z");
    EXPECT_TRUE(entries[1].recurring);

    Item done = task("done", at("2025-03-12T09:00:00Z"));
    done.status = ItemStatus::done;
    Item doneRepeating = done;
    doneRepeating.id = "done-repeating";
    doneRepeating.recurrence = daily.recurrence;
    // The two done items differ in their recurrence, and just one entry is expected between them.
    const QList<CalendarEntry> finished =
        CalendarExpand::entries({done, doneRepeating}, at("2025-03-12T00:00:00Z"), at("2025-03-13T00:00:00Z"), now, {}, utc);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished[0].done);
    EXPECT_FALSE(finished[0].current);

    // An empty set lets nobody through, whereas the default scope used above filters nothing out.
    CalendarExpand::Scope nobody{QSet<QString>{}, std::nullopt, std::nullopt};
    EXPECT_TRUE(CalendarExpand::entries({daily}, at("2025-03-05T00:00:00Z"), at("2025-03-15T00:00:00Z"), now, nobody, utc)
                    .isEmpty());
}

// One range over the same daily item; expected holds the strings that dues returns.
struct RangeCase {
    const char* name;
    // A daily item due at 09:00 from 10 March, optionally an hour long.
    bool hour;
    QList<CalendarEdit> edits;
    const char* from;
    const char* to;
    QStringList expected;
};

TEST(CalendarExpandTest, RangeEdgesAndEditsAcrossNow)
{
    // Now is 12 March at noon; the current occurrence is the first.
    const QDateTime now = at("2025-03-12T12:00:00Z");
    // The first occurrence, on 10 March, lies before each range, so no expected string carries a
    // "*". An edit of -86400000 ms takes the 13th to the 12th at 09:00, before noon, and it
    // disappears. Two days added to the 11th bring it to the 13th, where it stands beside that
    // day's own occurrence.
    const RangeCase cases[] = {
        {"an occurrence exactly at the end of the range is in it", false, {},
         "2025-03-13T00:00:00Z", "2025-03-14T09:00:00Z", {"2025-03-13T09:00:00Z", "2025-03-14T09:00:00Z"}},
        {"and exactly at its start", false, {},
         "2025-03-13T09:00:00Z", "2025-03-13T23:00:00Z", {"2025-03-13T09:00:00Z"}},
        {"an occurrence that begins in the range and ends after it is in it", true, {},
         "2025-03-13T00:00:00Z", "2025-03-14T08:30:00Z", {"2025-03-13T09:00:00Z", "2025-03-14T09:00:00Z"}},
        {"one that begins after the range is not", true, {},
         "2025-03-13T00:00:00Z", "2025-03-14T07:59:59Z", {"2025-03-13T09:00:00Z"}},
        {"a later occurrence moved before now is gone", false,
         {{at("2025-03-13T09:00:00Z"), "one", -86400000, std::nullopt}},
         "2025-03-12T00:00:00Z", "2025-03-14T23:00:00Z", {"2025-03-14T09:00:00Z"}},
        {"a past occurrence moved after now is shown", false,
         {{at("2025-03-11T09:00:00Z"), "one", 2 * 86400000.0, std::nullopt}},
         "2025-03-13T00:00:00Z", "2025-03-13T23:00:00Z", {"2025-03-13T09:00:00Z", "2025-03-13T09:00:00Z"}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Item daily = task("d", at("2025-03-10T09:00:00Z"));
        daily.recurrence = every(Recurrence::Freq::daily);
        if (c.hour)
            daily.startAt = at("2025-03-10T08:00:00Z");
        daily.calendarEdits = c.edits;
        EXPECT_EQ(dues(CalendarExpand::entries({daily}, at(c.from), at(c.to), now, {}, utc)), c.expected);
    }
}

TEST(CalendarExpandTest, SlotsOfScheduledItems)
{
    Schedule schedule{{{"09:00", "10:00"}, {"11:00", "10:00"}}, std::nullopt, std::nullopt, "Europe/Moscow"};
    // 23:30 UTC is 02:30 on the next day in Moscow, so the schedule's day is the 7th. An unknown
    // zone gives the 6th, which is the day in UTC.
    EXPECT_EQ(CalendarExpand::scheduleDay(schedule, at("2025-03-06T23:30:00Z")), "2025-03-07");
    EXPECT_EQ(CalendarExpand::scheduleDay(Schedule{{}, {}, {}, "Nowhere/Atlantis"}, at("2025-03-06T23:30:00Z")),
              "2025-03-06");
    Item item = task("s", at("2025-03-12T07:00:00Z"));
    item.schedule = schedule;
    // The current time is 05:00 UTC, before the first slot begins. Moscow is three hours ahead, so
    // 09:00 to 10:00 there is 06:00 to 07:00 UTC.
    const QList<CalendarEntry> entries = CalendarExpand::entries(
        {item}, at("2025-03-12T00:00:00Z"), at("2025-03-13T00:00:00Z"), at("2025-03-12T05:00:00Z"), {}, utc);
    // Two slots that end at the same time share a key: the first stays.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries[0].slot);
    EXPECT_EQ(iso(*entries[0].startAt), "2025-03-12T06:00:00Z");
    EXPECT_EQ(iso(entries[0].dueAt), "2025-03-12T07:00:00Z");
}

} // namespace calendar_expand_tests
