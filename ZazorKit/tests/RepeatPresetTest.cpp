/*
 * Checks the mapping between repeat rules and the fixed presets, and the sentences that describe a
 * rule in English and Russian. Most cases are tables of a rule and its expected result, run
 * through one loop. The wording depends on the language set through L10n, which is shared state,
 * so a test that needs Russian switches it before asking for text.
 */
#include "ZazorKit/tasks/RepeatPreset.h"
#include "ZazorKit/tests/CalendarTestSupport.h"
#include "l10n/tests/L10nStateGuard.h"

#include <gtest/gtest.h>

namespace repeat_preset_tests {

using F = Recurrence::Freq;

// Leaving weekdays out gives a rule without a day list, which is a different value from a rule
// with an empty list; the tables below use both.
Recurrence rule(F freq, qint64 interval, std::optional<QList<qint64>> weekdays = std::nullopt)
{
    Recurrence r;
    r.freq = freq;
    r.interval = interval;
    r.byWeekday = weekdays;
    return r;
}

// English is set before each test, so the expected strings don't depend on which language an
// earlier test left behind.
class RepeatPresetTest : public L10nStateGuard
{
protected:
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }
};

TEST_F(RepeatPresetTest, RecognisesPresets)
{
    // An end date or a count doesn't stop a rule from matching its preset: this one still reads as
    // daily.
    Recurrence untilDaily = rule(F::daily, 1);
    untilDaily.until = calendar_test::at("2025-06-01T00:00:00Z");
    untilDaily.count = 4;
    // Days are compared as a set, so 5, 1, 3, 2, 4 with a second 4 is still weekdays, and an empty
    // list counts as no list. No value in expected means a custom rule, as for every second week
    // or Monday alone; that is not the same as never, which stands for no rule.
    const struct {
        std::optional<Recurrence> recurrence;
        std::optional<RepeatPreset> expected;
    } cases[] = {
        {std::nullopt, RepeatPreset::never},
        {rule(F::weekly, 1, QList<qint64>{5, 1, 3, 2, 4}), RepeatPreset::weekdays},
        {rule(F::weekly, 1, QList<qint64>{5, 1, 3, 2, 4, 4}), RepeatPreset::weekdays},
        {rule(F::weekly, 1, QList<qint64>{}), RepeatPreset::weekly},
        {rule(F::weekly, 1), RepeatPreset::weekly},
        {rule(F::weekly, 2), std::nullopt},
        {rule(F::weekly, 1, QList<qint64>{1}), std::nullopt},
        {untilDaily, RepeatPreset::daily},
        {rule(F::yearly, 1), RepeatPreset::yearly},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RepeatPreset::matching(c.recurrence), c.expected);

    EXPECT_EQ(RepeatPreset(RepeatPreset::never).rule(), std::nullopt);
    // The way back yields the days in ascending order, whatever order was matched.
    EXPECT_EQ(RepeatPreset(RepeatPreset::weekdays).rule(), rule(F::weekly, 1, QList<qint64>{1, 2, 3, 4, 5}));
    EXPECT_EQ(RepeatPreset(RepeatPreset::monthly).rule(), rule(F::monthly, 1));
    EXPECT_EQ(RepeatPreset::fromRaw("weekdays"), RepeatPreset::weekdays);
    EXPECT_EQ(RepeatPreset::fromRaw("Weekdays"), std::nullopt);
    EXPECT_EQ(RepeatPreset::allCases().size(), 6);
    EXPECT_EQ(RepeatPreset(RepeatPreset::yearly).title(), "Every year");
}

TEST_F(RepeatPresetTest, DescribesInEnglish)
{
    Recurrence counted = rule(F::monthly, 1);
    counted.count = 10;
    // Copied from counted, so the two differ in the count alone and show "10 times" against "1
    // time".
    Recurrence once = counted;
    once.count = 1;
    Recurrence restarting = rule(F::weekly, 1);
    restarting.count = 10;
    restarting.restartEvery = Recurrence::Period{F::weekly, 2};
    // Without a count there is no end to restart from, and the restart period is left out of the
    // text.
    Recurrence restartOnly = rule(F::weekly, 1);
    restartOnly.restartEvery = Recurrence::Period{F::weekly, 2};
    // Days are sorted before they are named, so 4, 1 gives "Mon, Thu". Numbers outside 1 to 7 are
    // skipped: 7, 9, 0 gives "Sun".
    const struct {
        Recurrence recurrence;
        const char* expected;
    } cases[] = {
        {rule(F::daily, 1), "Every day"},
        {rule(F::weekly, 2), "Every 2 weeks"},
        {rule(F::weekly, 1, QList<qint64>{4, 1}), "Every week: Mon, Thu"},
        {rule(F::weekly, 2, QList<qint64>{7, 9, 0}), "Every 2 weeks: Sun"},
        {rule(F::weekly, 3, QList<qint64>{9}), "Every 3 weeks: "},
        {counted, "Every month, 10 times"},
        {once, "Every month, 1 time"},
        {restarting, "Every week, 10 times, again after 2 weeks"},
        {restartOnly, "Every week"},
        {rule(F::monthly, 3), "Every 3 months"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RepeatPreset::describe(c.recurrence), c.expected) << c.expected;
    EXPECT_EQ(RepeatPreset::unitTitle(F::monthly), "months");
}

TEST_F(RepeatPresetTest, UntilIsWrittenInTheLanguageAndZone)
{
    Recurrence daily = rule(F::daily, 1);
    // The moment is chosen close to midnight: 22:30 UTC is 00:30 on April 1 in Berlin, at UTC+2,
    // but 18:30 on March 31 in New York, at UTC-4.
    daily.until = calendar_test::at("2025-03-31T22:30:00Z");
    EXPECT_EQ(RepeatPreset::describe(daily, calendar_test::in("Europe/Berlin")), "Every day, until April 1");
    EXPECT_EQ(RepeatPreset::describe(daily, calendar_test::in("America/New_York")),
              "Every day, until March 31");
    L10n::configure(QStringLiteral("ru"), {});
    Recurrence everyOther = rule(F::daily, 2);
    everyOther.until = daily.until;
    EXPECT_EQ(RepeatPreset::describe(everyOther, calendar_test::in("Asia/Almaty")),
              QString::fromUtf8("Раз в 2 дня, до 1 апреля"));
}

// The restart period and the interval of the custom sheet say their unit in
// the form the count asks for.
TEST_F(RepeatPresetTest, PeriodsAgreeWithTheirCount)
{
    L10n::configure(QStringLiteral("ru"), {});
    Recurrence course = rule(F::daily, 1);
    course.count = 5;
    // Russian picks the form by the last digits: 5 takes "лет", 2 takes "года", and 21 goes with
    // 1, hence "месяц".
    const std::pair<Recurrence::Period, const char*> restarts[] = {
        {{F::yearly, 5}, "Каждый день, 5 раз, заново через 5 лет"},
        {{F::yearly, 2}, "Каждый день, 5 раз, заново через 2 года"},
        {{F::weekly, 1}, "Каждый день, 5 раз, заново через 1 неделю"},
        {{F::monthly, 21}, "Каждый день, 5 раз, заново через 21 месяц"},
    };
    for (const auto& [period, expected] : restarts) {
        course.restartEvery = period;
        EXPECT_EQ(RepeatPreset::describe(course), QString::fromUtf8(expected));
    }
    EXPECT_EQ(RepeatPreset::intervalText(F::yearly, 5), QString::fromUtf8("5 лет"));
    EXPECT_EQ(RepeatPreset::intervalText(F::weekly, 3), QString::fromUtf8("3 недели"));
    L10n::configure(QStringLiteral("en"), {});
    EXPECT_EQ(RepeatPreset::intervalText(F::daily, 1), "1 day");
}

} // namespace repeat_preset_tests
