/*
 * Checks the finance arithmetic on small hand-built data: month sums, account totals, upcoming
 * operations and category trees. Three builders turn short literals into schema objects, and the
 * tests hand these to the FinanceMath functions. Amounts travel as text in minor units, so 200 in
 * USD means 2.00 USD, and a row can also carry text that is not a valid amount. Where whole lists
 * are compared, their order matters as much as their values. The two tests of totals share one
 * rate table, and a currency without a rate there must be reported as missing.
 */
#include "ZazorKit/finance/FinanceMath.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

namespace finance_math_tests {

using Components::Schemas::FinanceAccount;
using Components::Schemas::FinanceCategory;
using Components::Schemas::FinanceOperation;
using Money::Amount;

// An operation from a short description: kind, status, amount, asset,
// category; an optional fee in the base asset with its category.
FinanceOperation operation(const char* kind, const char* status, const char* amount, const char* asset,
                           std::optional<QString> category = std::nullopt, const char* fee = nullptr,
                           std::optional<QString> feeCategory = std::nullopt)
{
    FinanceOperation op;
    // Pass only raw names that fromRaw knows, here and for the status, because the result is
    // dereferenced directly.
    op.kind = *Components::Schemas::fromRaw<Components::Schemas::FinanceOperationKind>(QString::fromLatin1(kind));
    op.status = *Components::Schemas::fromRaw<Components::Schemas::FinanceOperationStatus>(QString::fromLatin1(status));
    // The amount stays text and is not checked here, which is what lets a test pass "1.5".
    op.from = {QStringLiteral("a1"), QString::fromLatin1(asset), QString::fromLatin1(amount)};
    op.categoryId = category;
    // Without a fee text the payload stays absent and feeCategory is ignored.
    if (fee)
        op.fee = FinanceOperation::FeePayload{QStringLiteral("a1"), QStringLiteral("KZT"), QString::fromLatin1(fee),
                                              feeCategory};
    return op;
}

// Balances come as a list of pairs rather than a map, so repeated codes and their order reach the
// code under test.
FinanceAccount account(QList<std::pair<const char*, const char*>> balances, bool archived = false)
{
    FinanceAccount result;
    // Accounts built here share one id, so the total over two of them also shows that accounts are
    // summed per entry, not merged by id.
    result.id = QStringLiteral("a");
    result.archived = archived;
    for (const auto& [code, amount] : balances)
        result.balances.append({QString::fromLatin1(code), QString::fromLatin1(amount)});
    return result;
}

FinanceCategory category(const char* id, std::optional<QString> parent, const char* kind = "expense",
                         bool archived = false)
{
    FinanceCategory result;
    result.id = QString::fromLatin1(id);
    // The name is "N" plus the id, so the label expected for "A" is "NA".
    result.name = QStringLiteral("N") + result.id;
    result.parentId = parent;
    // Any kind text other than "income" gives an expense category.
    result.kind = QString::fromLatin1(kind) == u"income" ? FinanceCategory::KindPayload::income
                                                          : FinanceCategory::KindPayload::expense;
    result.archived = archived;
    return result;
}

// One USD is worth 500 KZT. EUR, GBP, CHF, SEK and NOK have no entry, and the tests of missing
// codes depend on that.
const Money::Rates rates{{"USD", "500"}};

TEST(FinanceMathTest, MonthTotals)
{
    // No operations give a default-constructed result, with nothing in byCategory or missing.
    EXPECT_EQ(FinanceMath::monthTotals({}, "KZT", rates), FinanceMath::MonthTotals{});
    const QList<FinanceOperation> ops{
        operation("expense", "planned", "999999", "KZT", "food"),
        operation("expense", "actual", "500", "KZT", "food"),
        operation("transfer", "actual", "100000", "KZT", std::nullopt, "100", "fees"),
        operation("income", "actual", "200000", "KZT", std::nullopt, "50", "fees"),
        operation("expense", "actual", "1000", "KZT", "home"),
        operation("expense", "actual", "200", "USD", "food"),  // 2.00 USD = 1000.00 KZT
        operation("expense", "actual", "700", "EUR", "food"),  // no rate
        operation("expense", "actual", "0", "GBP", "food"),    // no rate, but nothing to miss
        operation("expense", "actual", "1.5", "KZT", "food"),  // does not read: skipped silently
        operation("expense", "actual", "300", "KZT"),
    };
    const FinanceMath::MonthTotals totals = FinanceMath::monthTotals(ops, "KZT", rates);
    // 500 + 1000 + 300 in KZT, 100000 converted from USD, and fees of 100 and 50 make 101950. The
    // planned row and the transferred 100000 itself stay out, but the transfer's fee counts as
    // spending.
    EXPECT_EQ(Money::minorText(totals.spent), "101950");
    // The fee of 50 is not taken off the income; it goes to spending under its own category.
    EXPECT_EQ(Money::minorText(totals.income), "200000");
    // Largest sum first. Food is 500 + 100000, fees are 100 + 50, and an operation without a
    // category goes under the empty key.
    const QList<std::pair<QString, Amount>> expected{{"food", 100500}, {"home", 1000}, {"", 300}, {"fees", 150}};
    EXPECT_EQ(totals.byCategory, expected);
    EXPECT_EQ(totals.missing, QStringList{"EUR"});

    // Equal sums keep the order first met; 5 then 10 more (15) goes before 12.
    const FinanceMath::MonthTotals order = FinanceMath::monthTotals(
        {operation("expense", "actual", "5", "KZT", "a"), operation("expense", "actual", "12", "KZT", "b"),
         operation("expense", "actual", "7", "KZT", "c"), operation("expense", "actual", "10", "KZT", "a"),
         operation("expense", "actual", "7", "KZT", "d")},
        "KZT", {});
    const QList<std::pair<QString, Amount>> sorted{{"a", 15}, {"b", 12}, {"c", 7}, {"d", 7}};
    EXPECT_EQ(order.byCategory, sorted);

    // A sum that would leave the range leaves out the amount and names its code.
    const FinanceMath::MonthTotals huge = FinanceMath::monthTotals(
        {operation("expense", "actual", "170141183460469231731687303715884105727", "KZT", "a"),
         operation("expense", "actual", "1", "KZT", "a"), operation("income", "actual", "1", "KZT")},
        "KZT", {});
    // The first amount already fills the range, so adding 1 must leave the sum as it was instead
    // of wrapping around.
    EXPECT_EQ(huge.spent, Money::maxAmount);
    // Income is a separate sum, so it still accepts its 1 after spending is full.
    EXPECT_EQ(huge.income, 1);
    EXPECT_EQ(huge.missing, QStringList{"KZT"});
}

TEST(FinanceMathTest, AccountTotalAndBalance)
{
    // An archived account adds nothing, even with a readable balance in the base currency.
    EXPECT_EQ(FinanceMath::accountTotal({account({{"KZT", "100"}}, true)}, "KZT", {}), FinanceMath::AccountTotal{});
    const FinanceMath::AccountTotal total = FinanceMath::accountTotal(
        {account({{"KZT", "1000"}, {"EUR", "0"}, {"GBP", "00"}, {"USD", "100"}, {"CHF", "5"}, {"CHF", "6"},
                  {"KZT", "1.5"}, {"bad", "4"}, {"SEK", "-0"}, {"NOK", "-3"}}),
         account({{"KZT", "-300"}})},
        "KZT", rates);
    // 1000 KZT, plus 100 USD minor units turned into 50000, minus 300 from the second account
    // gives 50700. The unreadable "1.5" adds nothing and does not put KZT among the missing codes.
    EXPECT_EQ(Money::minorText(total.total), "50700");
    // Only the text "0" is never missing; "00" and "-0" are.
    EXPECT_EQ(total.missing, (QStringList{"GBP", "CHF", "bad", "SEK", "NOK"}));

    // The repeated USD shows that the first entry wins: 7, not 9 and not the sum 16.
    const FinanceAccount two = account({{"USD", "7"}, {"USD", "9"}, {"EUR", "x"}});
    EXPECT_EQ(FinanceMath::balance(nullptr, "USD"), 0);
    EXPECT_EQ(FinanceMath::balance(std::optional<FinanceAccount>(), "USD"), 0);
    EXPECT_EQ(FinanceMath::balance(&two, "USD"), 7);
    // An unreadable amount gives 0, the same as a missing account or code.
    EXPECT_EQ(FinanceMath::balance(&two, "EUR"), 0);
    // Codes are compared with case, so "usd" does not find "USD".
    EXPECT_EQ(FinanceMath::balance(&two, "usd"), 0);
    const FinanceAccount archived = account({{"USD", "3"}}, true);
    // Unlike accountTotal, balance does read an archived account.
    EXPECT_EQ(FinanceMath::balance(&archived, "USD"), 3);
}

TEST(FinanceMathTest, Upcoming)
{
    const QDateTime now = QDateTime::fromString("2026-03-10T12:00:00Z", Qt::ISODate);
    // Builds a planned or finished operation at an offset in seconds from now; the id serves as
    // its label in the expected order.
    auto at = [&](const char* status, qint64 offset, const char* id) {
        FinanceOperation op = operation("expense", status, "1", "KZT");
        op.at = now.addSecs(offset);
        op.id = QString::fromLatin1(id);
        return op;
    };
    // The two offsets around one day fix the lower bound: exactly 86400 seconds back is still
    // listed, one second more is not. The finished operation is left out although its time lies
    // ahead.
    const QList<FinanceOperation> ops{at("planned", 3600, "later"),      at("planned", -86401, "stale"),
                                      at("planned", -86400, "day back"), at("actual", 60, "done"),
                                      at("planned", 3600, "later too"),  at("planned", 60, "soon")};
    QStringList ids;
    for (const auto& op : FinanceMath::upcoming(ops, now, 10))
        ids.append(op.id);
    // Sorted by time, earliest first. "later" and "later too" share a time and keep their input
    // order.
    EXPECT_EQ(ids, (QStringList{"day back", "soon", "later", "later too"}));
    EXPECT_EQ(FinanceMath::upcoming(ops, now, 2).size(), 2);
    EXPECT_TRUE(FinanceMath::upcoming(ops, now, 0).isEmpty());
}

TEST(FinanceMathTest, CategoryOptionsAndDepth)
{
    // The list is deliberately not in tree order: C comes well after its ancestor A, with other
    // roots between them, so the result must follow the parent links.
    const QList<FinanceCategory> categories{
        category("A", std::nullopt),
        category("D", std::nullopt, "expense", true),
        category("E", QStringLiteral("D")),  // under an archived parent
        category("B", QStringLiteral("A")),
        category("I", std::nullopt, "income"),
        category("C", QStringLiteral("B")),
        category("F", QStringLiteral("missing")),
        category("G", std::nullopt),
        category("B", QStringLiteral("G")),  // a repeated id is listed once
        category("L", QStringLiteral("L")),  // its own parent
    };
    // Children follow their parent, with one dash per level. D is archived and hides E with it; F
    // and L cannot be reached from a root, so they are left out too.
    const QList<FinanceMath::CategoryOption> expected{
        {"A", "NA"}, {"B", "\u2014 NB"}, {"C", "\u2014 \u2014 NC"}, {"G", "NG"}};
    EXPECT_EQ(FinanceMath::categoryOptions(categories, FinanceCategory::KindPayload::expense), expected);
    EXPECT_EQ(FinanceMath::categoryOptions(categories, FinanceCategory::KindPayload::income),
              (QList<FinanceMath::CategoryOption>{{"I", "NI"}}));

    EXPECT_EQ(FinanceMath::depth(categories, std::nullopt), 0);
    EXPECT_EQ(FinanceMath::depth(categories, QStringLiteral("A")), 1);
    // Depth counts the category itself and its ancestors: C, B, A makes 3.
    EXPECT_EQ(FinanceMath::depth(categories, QStringLiteral("C")), 3);
    EXPECT_EQ(FinanceMath::depth(categories, QStringLiteral("nope")), 0);
    // A parent id that is not in the list ends the walk, so F counts just itself.
    EXPECT_EQ(FinanceMath::depth(categories, QStringLiteral("F")), 1);
    // The walk stops at an id it has already seen; without that, L would never end.
    EXPECT_EQ(FinanceMath::depth(categories, QStringLiteral("L")), 1);
    const QList<FinanceCategory> loop{category("X", QStringLiteral("Y")), category("Y", QStringLiteral("X"))};
    // X, then Y, then X again stops the count at 2.
    EXPECT_EQ(FinanceMath::depth(loop, QStringLiteral("X")), 2);
    // Neither category in the loop is a root, so there is no place to start listing from.
    EXPECT_TRUE(FinanceMath::categoryOptions(loop, FinanceCategory::KindPayload::expense).isEmpty());
}

}  // namespace finance_math_tests
