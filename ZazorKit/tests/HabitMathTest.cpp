/*
 * Pins the date arithmetic, streaks, weekly limits, growth stages and suggested plans of
 * HabitMath, and two figures of GoalMath, to fixed calendar dates. Days travel as year-month-day
 * text keys, and marks() turns literal pairs into the lists that the calculations take. Today is
 * handed in as an argument, so the results do not hang on the machine's clock. The tests share no
 * state and need no order among themselves.
 */
#include "ZazorKit/tasks/GoalMath.h"
#include "ZazorKit/tasks/HabitMath.h"
#include "ZazorKit/tests/CalendarTestSupport.h"

#include <gtest/gtest.h>

namespace habit_math_tests {

using namespace HabitMath;

// Keeps the pairs in the order given and leaves repeated dates in, because tests below depend on
// unsorted lists and on two marks for one date.
QList<Mark> marks(std::initializer_list<std::pair<const char*, Value>> list)
{
    QList<Mark> result;
    for (const auto& [date, value] : list)
        result.append({QString::fromLatin1(date), value});
    return result;
}

// Drops the week keys, so that a whole plan can be compared with a plain row of numbers.
QList<int> limits(const QList<PlanWeek>& plan)
{
    QList<int> result;
    for (const PlanWeek& week : plan)
        result.append(week.limit);
    return result;
}

TEST(HabitMathTest, DayKeys)
{
    EXPECT_EQ(weekStart("2025-03-10"), "2025-03-10");  // Monday
    EXPECT_EQ(weekStart("2025-03-16"), "2025-03-10");  // Sunday
    // 1 January 2025 is a Wednesday, so its week starts on a Monday of the old year.
    EXPECT_EQ(weekStart("2025-01-01"), "2024-12-30");
    EXPECT_EQ(addDays("2024-12-31", 1), "2025-01-01");
    EXPECT_EQ(addDays("2024-03-01", -1), "2024-02-29");
    // February 2025 has 28 days: 28 of the 30 days reach 28 February, and the other two end on 2
    // March.
    EXPECT_EQ(addDays("2025-01-31", 30), "2025-03-02");
    // 23:30 UTC in a zone two hours ahead is the next date; the offset on
    // the day the clocks change is the one in force at that instant.
    EXPECT_EQ(today(calendar_test::at("2025-03-12T23:30:00Z"), QTimeZone(7200)), "2025-03-13");
    // Berlin moves to UTC+2 early on this day. 22:30 UTC is then 00:30 on the 31st, while the
    // winter offset of one hour would give 23:30 on the 30th, so this check tells the two offsets
    // apart. The named zone must be known to the system's time zone data.
    EXPECT_EQ(today(calendar_test::at("2025-03-30T22:30:00Z"), QTimeZone("Europe/Berlin")),
              "2025-03-31");
    EXPECT_EQ(today(calendar_test::at("2025-03-30T21:30:00Z"), QTimeZone("Europe/Berlin")),
              "2025-03-30");
    EXPECT_EQ(today(calendar_test::at("2025-03-12T03:30:00Z"), QTimeZone("America/New_York")),
              "2025-03-11");
    // The offset counts minutes: 300 is five hours, which moves 20:00 UTC to 01:00 of the next
    // day.
    EXPECT_EQ(localDate(calendar_test::at("2025-03-12T20:00:00Z"), 300), "2025-03-13");
    // Unreadable keys pass through instead of failing.
    EXPECT_EQ(addDays("soon", 1), "soon");
    EXPECT_EQ(weekStart("2025-03"), "2025-03");
}

// A mark has a meaning only together with the kind of habit. A skip fits a build habit without
// being a success, a slip counts against reduce but is no slip for build, and a day marked none is
// a good day for quit.
TEST(HabitMathTest, MarkMeanings)
{
    EXPECT_TRUE(isOk(Kind::build, Value::done));
    EXPECT_FALSE(isOk(Kind::build, Value::skip));
    EXPECT_TRUE(isOk(Kind::reduce, Value::held));
    EXPECT_TRUE(isOk(Kind::quit, Value::none));
    EXPECT_FALSE(isOk(Kind::quit, Value::slip));
    EXPECT_TRUE(isSlip(Kind::reduce, Value::slip));
    EXPECT_FALSE(isSlip(Kind::build, Value::slip));
    EXPECT_TRUE(fitsKind(Kind::build, Value::skip));
    EXPECT_FALSE(fitsKind(Kind::build, Value::held));
    EXPECT_TRUE(fitsKind(Kind::quit, Value::slip));
    EXPECT_FALSE(fitsKind(Kind::reduce, Value::done));
    EXPECT_EQ(toRaw(Stage::bloom), "bloom");
    EXPECT_EQ(fromRaw<Value>("held"), Value::held);
    // Raw names are compared with their case, and an unknown one gives an empty optional instead
    // of a default.
    EXPECT_EQ(fromRaw<Kind>("Build"), std::nullopt);
    EXPECT_EQ(allCases<Stage>().size(), 6);
}

TEST(HabitMathTest, CurrentStreak)
{
    // The second field is a number per week: the days aimed at for a build habit, the limit for a
    // reduce habit. At 7 a single unmarked day ends the streak, while at 3 the cases below step
    // over shorter gaps. The empty third field means no planned weeks.
    const Habit daily{Kind::build, 7, {}};
    const Habit thrice{Kind::build, 3, {}};
    const Habit reduce{Kind::reduce, 2, {}};
    // In the case of a week's gap, 12 March and 4 March have seven unmarked days between them, so
    // the count stops after the 14th and the 12th and gives 2.
    struct Case {
        const char* name;
        Habit habit;
        QList<Mark> marks;
        const char* today;
        int expected;
    } cases[] = {
        {"unmarked today does not break", daily,
         marks({{"2025-03-09", Value::done}, {"2025-03-10", Value::done}, {"2025-03-11", Value::done}}),
         "2025-03-12", 3},
        {"a missing day breaks a daily habit", daily,
         marks({{"2025-03-09", Value::done}, {"2025-03-11", Value::done}}), "2025-03-12", 1},
        {"gaps under a week are stepped over", thrice,
         marks({{"2025-03-10", Value::done}, {"2025-03-12", Value::done}, {"2025-03-14", Value::done}}),
         "2025-03-15", 3},
        {"a gap of a week stops", thrice,
         marks({{"2025-03-04", Value::done}, {"2025-03-12", Value::done}, {"2025-03-14", Value::done}}),
         "2025-03-15", 2},
        {"held and none keep a reduce habit", reduce,
         marks({{"2025-03-10", Value::none}, {"2025-03-11", Value::held}}), "2025-03-12", 2},
        {"a slip today ends it", reduce,
         marks({{"2025-03-10", Value::none}, {"2025-03-11", Value::held}, {"2025-03-12", Value::slip}}),
         "2025-03-12", 0},
        {"the later of two marks on a date wins", daily,
         marks({{"2025-03-11", Value::skip}, {"2025-03-11", Value::done}}), "2025-03-12", 1},
        {"a skip stops a build habit", thrice,
         marks({{"2025-03-10", Value::done}, {"2025-03-11", Value::skip}}), "2025-03-12", 0},
        {"no marks", daily, {}, "2025-03-12", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(streak(c.habit, c.marks, c.today), c.expected) << c.name;

    // 500 days in a row, newest first, give 400: the streak is capped there, so a longer history
    // does not raise the figure.
    QList<Mark> year;
    for (int i = 0; i < 500; ++i)
        year.append({addDays("2025-03-12", -i), Value::done});
    EXPECT_EQ(streak(daily, year, "2025-03-12"), 400);
}

TEST(HabitMathTest, BestStreak)
{
    const Habit build{Kind::build, 7, {}};
    // The list is out of date order on purpose. Sorted, it holds the runs 1 to 3 March and 5 to 6
    // March, and the longer one gives 3.
    EXPECT_EQ(bestStreak(build, marks({{"2025-03-05", Value::done},
                                       {"2025-03-01", Value::done},
                                       {"2025-03-02", Value::done},
                                       {"2025-03-03", Value::done},
                                       {"2025-03-06", Value::done}})),
              3);
    EXPECT_EQ(bestStreak(build, marks({{"2025-03-01", Value::done},
                                       {"2025-03-02", Value::skip},
                                       {"2025-03-03", Value::done},
                                       {"2025-03-04", Value::done}})),
              2);
    const Habit quit{Kind::quit, 0, {}};
    // For a quit habit both held and none carry the run, so 1 and 2 March count as 2; the slip
    // cuts it, and the day after starts again at 1.
    EXPECT_EQ(bestStreak(quit, marks({{"2025-03-01", Value::held},
                                      {"2025-03-02", Value::none},
                                      {"2025-03-03", Value::slip},
                                      {"2025-03-04", Value::none}})),
              2);
    EXPECT_EQ(bestStreak(build, {}), 0);
}

TEST(HabitMathTest, WeeklyFigures)
{
    const QString week = "2025-03-10";
    // The plan's entry for a week overrides the habit's own limit. The week of 10 March gets 2,
    // while 17 March has no entry and falls back to 1.
    Habit reduce{Kind::reduce, 1, {{"2025-03-03", 5}, {week, 2}}};
    const QList<Mark> four = marks({{"2025-03-10", Value::none},
                                    {"2025-03-11", Value::held},
                                    {"2025-03-12", Value::none},
                                    {"2025-03-16", Value::none},
                                    {"2025-03-17", Value::slip}});  // next week
    EXPECT_EQ(limit(reduce, week), 2);
    EXPECT_EQ(limit(reduce, "2025-03-17"), 1);
    EXPECT_EQ(weekMarked(four, week), 4);
    // The week holds no slip, yet it does not pass: four marked days are too few to call a reduce
    // week kept.
    EXPECT_FALSE(weekInLimit(reduce, four, week));

    QList<Mark> five = four;
    five.append({"2025-03-13", Value::slip});
    five.append({"2025-03-14", Value::slip});
    EXPECT_EQ(weekUsed(reduce, five, week), 2);
    // Six days are now marked and the two slips equal the limit of 2, which still passes. The
    // third slip below goes over it.
    EXPECT_TRUE(weekInLimit(reduce, five, week));
    five.append({"2025-03-15", Value::slip});
    EXPECT_FALSE(weekInLimit(reduce, five, week));

    const Habit build{Kind::build, 2, {}};
    const QList<Mark> two = marks({{"2025-03-10", Value::done}, {"2025-03-12", Value::done}});
    // For a build habit the number is a floor: two done days of two pass, one does not, and the
    // unmarked rest of the week does not matter.
    EXPECT_TRUE(weekInLimit(build, two, week));
    EXPECT_FALSE(weekInLimit(build, two.mid(0, 1), week));
}

TEST(HabitMathTest, GrowthStages)
{
    const Habit daily{Kind::build, 7, {}};
    EXPECT_EQ(sproutStage(daily, {}, "2025-03-12"), Stage::seed);
    // The last done day lies exactly seven days back, which turns the sprout dry; at six days, in
    // the next check, it is still a seed.
    EXPECT_EQ(sproutStage(daily, marks({{"2025-03-05", Value::done}}), "2025-03-12"), Stage::dry);
    EXPECT_EQ(sproutStage(daily, marks({{"2025-03-06", Value::done}}), "2025-03-12"), Stage::seed);
    EXPECT_EQ(sproutStage(daily, marks({{"2025-03-11", Value::done}}), "2025-03-12"), Stage::sprout);
    QList<Mark> month;
    // Starts at yesterday and goes back, so that mid(0, 7) below is the latest seven days: a
    // streak of 7 gives a bush, one of 30 a bloom.
    for (int i = 1; i <= 30; ++i)
        month.append({addDays("2025-03-12", -i), Value::done});
    EXPECT_EQ(sproutStage(daily, month, "2025-03-12"), Stage::bloom);
    EXPECT_EQ(sproutStage(daily, month.mid(0, 7), "2025-03-12"), Stage::bush);

    const Habit reduce{Kind::reduce, 2, {}};
    EXPECT_EQ(sproutStage(reduce, marks({{"2025-03-10", Value::none}, {"2025-03-12", Value::slip}}),
                          "2025-03-12"),
              Stage::wilt);
    EXPECT_EQ(sproutStage(reduce, marks({{"2025-03-10", Value::slip}, {"2025-03-11", Value::none}}),
                          "2025-03-12"),
              Stage::sprout);

    // One stage stands for several habits. Wilt wins over seed, and dry gives way to the others,
    // whatever the order in the list.
    EXPECT_EQ(islandSprout({Stage::wilt, Stage::seed}), Stage::wilt);
    EXPECT_EQ(islandSprout({Stage::dry, Stage::seed}), Stage::seed);
    EXPECT_EQ(islandSprout({Stage::bush, Stage::bloom, Stage::dry}), Stage::bloom);
    EXPECT_EQ(islandSprout({}), std::nullopt);
}

TEST(HabitMathTest, SuggestedPlans)
{
    using habit_math_tests::limits;
    const QList<PlanWeek> reduce = suggestPlan(Kind::reduce, 5, "2025-03-12");
    // The limit drops by one at the second, fourth and sixth week. The plan starts on the Monday
    // of the current week, not on the day asked for.
    EXPECT_EQ(limits(reduce), QList<int>({5, 4, 4, 3, 3, 2}));
    EXPECT_EQ(reduce.first().week, "2025-03-10");
    EXPECT_EQ(reduce.last().week, "2025-04-14");
    EXPECT_EQ(limits(suggestPlan(Kind::quit, 3, "2025-03-12")), QList<int>({3, 2, 2, 1, 1, 0}));
    // Steps of one would end at 6, but the last week of a quit plan is set to 0 however high the
    // start.
    EXPECT_EQ(limits(suggestPlan(Kind::quit, 9, "2025-03-12")), QList<int>({9, 8, 8, 7, 7, 0}));
    EXPECT_EQ(limits(suggestPlan(Kind::reduce, 1, "2025-03-12")), QList<int>({1, 1, 1, 1, 1, 1}));
    // A build habit gets the falling steps of reduce, including the floor of 1.
    EXPECT_EQ(limits(suggestPlan(Kind::build, 2, "2025-03-12")), QList<int>({2, 1, 1, 1, 1, 1}));
}

TEST(HabitMathTest, MarkableDates)
{
    // The allowed range runs from 1 January 1970 to today, both ends included. A key must also
    // name a real day and be padded with zeros.
    const QString today = "2025-03-12";
    EXPECT_TRUE(markableDate("2025-03-12", today));
    EXPECT_TRUE(markableDate("1970-01-01", today));
    EXPECT_FALSE(markableDate("2025-03-13", today));
    EXPECT_FALSE(markableDate("1969-12-31", today));
    EXPECT_FALSE(markableDate("2023-02-29", today));
    EXPECT_FALSE(markableDate("2024-02-30", today));
    EXPECT_FALSE(markableDate("2024-2-5", today));
    EXPECT_TRUE(markableDate("2024-02-29", today));
}

TEST(GoalMathTest, BeaconAndBadge)
{
    // 1 of 5 gives stage 1, 2 of 5 already stage 2, and stage 3 is checked at the full count. A
    // total of 0 gives 0, so the share is not divided by zero.
    EXPECT_EQ(GoalMath::beaconStage(2, 5), 2);
    EXPECT_EQ(GoalMath::beaconStage(1, 5), 1);
    EXPECT_EQ(GoalMath::beaconStage(5, 5), 3);
    EXPECT_EQ(GoalMath::beaconStage(0, 5), 0);
    EXPECT_EQ(GoalMath::beaconStage(3, 0), 0);

    // The goal flagged false is passed over despite its 9 of 10, and the one with a total of 0 has
    // no share. The 2 of 4 and the untitled 1 of 2 tie at one half, and the earlier is expected.
    const QList<GoalMath::Goal> goals{
        {QStringLiteral("closed"), false, 9, 10},
        {QStringLiteral("empty"), true, 0, 0},
        {QStringLiteral("half"), true, 2, 4},
        {std::nullopt, true, 1, 2},
        {QStringLiteral("less"), true, 1, 3},
    };
    EXPECT_EQ(GoalMath::badge(goals), (GoalMath::Badge{QStringLiteral("half"), 2, 4}));
    EXPECT_EQ(GoalMath::badge(goals.mid(0, 2)), std::nullopt);
}

} // namespace habit_math_tests
