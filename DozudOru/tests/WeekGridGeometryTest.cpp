/*
 * Checks the arithmetic that turns instants into positions on a week grid and drags back into
 * instants, together with the card cascade and the text helpers beside it. Expected values rest on
 * one scale: an hour is 48 points high, a quarter hour 12, and the hour ruler takes the first 48
 * points of the width. Times are built from Berlin clock times and held as UTC instants, so the
 * days on which the clocks change show whether a result follows the clock or the elapsed time. The
 * tests share only constants, so their order does not matter.
 */
#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "DozudOru/calendar/grids/CalendarTimedCardLayout.h"
#include "DozudOru/calendar/grids/WeekGridGeometry.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace week_grid_geometry_test {

using Edge = CalendarInterval::Edge;

// Must stay above friday10, which calls at() while the namespace's objects are being initialised;
// within one source file that happens in order of definition.
const QTimeZone berlin("Europe/Berlin");

// Reads the numbers as a Berlin clock time in 2026 and returns the same instant in UTC: 27 March
// 14:00 becomes 13:00 UTC, but 29 March 04:00, after the jump, becomes 02:00 UTC.
QDateTime at(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), berlin).toUTC();
}

// Three days from Friday 27 March 2026; the clocks skip 02:00–03:00 on Sunday 29.
WeekGridGeometry threeDays()
{
    return WeekGridGeometry(Calendar(berlin), {at(3, 27, 0), at(3, 28, 0), at(3, 29, 0)});
}

TEST(WeekGridGeometry, PlacesTimesWithinTheirDay)
{
    const WeekGridGeometry g = threeDays();
    EXPECT_DOUBLE_EQ(g.y(at(3, 27, 14), at(3, 27, 0)), 672);
    EXPECT_DOUBLE_EQ(g.y(at(3, 27, 14, 30), at(3, 27, 0)), 696);
    // An entry from 23:00 to 01:00 is cut at the edges of each day.
    EXPECT_DOUBLE_EQ(g.y(at(3, 28, 1), at(3, 27, 0)), 24 * 48);
    // The entry starts before this day, so its top is held at 0 instead of going 48 points above
    // the column.
    EXPECT_DOUBLE_EQ(g.y(at(3, 27, 23), at(3, 28, 0)), 0);
    EXPECT_DOUBLE_EQ(g.y(at(3, 28, 1), at(3, 28, 0)), 48);
}

struct ClockCase {
    const char* name;
    QDateTime time;
    QDateTime day;
    double minutes;
};

// Needed for the repeated hour: on 25 October 02:30 in Berlin names two instants, 00:30 and 01:30
// UTC, and only UTC tells them apart.
QDateTime utc(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::UTC);
}

TEST(WeekGridGeometry, TimesSitAtTheirClockTimeOnDaysTheClocksChange)
{
    // The clocks skip 02:00–03:00 on 29 March 2026 and go back from 03:00
    // to 02:00 on 25 October.
    const ClockCase cases[] = {
        {"before the jump", at(3, 29, 1, 30), at(3, 29, 0), 90},
        {"the jump itself", at(3, 29, 3), at(3, 29, 0), 180},
        {"after the jump, at its hour line", at(3, 29, 4), at(3, 29, 0), 240},
        {"the repeated hour's first pass", utc(10, 25, 0, 30), at(10, 25, 0), 150},
        {"the repeated hour's second pass", utc(10, 25, 1, 30), at(10, 25, 0), 150},
        {"after the repeated hour", at(10, 25, 4), at(10, 25, 0), 240},
        {"the next midnight ends the long day", at(10, 26, 0), at(10, 25, 0), 1440},
        {"before the day", at(3, 28, 23), at(3, 29, 0), 0},
    };
    for (const ClockCase& c : cases) {
        // Both results are measured from c.day, so a grid of that one day is enough. At 04:00 on
        // 29 March only 180 minutes have passed since midnight, yet 240 are expected; on 25
        // October the next midnight is 1500 minutes away and still gives 1440.
        const WeekGridGeometry g(Calendar(berlin), {c.day});
        EXPECT_DOUBLE_EQ(g.minutes(c.time, c.day), c.minutes) << c.name;
        EXPECT_DOUBLE_EQ(g.y(c.time, c.day), c.minutes / 60 * 48) << c.name;
    }
    // A booking's marker row follows the same clock.
    EXPECT_EQ(threeDays().bookingRow(at(3, 29, 4), at(3, 29, 0), 0, 1000), 8);
}

TEST(WeekGridGeometry, DragsOnTheShortDayTravelAlongTheClock)
{
    // The moved case below works from the end: 01:30 goes two rows down to 03:30, which is one
    // elapsed hour, and the start then moves by that one hour from 00:30 to 01:30.
    const WeekGridGeometry g = threeDays();
    // Two hours of rows down from 01:30 pass the skipped hour: 03:30.
    EXPECT_EQ(g.resized({at(3, 29, 1), at(3, 29, 1, 30)}, Edge::end, 96),
              CalendarInterval(at(3, 29, 1), at(3, 29, 3, 30)));
    EXPECT_EQ(g.resized({at(3, 29, 1), at(3, 29, 4)}, Edge::start, 96), CalendarInterval(at(3, 29, 3), at(3, 29, 4)));
    // A move keeps the length it has on the time line.
    EXPECT_EQ(g.moved({at(3, 29, 0, 30), at(3, 29, 1, 30)}, 2, 0, 96, 100),
              CalendarInterval(at(3, 29, 1, 30), at(3, 29, 3, 30)));
    // No travel moves nothing, also in the repeated hour of October.
    const WeekGridGeometry october(Calendar(berlin), {at(10, 25, 0)});
    // This is 02:00 to 02:30 on the second pass. Going to clock times and back could land on the
    // first pass, an hour earlier, so zero travel must return the interval as it came.
    const CalendarInterval second{utc(10, 25, 1), utc(10, 25, 1, 30)};
    EXPECT_EQ(october.moved(second, 0, 0, 0, 100), second);
    EXPECT_EQ(october.resized(second, Edge::end, 0), second);
}

TEST(WeekGridGeometry, SizesColumnsAndKnowsWhenTheyFit)
{
    QList<QDateTime> week;
    for (int d = 23; d < 30; ++d)
        week << at(3, d, 0);
    // Seven columns of at least 100 points and the 48-point ruler need 748, so a width of 600 does
    // not fit. At 1000 the columns share what is left: (1000 - 48) / 7 = 136.
    const WeekGridGeometry g(Calendar(berlin), week);
    EXPECT_DOUBLE_EQ(g.contentWidth(600), 748);
    EXPECT_DOUBLE_EQ(g.columnWidth(600), 100);
    EXPECT_FALSE(g.fits(600));
    EXPECT_DOUBLE_EQ(g.columnWidth(1000), 136);
    EXPECT_TRUE(g.fits(1000));
    // With no days there is no column to share the width or to tap: the content takes the width it
    // is given and a tap gives no time.
    const WeekGridGeometry none(Calendar(berlin), {});
    EXPECT_DOUBLE_EQ(none.contentWidth(500), 500);
    EXPECT_FALSE(none.tapTime(100, 100, 452));
}

struct TapCase {
    const char* name;
    double x;
    double y;
    std::optional<QDateTime> time;
};

class WeekGridTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(WeekGridTap, SnapsToTheNearestQuarterHour)
{
    // The last argument is the column width, so columns start at x 48, 148 and 248. The column
    // comes from (x - 48) / 100, held to the last one, and the time from y / 12 rounded to whole
    // quarters: 54 points are 4.5 quarters, which gives 5, or 01:15.
    EXPECT_EQ(threeDays().tapTime(GetParam().x, GetParam().y, 100), GetParam().time);
}

// At 1150 points the nearest quarter would be the next midnight, so the result is held at 23:45.
// The names become part of the test names, where gtest takes only letters, digits and underscores
// and wants each one to be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeekGridTap,
    ::testing::Values(TapCase{"halfRoundsUp", 60, 4.5 * 12, at(3, 27, 1, 15)},
                      TapCase{"belowRounds", 60, 4.4 * 12, at(3, 27, 1)},
                      TapCase{"bottomStaysInTheDay", 60, 24 * 48 - 2, at(3, 27, 23, 45)},
                      TapCase{"secondColumn", 160, 0, at(3, 28, 0)},
                      TapCase{"pastTheLastColumn", 900, 48 * 9, at(3, 29, 9)},
                      TapCase{"skippedHourGivesTheJump", 260, 48 * 2.5, at(3, 29, 3)},
                      TapCase{"onTheRuler", 47, 100, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct MoveCase {
    const char* name;
    // Index of the column in which the drag began; it limits how many days the interval can travel
    // either way.
    int column;
    double dx;
    double dy;
    CalendarInterval before;
    CalendarInterval after;
};

class WeekGridMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(WeekGridMove, MovesByWholeDaysAndQuarterHours)
{
    const MoveCase& c = GetParam();
    // dx / 100 gives whole days and dy / 12 whole quarters, both rounded: 1.4 widths make one day,
    // 30 points or 2.5 quarters make three quarters and -30 make minus three, so halves go away
    // from zero.
    EXPECT_EQ(threeDays().moved(c.before, c.column, c.dx, c.dy, 100), c.after);
}

const CalendarInterval friday10{at(3, 27, 10), at(3, 27, 11)};

// From column 1 a dx of 900 would be nine days, but only one is left before the last column. With
// no start, the end alone moves and the start stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeekGridMove,
    ::testing::Values(
        MoveCase{"thirtyPointsIsThreeQuarters", 0, 0, 30, friday10, {at(3, 27, 10, 45), at(3, 27, 11, 45)}},
        MoveCase{"seventeenPointsIsOne", 0, 0, 17, friday10, {at(3, 27, 10, 15), at(3, 27, 11, 15)}},
        MoveCase{"upwards", 0, 0, -30, friday10, {at(3, 27, 9, 15), at(3, 27, 10, 15)}},
        MoveCase{"acrossMidnight", 0, 0, 48 * 14, friday10, {at(3, 28, 0), at(3, 28, 1)}},
        MoveCase{"onePointFourWidthsIsOneDay", 0, 140, 0, friday10, {at(3, 28, 10), at(3, 28, 11)}},
        // Saturday to Sunday crosses the clock change: the end keeps its
        // wall-clock time and the start moves by as many seconds.
        MoveCase{"acrossTheClockChange", 1, 100, 0, {at(3, 28, 10), at(3, 28, 11)}, {at(3, 29, 10), at(3, 29, 11)}},
        MoveCase{"keptInTheLastColumn", 1, 900, 0, {at(3, 28, 10), at(3, 28, 11)}, {at(3, 29, 10), at(3, 29, 11)}},
        MoveCase{"keptInTheFirstColumn", 1, -900, 0, {at(3, 28, 10), at(3, 28, 11)},
                 {at(3, 27, 10), at(3, 27, 11)}},
        MoveCase{"withoutStart", 0, 0, 24, {std::nullopt, at(3, 27, 14)}, {std::nullopt, at(3, 27, 14, 30)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeekGridGeometry, ResizeKeepsAQuarterHourBetweenTheEdges)
{
    const WeekGridGeometry g = threeDays();
    EXPECT_EQ(g.resized(friday10, Edge::end, 24), CalendarInterval(at(3, 27, 10), at(3, 27, 11, 30)));
    // -400 points would put the end far before the start, so it stops a quarter hour after it, at
    // 10:15. The start is held at 10:45 in the same way.
    EXPECT_EQ(g.resized(friday10, Edge::end, -400), CalendarInterval(at(3, 27, 10), at(3, 27, 10, 15)));
    EXPECT_EQ(g.resized(friday10, Edge::start, 400), CalendarInterval(at(3, 27, 10, 45), at(3, 27, 11)));
    EXPECT_EQ(g.resized(friday10, Edge::start, -12), CalendarInterval(at(3, 27, 9, 45), at(3, 27, 11)));
}

TEST(WeekGridGeometry, PagesOnlyOnAWideFreeSwipe)
{
    // A page turns only with the first argument true and the second false. A swipe to the left
    // gives 1, to the right -1; 59 points are too few, and 80 down against 100 across is too steep
    // while 50 is not.
    EXPECT_EQ(WeekGridGeometry::swipePage(true, false, -100, 50), 1);
    EXPECT_EQ(WeekGridGeometry::swipePage(true, false, 100, 50), -1);
    EXPECT_EQ(WeekGridGeometry::swipePage(true, false, -59, 0), 0);
    EXPECT_EQ(WeekGridGeometry::swipePage(true, false, 100, 80), 0);
    EXPECT_EQ(WeekGridGeometry::swipePage(false, false, -200, 0), 0);
    EXPECT_EQ(WeekGridGeometry::swipePage(true, true, -200, 0), 0);
}

TEST(WeekGridGeometry, CrowdsClustersWhoseCascadeCannotBeRead)
{
    // Crowded when the cards would start less than 23 points apart or the
    // top one would be narrower than 68 points.
    const struct {
        qint64 lanes;
        double width;
        bool crowded;
    } cases[] = {
        {2, 40, false}, {3, 150, false}, {3, 146, false}, {3, 145, true}, {3, 140, true},
        {5, 150, true}, {5, 181, false}, {12, 400, true}, {1, 4, false},
    };
    // With width - 4 points usable, three or more cards are 0.48 of that wide and spread over the
    // other 0.52. Three in 146 are 68.16 wide and pass, in 145 67.68 and fail; five in 181 start
    // 23.01 apart, in 150 only 18.98. Two lanes pass even at 40 points, so the limits do not apply
    // to them.
    for (const auto& c : cases)
        EXPECT_EQ(WeekGridGeometry::crowded(c.lanes, c.width), c.crowded) << c.lanes << " lanes in " << c.width;
}

TEST(WeekGridGeometry, GroupsBookingsIntoTwentyPointRows)
{
    const WeekGridGeometry g = threeDays();
    const QDateTime day = at(3, 27, 0);
    // 480 is the card's top and the last argument its height. 11:00 lies 48 points down yet in row
    // 1, not 2, so the rows begin some way below the top. 20:00 is far below the card and is held
    // to the last row that fits.
    EXPECT_EQ(g.bookingRow(at(3, 27, 10), day, 480, 96), 0);
    EXPECT_EQ(g.bookingRow(at(3, 27, 10, 10), day, 480, 96), 0);
    EXPECT_EQ(g.bookingRow(at(3, 27, 11), day, 480, 96), 1);
    EXPECT_EQ(g.bookingRow(at(3, 27, 20), day, 480, 96), 2);
    EXPECT_EQ(g.bookingRow(at(3, 27, 11), day, 480, 42), 0);
}

struct LayoutCase {
    int column;
    int count;
    double width;
    // Offset, width and layer, in that order. The layer is column / count, so it grows with the
    // column: 1 of 2 gives 0.5, 4 of 5 gives 0.8.
    CalendarTimedCardLayout layout;
};

TEST(CalendarTimedCardLayout, FansOverlappingCardsOutAsACascadeOfOneWidth)
{
    // 100 wide: 96 usable. Two cards are two thirds wide a third apart; from
    // three on the cascade spans 0.52 of the usable width.
    const QList<LayoutCase> cases{
        {0, 1, 100, {0, 96, 0}},           {0, 2, 100, {0, 64, 0}},
        {1, 2, 100, {32, 64, 0.5}},        {0, 3, 100, {0, 46.08, 0}},
        {1, 3, 100, {24.96, 46.08, 1.0 / 3}}, {2, 3, 100, {49.92, 46.08, 2.0 / 3}},
        {4, 5, 100, {49.92, 46.08, 0.8}},  {1, 2, 64, {20, 40, 0.5}},
        {1, 3, 150, {37.96, 70.08, 1.0 / 3}},
        // Narrower than 8 points: 4 usable, every card 4 wide.
        {0, 1, 6, {0, 4, 0}},              {2, 3, 6, {2.08, 4, 2.0 / 3}},
    };
    for (const LayoutCase& c : cases) {
        const auto made = CalendarTimedCardLayout::make(c.column, c.count, c.width);
        const auto where = testing::Message() << c.column << "/" << c.count << " in " << c.width;
        EXPECT_NEAR(made.offset, c.layout.offset, 1e-9) << where;
        EXPECT_NEAR(made.width, c.layout.width, 1e-9) << where;
        EXPECT_NEAR(made.layer, c.layout.layer, 1e-9) << where;
    }
}

TEST(CalendarGridRules, WeekdayNamesFollowTheFirstWeekday)
{
    // The interface language decides, whatever the system's locale is.
    const L10n::Formatter en(QStringLiteral("en"));
    // The first weekday counts from 1 for Sunday, so 2 is Monday. 9 is outside 1 to 7 and gives
    // Sunday, not the Monday that wrapping round would give.
    const QStringList monday = CalendarGridRules::weekdayHeaderSymbols(en, 2);
    EXPECT_EQ(monday.first(), QStringLiteral("Mon"));
    EXPECT_EQ(monday.last(), QStringLiteral("Sun"));
    EXPECT_EQ(CalendarGridRules::weekdayHeaderSymbols(en, 1).first(), QStringLiteral("Sun"));
    EXPECT_EQ(CalendarGridRules::weekdayHeaderSymbols(en, 9).first(), QStringLiteral("Sun"));
    EXPECT_EQ(CalendarGridRules::weekdayHeaderSymbols(L10n::Formatter(QStringLiteral("ru")), 2).first(), QStringLiteral("Пн"));
    EXPECT_EQ(CalendarGridRules::capitalizedFirst(QStringLiteral("пн")), QStringLiteral("Пн"));
    EXPECT_EQ(CalendarGridRules::capitalizedFirst(QStringLiteral("Mon")), QStringLiteral("Mon"));
    EXPECT_EQ(CalendarGridRules::capitalizedFirst(QString()), QString());
}

CalendarEntry entryOf(const QString& key, const QString& itemId = {})
{
    CalendarEntry entry;
    entry.key = key;
    entry.itemId = itemId;
    return entry;
}

TEST(CalendarGridRules, TheHourRulerReadsTheSameInEveryLanguage)
{
    EXPECT_EQ(CalendarGridRules::hourLabel(0), QStringLiteral("00:00"));
    EXPECT_EQ(CalendarGridRules::hourLabel(7), QStringLiteral("07:00"));
    EXPECT_EQ(CalendarGridRules::hourLabel(23), QStringLiteral("23:00"));
}

TEST(CalendarGridRules, GroupsEntriesByItemInOrder)
{
    EXPECT_TRUE(CalendarGridRules::entriesByItem({}).isEmpty());
    const CalendarEntry a1 = entryOf("a1", "A");
    const CalendarEntry b = entryOf("b", "B");
    const CalendarEntry a2 = entryOf("a2", "A");
    // B's entry stands between the two of A, so A's list shows that entries apart in the input are
    // joined and keep their order.
    const auto grouped = CalendarGridRules::entriesByItem({a1, b, a2});
    EXPECT_EQ(grouped.size(), 2);
    EXPECT_EQ(grouped.value("A"), (QList<CalendarEntry>{a1, a2}));
    EXPECT_EQ(grouped.value("B"), QList<CalendarEntry>{b});
}

TEST(CalendarGridRules, DragPayloadNamesTheEntry)
{
    const CalendarEntry entry = entryOf("k:1");
    EXPECT_EQ(CalendarGridRules::dragPayload(entry), QStringLiteral("zazor-calendar:k:1"));
    // The key has a colon of its own, so just the prefix may be removed; splitting at the last
    // colon would lose the k. Text without the prefix yields no key.
    EXPECT_EQ(CalendarGridRules::draggedKey(QStringLiteral("zazor-calendar:k:1")), QStringLiteral("k:1"));
    EXPECT_FALSE(CalendarGridRules::draggedKey(QStringLiteral("k:1")));
}

} // namespace week_grid_geometry_test
