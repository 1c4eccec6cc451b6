/*
 * Checks the habit rules from stored marks to what is shown and saved: streaks and stages, status
 * lines, the pixel drawing of each stage, card and chart data, and the form's plan and save
 * conditions. Records from the wire are first turned into the plain habit and mark types of
 * HabitMath, and the figures are computed from those and a day given as text. Today is passed in
 * rather than read from the clock, which keeps the expected numbers fixed. Weeks start on Monday
 * throughout, and many expected values depend on that.
 */
#include "ZazorKit/habits/HabitCardRules.h"
#include "ZazorKit/habits/HabitFigures.h"
#include "ZazorKit/habits/HabitFormRules.h"
#include "ZazorKit/habits/HabitIcons.h"
#include "ZazorKit/habits/HabitText.h"
#include "ZazorKit/habits/SproutLayout.h"
#include "ZazorKit/tests/CalendarTestSupport.h"
#include "l10n/engine/L10n.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

namespace habit_figures_tests {

using namespace HabitMath;
using HabitFigures::Line;

// A run of one value on consecutive days ending on `last`.
QList<Mark> run(const QString& last, int days, Value value)
{
    QList<Mark> marks;
    // Counts down so that the marks come out in ascending order of date; run("2024-03-01", 3, ...)
    // gives February 28, February 29 and March 1. Zero days give an empty list.
    for (int back = days - 1; back >= 0; --back)
        marks.append({addDays(last, -back), value});
    return marks;
}

// The line holds the current streak first and ends with the week's count, the week's target or
// limit, and the stage. The name only labels a failure.
struct FiguresCase {
    const char* name;
    Habit habit;
    QList<Mark> marks;
    const char* today;
    Line line;
};

TEST(HabitFigures, StreaksAndStagesAcrossMonthEndsAndTheWeek)
{
    const Habit daily{Kind::build, 7, {}};
    const Habit thrice{Kind::build, 3, {}};
    // The plan has a limit of 2 for the week of February 26, and the lines below expect that 2
    // instead of the habit's own 3.
    const Habit cutDown{Kind::reduce, 3, {{"2024-02-26", 2}}};
    const Habit quit{Kind::quit, 0, {}};
    const QList<FiguresCase> cases{
        {"no marks", thrice, {}, "2025-03-31", {0, 0, 0, 3, Stage::seed}},
        // Into a leap day and out of it: Feb 28, 29 and Mar 1 are one run.
        {"over a leap day", daily, run("2024-03-01", 3, Value::done), "2024-03-01", {3, 3, 3, 7, Stage::sprout}},
        {"over a year's end", daily, run("2025-01-02", 9, Value::done), "2025-01-02", {9, 9, 4, 7, Stage::bush}},
        // The run over the end of March, with today not yet marked.
        {"over a month's end, today open", daily, run("2025-03-31", 31, Value::done), "2025-04-01",
         {31, 31, 1, 7, Stage::bloom}},
        // Three a week: the gap of the weekend is jumped, the week's count resets on Monday.
        {"gaps of a few-a-week habit", thrice,
         {{"2025-03-26", Value::done}, {"2025-03-28", Value::done}, {"2025-03-31", Value::done}}, "2025-03-31",
         {3, 1, 1, 3, Stage::sprout}},
        {"a week's plan limit", cutDown, run("2024-02-29", 4, Value::none), "2024-02-29",
         {4, 4, 0, 2, Stage::sprout}},
        {"a slip today wilts", cutDown, {{"2024-02-28", Value::none}, {"2024-02-29", Value::slip}}, "2024-02-29",
         {0, 1, 1, 2, Stage::wilt}},
        {"nothing for a week dries", quit, run("2025-02-20", 5, Value::held), "2025-03-01",
         {0, 5, 0, 0, Stage::dry}},
    };
    // Some rows traced: nine days up to Thursday, January 2 have four in the current week, which
    // began on December 30. For the cut-down habit the week counts slips, so clean days leave it
    // at 0 and one slip makes it 1. A slip today sets the streak to 0 at once, while a day not yet
    // marked leaves the 31 days standing.
    for (const FiguresCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HabitFigures::line(c.habit, c.marks, QString::fromLatin1(c.today)), c.line);
    }
}

TEST(HabitFigures, TodayFollowsTheLocalDayAcrossDaylightSaving)
{
    struct Case {
        const char* instant;
        const char* zone;
        const char* day;
    };
    // The nights the clocks change, and the last minutes of a month.
    const QList<Case> cases{
        {"2025-03-30T00:59:00Z", "Europe/Berlin", "2025-03-30"}, {"2025-03-30T22:30:00Z", "Europe/Berlin", "2025-03-31"},
        {"2025-10-26T22:59:00Z", "Europe/Berlin", "2025-10-26"}, {"2025-10-26T23:00:00Z", "Europe/Berlin", "2025-10-27"},
        {"2025-03-09T07:30:00Z", "America/New_York", "2025-03-09"}, {"2025-04-01T03:59:00Z", "America/New_York", "2025-03-31"},
        {"2025-02-28T14:59:00Z", "Asia/Tokyo", "2025-02-28"},    {"2025-02-28T15:00:00Z", "Asia/Tokyo", "2025-03-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instant);
        // The offset has to be the one valid at that instant: 22:30 UTC on March 30 is 00:30 on
        // March 31 in Berlin's summer time, but with the winter offset it would still be March 30.
        EXPECT_EQ(today(calendar_test::at(c.instant), QTimeZone(c.zone)), QString::fromLatin1(c.day));
    }
    // A streak counted on the morning after the clocks went forward keeps its day.
    const Habit daily{Kind::build, 7, {}};
    // 05:00 UTC is 07:00 in Berlin on March 31, and the five marked days from March 27 on include
    // the 23-hour March 30.
    const QString day = today(calendar_test::at("2025-03-31T05:00:00Z"), QTimeZone("Europe/Berlin"));
    EXPECT_EQ(streak(daily, run("2025-03-31", 5, Value::done), day), 5);
}

TEST(HabitFigures, StatusLinesByKind)
{
    // The language is state shared by the whole process. It is set before the English texts are
    // compared and set back at the end, so that later tests do not run in Russian.
    L10n::configure(QStringLiteral("en"), {});
    // Each kind has its own layout: build puts the week before the streak, reduce puts it after,
    // and quit leaves the week out.
    EXPECT_EQ(HabitFigures::text(Kind::build, {4, 4, 3, 5, Stage::sprout}), u"week 3 of 5 · 4 days in a row");
    EXPECT_EQ(HabitFigures::text(Kind::reduce, {2, 2, 1, 3, Stage::sprout}), u"2 days without · week 1 of 3");
    EXPECT_EQ(HabitFigures::text(Kind::quit, {10, 10, 0, 0, Stage::bush}), u"10 days without");
    EXPECT_EQ(HabitFigures::text(Kind::build, {0, 0, 0, 3, Stage::seed}), u"week 0 of 3 · 0 days in a row");
    EXPECT_EQ(HabitText::mark(Components::Schemas::HabitMarkValue::none), u"Didn’t");
    L10n::configure(QStringLiteral("ru"), {});
    // Three takes a different Russian plural form than one or five would, so this also covers the
    // choice of plural.
    EXPECT_EQ(HabitFigures::text(Kind::quit, {3, 3, 0, 0, Stage::sprout}), u"3 дня без");
    L10n::configure(QStringLiteral("en"), {});
}

TEST(HabitFigures, RulesReadTheWireRecords)
{
    Components::Schemas::Habit habit;
    habit.id = "h1";
    habit.kind = Components::Schemas::HabitKind::reduce;
    habit.target = 4;
    habit.plan = {{"2025-03-31", 3}};
    // Habit without a qualifier is the HabitMath type here; the wire record above has to be named
    // in full.
    EXPECT_EQ(HabitFigures::mathHabit(habit), (Habit{Kind::reduce, 4, {{"2025-03-31", 3}}}));
    using Components::Schemas::HabitMarkValue;
    const QList<Components::Schemas::HabitMark> marks{{"h1", "2025-03-31", HabitMarkValue::slip, {}, {}},
                                                      {"h2", "2025-03-31", HabitMarkValue::done, {}, {}},
                                                      {"h1", "2025-04-01", HabitMarkValue::held, "guests", {}}};
    // Only marks of the asked habit remain, in their order. The trigger "guests" is dropped,
    // because a Mark holds just a date and a value.
    EXPECT_EQ(HabitFigures::marksOf(marks, "h1"),
              (QList<Mark>{{"2025-03-31", Value::slip}, {"2025-04-01", Value::held}}));
}

TEST(SproutLayout, EveryStageHasItsPixelsOnce)
{
    // These counts are kept by hand, so a changed drawing needs its new count here.
    const QList<std::pair<Stage, int>> counts{{Stage::seed, 3},  {Stage::sprout, 7}, {Stage::bush, 21},
                                              {Stage::bloom, 22}, {Stage::wilt, 8},   {Stage::dry, 5}};
    for (const auto& [stage, count] : counts) {
        SCOPED_TRACE(toRaw(stage).toStdString());
        const QList<SproutLayout::Pixel>& pixels = SproutLayout::pixels(stage);
        EXPECT_EQ(pixels.size(), count);
        QSet<int> cells;
        // Each cell gets one number, row times grid width plus column. The set drops repeats, so
        // an equal size proves that no pixel is listed twice.
        for (const SproutLayout::Pixel& pixel : pixels)
            cells.insert(pixel.y * SproutLayout::grid + pixel.x);
        EXPECT_EQ(cells.size(), count);
    }
    const auto parts = [](Stage stage, SproutLayout::Part part) {
        int n = 0;
        for (const SproutLayout::Pixel& pixel : SproutLayout::pixels(stage))
            n += pixel.part == part;
        return n;
    };
    EXPECT_EQ(parts(Stage::bloom, SproutLayout::Part::bloom), 6);
    EXPECT_EQ(parts(Stage::seed, SproutLayout::Part::soil), 2);
    EXPECT_EQ(parts(Stage::dry, SproutLayout::Part::leaf) + parts(Stage::dry, SproutLayout::Part::stem), 0);
    // Pins the order of the list as well as its content: the bloom pixel has to come last.
    EXPECT_EQ(SproutLayout::pixels(Stage::bloom).last(), (SproutLayout::Pixel{6, 3, SproutLayout::Part::bloom}));
}

TEST(HabitIcons, EveryIconHasASymbol)
{
    for (Components::Schemas::HabitIcon icon : HabitIcons::all())
        EXPECT_FALSE(HabitIcons::symbol(icon).isEmpty());
    // A fixed count makes an icon added to or lost from the list show up here.
    EXPECT_EQ(HabitIcons::all().size(), 12);
    EXPECT_EQ(HabitIcons::symbol(Components::Schemas::HabitIcon::move), u"figure.walk");
    EXPECT_EQ(HabitIcons::symbol(Components::Schemas::HabitIcon::money), u"creditcard");
}

TEST(HabitCardRules, OffersTriggersChartAndMonth)
{
    using namespace HabitCardRules;
    using Components::Schemas::HabitKind;
    using V = Components::Schemas::HabitMarkValue;
    EXPECT_EQ(rowValues(HabitKind::build), (QList<V>{V::done, V::skip}));
    // The row offers two values, while the card for the same kind also offers held, placed between
    // them.
    EXPECT_EQ(rowValues(HabitKind::quit), (QList<V>{V::none, V::slip}));
    EXPECT_EQ(cardValues(HabitKind::quit), (QList<V>{V::none, V::held, V::slip}));
    // Tapping the value that is already set clears the mark; tapping another one replaces it.
    EXPECT_EQ(tapValue(V::done, V::done), std::nullopt);
    EXPECT_EQ(tapValue(V::skip, V::done), V::skip);
    // The question comes only when the mark changes to slip or held and the last argument allows
    // it. Setting slip over slip does not ask again.
    EXPECT_TRUE(asksTrigger(V::slip, std::nullopt, true));
    EXPECT_TRUE(asksTrigger(V::held, V::none, true));
    EXPECT_FALSE(asksTrigger(V::slip, V::slip, true));
    EXPECT_FALSE(asksTrigger(V::slip, std::nullopt, false));
    EXPECT_FALSE(asksTrigger(V::none, std::nullopt, true));

    QList<Components::Schemas::HabitMark> marks;
    for (const char* trigger : {"beta", "alpha", "gamma", "beta", "alpha"})
        marks.append({"h1", "2025-03-01", V::slip, QString::fromLatin1(trigger), {}});
    marks.append({"h2", "2025-03-01", V::slip, QStringLiteral("zeta"), {}});
    marks.append({"h1", "2025-03-02", V::none, std::nullopt, {}});
    // Sorted by count, highest first, then by name: beta comes first in the marks, yet alpha leads
    // at two each. The other habit's zeta and the mark without a trigger are not counted.
    EXPECT_EQ(triggerCounts(marks, "h1"), (QList<TriggerCount>{{"alpha", 2}, {"beta", 2}, {"gamma", 1}}));

    const QList<WeekBar> idle = weekBars({Kind::quit, 0, {}}, {}, "2025-10-15");
    // The chart spans eight weeks, oldest first, and ends with the week of the given day. October
    // 15 is a Wednesday, so the last bar starts on Monday the 13th and the first one seven weeks
    // earlier. Weeks without marks still get a bar.
    ASSERT_EQ(idle.size(), 8);
    EXPECT_EQ(idle.first().week, u"2025-08-25");
    EXPECT_EQ(idle.last().week, u"2025-10-13");
    // The peak is 1 even when all bars are empty, so a height divided by it never divides by zero.
    EXPECT_EQ(peak(idle), 1);
    const QList<WeekBar> built = weekBars({Kind::build, 3, {}}, run("2025-10-15", 3, Value::done), "2025-10-15");
    EXPECT_EQ(built.last(), (WeekBar{"2025-10-13", 3, 3}));

    // October 2025 begins on a Wednesday, September 2025 on a Monday.
    const auto october = monthCells("2025-10-15");
    // Empty cells stand for the weekdays before the first of the month: Monday and Tuesday here,
    // none for September, and three for February 2024, which starts on a Thursday and has 29 days.
    EXPECT_EQ(october.size(), 2 + 31);
    EXPECT_FALSE(october[1].has_value());
    EXPECT_EQ(october[2], u"2025-10-01");
    EXPECT_EQ(october.last(), u"2025-10-31");
    EXPECT_EQ(monthCells("2025-09-30").first(), u"2025-09-01");
    EXPECT_EQ(monthCells("2024-02-10").size(), 3 + 29);
}

TEST(HabitFormRules, PlanTriggersAndWhatMaySave)
{
    using namespace HabitFormRules;
    using Components::Schemas::HabitKind;
    const auto limits = [](const QList<HabitPlanWeek>& weeks) {
        QList<qint64> result;
        for (const HabitPlanWeek& week : weeks)
            result.append(week.limit);
        return result;
    };
    PlanInput reduce{HabitKind::reduce, true, 4, "2025-10-15", {}, {}};
    // A new plan covers six weeks, starting with the Monday of the current week, and falls from
    // the starting 4 to 1. For quit only the last week differs: it ends at 0.
    EXPECT_EQ(limits(planWeeks(reduce)), (QList<qint64>{4, 3, 3, 2, 2, 1}));
    EXPECT_EQ(planWeeks(reduce).first().week, u"2025-10-13");
    PlanInput quit = reduce;
    quit.kind = HabitKind::quit;
    EXPECT_EQ(limits(planWeeks(quit)), (QList<qint64>{4, 3, 3, 2, 2, 0}));
    PlanInput stored = reduce;
    stored.storedKind = HabitKind::reduce;
    stored.storedPlan = {{"2025-01-06", 7}};
    // A stored plan is kept as it is while the kind stays the same, even with a single week and a
    // limit of 7. Once the kind changes, a new plan of six weeks replaces it.
    EXPECT_EQ(limits(planWeeks(stored)), QList<qint64>{7});
    stored.kind = HabitKind::quit;
    EXPECT_EQ(planWeeks(stored).size(), 6);
    reduce.withPlan = false;
    EXPECT_TRUE(planWeeks(reduce).isEmpty());
    // The build kind has no plan, even with the plan switched on.
    EXPECT_TRUE(planWeeks({HabitKind::build, true, 4, "2025-10-15", {}, {}}).isEmpty());

    // Pieces are split at commas and trimmed, and blank ones are dropped; the space inside "after
    // work" stays. Twelve entries are cut to maxTriggers.
    EXPECT_EQ(triggers(" after work,, guests ,\t,boredom"), (QStringList{"after work", "guests", "boredom"}));
    EXPECT_EQ(triggers("a,b,c,d,e,f,g,h,i,j,k,l").size(), maxTriggers);

    // A name of blanks or an empty second field blocks saving. The people mode also needs a count
    // of at least one, and the circle mode is refused here while the last value is false.
    EXPECT_FALSE(canSave({" \t ", "s1", Mode::me, 0, false}));
    EXPECT_TRUE(canSave({" Run ", "s1", Mode::me, 0, false}));
    EXPECT_FALSE(canSave({"Run", "", Mode::me, 0, false}));
    EXPECT_FALSE(canSave({"Run", "s1", Mode::people, 0, false}));
    EXPECT_TRUE(canSave({"Run", "s1", Mode::people, 1, false}));
    EXPECT_FALSE(canSave({"Run", "s1", Mode::circle, 0, false}));
    // A line break is not trimmed, and it also shields the space in front of it.
    EXPECT_EQ(trimmed("\t Run \n"), u"Run \n");

    // Quit ignores the entered number and gives 0. Reduce takes the 2 that ends its plan, or the
    // entered 3 when there is no plan, and build keeps the entered number even if a plan is
    // passed.
    EXPECT_EQ(target(HabitKind::quit, 3, {}), 0);
    EXPECT_EQ(target(HabitKind::reduce, 3, {{"w", 4}, {"x", 2}}), 2);
    EXPECT_EQ(target(HabitKind::reduce, 3, {}), 3);
    EXPECT_EQ(target(HabitKind::build, 5, {{"w", 4}}), 5);
}

}  // namespace habit_figures_tests
