/*
 * Checks the arithmetic that turns several people's busy spans into shared free windows and picks
 * one window to propose. The helpers build spans from Almaty clock readings and render results as
 * clock text, so most expectations compare one readable string instead of pairs of instants. The
 * first two tests go through whole days and their frames, the later ones through the smaller
 * steps: merging, clipping, rounding and choosing. Each case passes its own start instant and
 * zone, so no result depends on the machine's clock or time zone.
 */
#include "ZazorKit/calendar/CircleBusyMath.h"
#include "ZazorKit/tests/CalendarTestSupport.h"

#include <gtest/gtest.h>

namespace circle_busy_math_tests {

using namespace calendar_test;
using CircleBusyMath::Span;
using Part = CircleBusyMath::Part;

// A span on the clock of Asia/Almaty (UTC+5 all year).
Span local(const char* start, const char* end)
{
    // Both ends become UTC instants here, so the local readings matter only for writing the cases
    // down.
    return {wall("Asia/Almaty", start), wall("Asia/Almaty", end)};
}

// The weekday comes from the start alone, so a span that ends on another day would not show it.
// The zone must be the one the expected text is written in.
QString text(const QList<Span>& spans, const char* zone = "Asia/Almaty")
{
    const Calendar calendar = in(zone);
    QStringList parts;
    for (const Span& span : spans)
        parts.append(calendar.local(span.start).toString("ddd HH:mm") + "-" + calendar.local(span.end).toString("HH:mm"));
    return parts.join(", ");
}

TEST(CircleBusyMath, CommonFreeWindowsOfADay)
{
    const QTimeZone almaty("Asia/Almaty");
    // One inner list per person. Together they cover 10:00 to 12:30 without a break, although
    // neither list does so alone.
    const QList<QList<Span>> busy{
        {local("2025-03-11T10:00:00", "2025-03-11T11:00:00"), local("2025-03-11T12:00:00", "2025-03-11T12:30:00")},
        {local("2025-03-11T10:30:00", "2025-03-11T12:00:00")},
    };
    // Off the quarter hour on purpose: 09:07 rounds up to 09:15, which leaves 45 minutes before
    // the busy stretch at 10:00. That window passes a minimum of 30 minutes and drops out at 60.
    const QDateTime from = wall("Asia/Almaty", "2025-03-11T09:07:00");
    const QList<Span> windows = CircleBusyMath::windows(busy, from, 1, 30, Part::any, almaty);
    EXPECT_EQ(text(windows), "Tue 09:15-10:00, Tue 12:30-22:00");
    EXPECT_EQ(text(CircleBusyMath::windows(busy, from, 1, 60, Part::any, almaty)), "Tue 12:30-22:00");
    EXPECT_EQ(text({*CircleBusyMath::best(windows, almaty)}), "Tue 12:30-22:00");
    // No windows means no proposal, so a caller has to check the result before dereferencing it.
    EXPECT_FALSE(CircleBusyMath::best({}, almaty));

    // After 21:45 the day's frame is over; the next day opens at 08:00.
    EXPECT_EQ(text(CircleBusyMath::windows({}, wall("Asia/Almaty", "2025-03-11T21:46:00"), 2, 15, Part::any, almaty)),
              "Wed 08:00-22:00");
    // From 21:45 exactly 15 minutes remain, and a window as long as the minimum counts. One minute
    // later the start rounds up to 22:00 and nothing is left of that day, though it still uses up
    // one of the two days asked for.
    EXPECT_EQ(text(CircleBusyMath::windows({}, wall("Asia/Almaty", "2025-03-11T21:45:00"), 1, 15, Part::any, almaty)),
              "Tue 21:45-22:00");
    EXPECT_EQ(text(CircleBusyMath::windows({}, from, 2, 0, Part::evening, almaty)), "Tue 17:00-22:00, Wed 17:00-22:00");
    // Monday to Friday holds no weekend.
    EXPECT_TRUE(CircleBusyMath::windows({}, wall("Asia/Almaty", "2025-03-10T07:00:00"), 5, 0, Part::weekend, almaty)
                    .isEmpty());
    // The day count includes the starting day: six days from Tuesday 11 March reach Sunday 16
    // March.
    EXPECT_EQ(text(CircleBusyMath::windows({}, from, 6, 0, Part::weekend, almaty)), "Sat 08:00-22:00, Sun 08:00-22:00");
}

TEST(CircleBusyMath, DaysKeepTheOffsetOfTheirFirstDay)
{
    // Berlin moves to summer time on 30 March: the later frames keep winter's offset.
    const QTimeZone berlin("Europe/Berlin");
    // Saturday's 08:00 is 07:00 UTC at winter's offset. Sunday's frame opens at 07:00 UTC as well,
    // which Berlin's clocks already show as 09:00.
    const QList<Span> windows =
        CircleBusyMath::windows({}, wall("Europe/Berlin", "2025-03-29T07:00:00"), 2, 0, Part::any, berlin);
    EXPECT_EQ(text(windows, "Europe/Berlin"), "Sat 08:00-22:00, Sun 09:00-23:00");
    // The frame is given in minutes after midnight (480 is 08:00, 1320 is 22:00) and the offset in
    // minutes from UTC. At -300 the instant reads 18:30 on 29 March, so that is the day used:
    // 08:00 is 13:00 UTC and 22:00 is 03:00 UTC the next day. The range comes back whole, although
    // the instant lies inside it.
    EXPECT_EQ(CircleBusyMath::dayRanges(at("2025-03-29T23:30:00Z"), 1, 480, 1320, -300),
              QList<Span>({{at("2025-03-29T13:00:00Z"), at("2025-03-30T03:00:00Z")}}));
    EXPECT_TRUE(CircleBusyMath::dayRanges(at("2025-03-29T23:30:00Z"), 0, 480, 1320, 0).isEmpty());
}

TEST(CircleBusyMath, SpansMergeClipAndEnd)
{
    // Later span first, so a merge that relied on sorted input would fail here.
    const QList<Span> touching{local("2025-03-11T11:00:00", "2025-03-11T12:00:00"),
                               local("2025-03-11T10:00:00", "2025-03-11T11:00:00")};
    EXPECT_EQ(text(CircleBusyMath::merge(touching)), "Tue 10:00-12:00");
    // A gap of a single minute keeps two spans apart, and a span of no length disappears instead
    // of showing up as 13:00-13:00.
    EXPECT_EQ(text(CircleBusyMath::merge({local("2025-03-11T10:00:00", "2025-03-11T11:00:00"),
                                          local("2025-03-11T11:01:00", "2025-03-11T12:00:00"),
                                          local("2025-03-11T13:00:00", "2025-03-11T13:00:00")})),
              "Tue 10:00-11:00, Tue 11:01-12:00");
    // The answer runs on through spans that touch: the one entered at 10:00 ends at 11:00, but the
    // next starts right there.
    EXPECT_EQ(CircleBusyMath::busyUntil(touching, wall("Asia/Almaty", "2025-03-11T10:00:00")),
              wall("Asia/Almaty", "2025-03-11T12:00:00"));
    // The end of a span is already free time.
    EXPECT_FALSE(CircleBusyMath::busyUntil(touching, wall("Asia/Almaty", "2025-03-11T12:00:00")));

    const QDateTime from = wall("Asia/Almaty", "2025-03-11T10:00:00");
    const QDateTime to = wall("Asia/Almaty", "2025-03-11T18:00:00");
    // The first span loses its hour before the range. The other two only touch its edges, at 10:00
    // and 18:00, and must not survive as empty spans.
    EXPECT_EQ(text(CircleBusyMath::clip({local("2025-03-11T09:00:00", "2025-03-11T11:00:00"),
                                         local("2025-03-11T08:00:00", "2025-03-11T10:00:00"),
                                         local("2025-03-11T18:00:00", "2025-03-11T19:00:00")},
                                        from, to)),
              "Tue 10:00-11:00");
    EXPECT_EQ(CircleBusyMath::quarterUp(at("2025-03-11T10:00:00Z")), at("2025-03-11T10:00:00Z"));
    // A single second past the quarter is enough to move on to the next one.
    EXPECT_EQ(CircleBusyMath::quarterUp(at("2025-03-11T10:00:01Z")), at("2025-03-11T10:15:00Z"));
}

TEST(CircleBusyMath, TheWeekendWinsTheFirstProposal)
{
    const QTimeZone utc = QTimeZone::utc();
    // One hour on Saturday beats eight on Tuesday, though it is shorter, later and second in the
    // list.
    const Span saturday{at("2025-03-15T09:00:00Z"), at("2025-03-15T10:00:00Z")};
    const Span tuesday{at("2025-03-11T12:00:00Z"), at("2025-03-11T20:00:00Z")};
    EXPECT_EQ(CircleBusyMath::best({tuesday, saturday}, utc), saturday);
    // Same hours on another working day, so the scores tie and Tuesday stays, being both the
    // earlier span and the first in the list.
    const Span sameScore{at("2025-03-12T12:00:00Z"), at("2025-03-12T20:00:00Z")};
    EXPECT_EQ(CircleBusyMath::best({tuesday, sameScore}, utc), tuesday);
}

} // namespace circle_busy_math_tests
