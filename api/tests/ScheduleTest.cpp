/*
 * Checks that schedules and calendar edits read loosely: types and required keys are enforced, but
 * not the meaning of clock texts, map keys or the scope word. Absent maps stay apart from empty
 * ones when written. A refused decode is compared as failure text with the full path.
 */
#include "api/records/CalendarEdit.h"
#include "api/records/Schedule.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

TEST(ScheduleJson, MapsStayOutWhenAbsentAndFormsAreNotChecked)
{
    const char* const json = R"({"slots":[],"timeZone":"Asia/Almaty","byWeekday":null})";
    const Schedule schedule = Schedule::fromJson(objectOf(json));
    EXPECT_TRUE(schedule.slots.isEmpty());
    EXPECT_FALSE(schedule.byWeekday || schedule.dates);
    EXPECT_EQ(text(schedule.toJson()), R"({"slots":[],"timeZone":"Asia/Almaty"})");

    // Odd keys, odd clock texts and more slots than a day allows still read.
    const char* const odd = R"({"slots":[{"start":"9","end":"8"}],"timeZone":"X",
        "byWeekday":{"9":[]},"dates":{"tomorrow":[{"start":"a","end":"b"},{"start":"a","end":"b"},
        {"start":"a","end":"b"},{"start":"a","end":"b"},{"start":"a","end":"b"},{"start":"a","end":"b"},
        {"start":"a","end":"b"}]}})";
    const Schedule loose = Schedule::fromJson(objectOf(odd));
    EXPECT_EQ(loose.dates->value("tomorrow").size(), 7);
    EXPECT_EQ(Schedule::fromJson(loose.toJson()), loose);
    // An empty map that is present is written as {}, while the unset dates get no key; the braces
    // fill slots, byWeekday, dates and timeZone in that order.
    EXPECT_EQ(text(Schedule{{}, QMap<QString, QList<ScheduleSlot>>(), std::nullopt, "Z"}.toJson()),
              R"({"byWeekday":{},"slots":[],"timeZone":"Z"})");

    EXPECT_EQ(failureOf<Schedule>(objectOf(R"({"slots":[]})")), "keyNotFound at timeZone");
    EXPECT_EQ(failureOf<Schedule>(objectOf(R"({"timeZone":"UTC"})")), "keyNotFound at slots");
    // The path runs through the map key and the list position to the missing key: dates,
    // 2024-01-01, Index 0, end.
    EXPECT_EQ(failureOf<Schedule>(objectOf(R"({"slots":[],"timeZone":"UTC","dates":{"2024-01-01":[{"start":"1"}]}})")),
              "keyNotFound at dates.2024-01-01.Index 0.end");
}

TEST(CalendarEditJson, NumbersReadAsFloatingPointAndScopeIsFreeText)
{
    const CalendarEdit whole =
        CalendarEdit::fromJson(objectOf(R"({"occurrenceAt":"2024-01-01T10:00:00Z","scope":"some","deltaMs":60000})"));
    // 60000.0 and a null durationMs must give the same edit as 60000 and no durationMs, and the
    // delta goes out without a fraction.
    const CalendarEdit fractional = CalendarEdit::fromJson(
        objectOf(R"({"occurrenceAt":"2024-01-01T10:00:00.000Z","scope":"some","deltaMs":60000.0,"durationMs":null})"));
    EXPECT_EQ(whole, fractional);
    EXPECT_FALSE(whole.durationMs);
    EXPECT_EQ(text(whole.toJson()), R"({"deltaMs":60000,"occurrenceAt":"2024-01-01T10:00:00.000Z","scope":"some"})");
}
