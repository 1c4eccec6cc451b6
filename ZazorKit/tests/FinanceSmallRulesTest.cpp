/*
 * Pins down three small finance rule sets by running tables of inputs against expected results:
 * budget and goal percentages, the text key of an energy entry, and the quick amounts offered for
 * a fund. The tables hold the boundary cases, and the loops after them call one rule per row and
 * print the row's input or key when it fails. The energy part also follows its keys into the
 * language tables, so a key without its own text fails here as well.
 */
#include "ZazorKit/finance/EnergyFlow.h"
#include "ZazorKit/finance/FinanceBudgetMath.h"
#include "ZazorKit/finance/FundAmounts.h"
#include "l10n/engine/L10n.h"

#include <gtest/gtest.h>

namespace finance_small_rules_tests {

using Components::Schemas::EnergyOpKind;

// Sets just the id and the percent, which is all the checks of the hottest budget depend on; the
// other fields keep their defaults.
Components::Schemas::FinanceBudget budget(const char* id, qint64 percent)
{
    Components::Schemas::FinanceBudget result;
    result.id = QString::fromLatin1(id);
    result.progress.percent = percent;
    return result;
}

TEST(FinanceBudgetMathTest, HottestBarAndSaved)
{
    // An empty list gives no budget at all, so a caller has to test the result before reading its
    // id.
    EXPECT_EQ(FinanceBudgetMath::hottest({}), std::nullopt);
    // On a tie the earlier budget stays: b and c both stand at 95 and b is returned.
    EXPECT_EQ(FinanceBudgetMath::hottest({budget("a", 40), budget("b", 95), budget("c", 95)})->id, "b");
    EXPECT_EQ(FinanceBudgetMath::hottest({budget("a", 120), budget("b", 80)})->id, "a");
    // With negative percents the larger one still wins, -5 over -7, so the search may not start
    // from a maximum of 0.
    EXPECT_EQ(FinanceBudgetMath::hottest({budget("a", -5), budget("b", -7)})->id, "a");

    // The bar is clamped to 0..100, while hottest compares the raw percent, where 120 beats 80.
    EXPECT_EQ(FinanceBudgetMath::bar(-5), 0);
    EXPECT_EQ(FinanceBudgetMath::bar(57), 57);
    EXPECT_EQ(FinanceBudgetMath::bar(140), 100);

    struct Case {
        const char* target;
        std::optional<QString> saved;
        qint64 percent;
    };
    // The percent is cut, not rounded: 9999 of 10000 is 99.99 and gives 99, so 100 appears only
    // once the target is met. A target of zero or less, an amount with a decimal point and a
    // missing saved amount give 0.
    const QList<Case> cases{
        {"10000", "2500", 25},   {"10000", "9999", 99},  {"10000", "10000", 100}, {"10000", "15000", 100},
        {"10000", "0", 0},       {"10000", "-500", 0},   {"10000", std::nullopt, 0}, {"3", "1", 33},
        {"0", "1", 0},           {"12.50", "1", 0},      {"-100", "50", 0},       {"10000", "1.5", 0},
        // A saved amount whose hundredfold leaves the range is past the target.
        {"10000", "170141183460469231731687303715884105727", 100},
        {"99999999999999999999999999999999", "49999999999999999999999999999999", 49},
        // A sign is read; digits of other scripts are no amount.
        {"+10000", "+2500", 25},
        {"10000", QString::fromUtf8("\u0662\u0665\u0660\u0660"), 0},
    };
    for (const Case& c : cases) {
        Components::Schemas::GoalMoney goal;
        goal.target.amount = QString::fromLatin1(c.target);
        goal.saved = c.saved;
        EXPECT_EQ(FinanceBudgetMath::saved(goal), c.percent) << c.target << " " << qPrintable(c.saved.value_or("-"));
    }
}

TEST(EnergyFlowTest, ReasonKeysLabelsAndGain)
{
    struct Case {
        EnergyOpKind kind;
        std::optional<QString> reason;
        const char* key;
    };
    // A recognised reason decides the key whatever the kind is; otherwise the kind does. Matching
    // is case-sensitive, so "Daily:x" on a deposit falls back to the deposit key, and so does an
    // unknown task reason such as "task:archived" to the earn key.
    const QList<Case> cases{
        {EnergyOpKind::spend, "task:habit.day_ok", "energy.reasons.habitDayOk"},
        {EnergyOpKind::earn, "task:habit.week_in_limit", "energy.reasons.habitWeek"},
        {EnergyOpKind::earn, "task:archived", "energy.reasons.earn"},
        {EnergyOpKind::earn, "daily:2024-05-01", "energy.reasons.daily"},
        {EnergyOpKind::deposit, "feedback:", "energy.reasons.feedback"},
        {EnergyOpKind::earn, "guide:first", "energy.reasons.guide"},
        {EnergyOpKind::deposit, "Daily:x", "energy.reasons.deposit"},
        {EnergyOpKind::earn, "TASK:UNDO", "energy.reasons.earn"},
        {EnergyOpKind::withdraw, std::nullopt, "energy.reasons.withdraw"},
        {EnergyOpKind::spend, std::nullopt, "energy.reasons.spend"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnergyFlow::reasonKey(c.kind, c.reason), QLatin1String(c.key)) << c.key;

    // Every key the rules can give has a text of its own in each language
    // (Russian and Kazakh ones differ from the English fallback).
    QStringList keys;
    // Suffixes added to reasons() are picked up by themselves; a key that is not among them has to
    // be added to the list below by hand.
    for (const QString& suffix : EnergyFlow::reasons())
        keys.append(QStringLiteral("energy.reasons.") + suffix);
    for (const char* key : {"daily", "feedback", "guide", "deposit", "withdraw", "spend", "earn"})
        keys.append(QStringLiteral("energy.reasons.") + QLatin1String(key));
    for (const QString& key : keys) {
        const QString english = L10n::string(key, {}, "en", {});
        // A lookup that returns the key itself would mean there is no English text.
        EXPECT_NE(english, key);
        EXPECT_NE(L10n::string(key, {}, "ru", {}), english) << qPrintable(key);
        EXPECT_NE(L10n::string(key, {}, "kk", {}), english) << qPrintable(key);
    }
    Components::Schemas::MyEnergyEntry entry;
    entry.kind = EnergyOpKind::earn;
    entry.reason = QStringLiteral("task:goal.reached");
    EXPECT_EQ(L10n::string(EnergyFlow::reasonKey(entry.kind, entry.reason), {}, "en", {}), "Goal reached");
    EXPECT_FALSE(EnergyFlow::reasonLabel(entry).isEmpty());

    // Gain is the rise between two readings, 55 - 40 = 15; a fall or a missing reading counts as
    // 0, never as a negative number.
    EXPECT_EQ(EnergyFlow::gain(40, 55), 15);
    EXPECT_EQ(EnergyFlow::gain(55, 40), 0);
    EXPECT_EQ(EnergyFlow::gain(40, 40), 0);
    EXPECT_EQ(EnergyFlow::gain(std::nullopt, 40), 0);
    EXPECT_EQ(EnergyFlow::gain(40, std::nullopt), 0);
}

TEST(FundAmountsTest, QuickChoices)
{
    using FundAmounts::Quick;
    struct Case {
        qint64 available;
        QList<Quick> choices;
    };
    // The steps 10, 30 and 50 are offered only while they are below the available amount, and the
    // whole amount closes the list with its flag set. With 30 available the list is 10 and then 30
    // as the whole, so 30 does not appear twice. Nothing available gives no choices.
    const QList<Case> cases{
        {0, {}},
        {-3, {}},
        {5, {{5, true}}},
        {10, {{10, true}}},
        {11, {{10, false}, {11, true}}},
        {30, {{10, false}, {30, true}}},
        {31, {{10, false}, {30, false}, {31, true}}},
        {50, {{10, false}, {30, false}, {50, true}}},
        {51, {{10, false}, {30, false}, {50, false}, {51, true}}},
        {500, {{10, false}, {30, false}, {50, false}, {500, true}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FundAmounts::quick(c.available), c.choices) << c.available;
}

}  // namespace finance_small_rules_tests
