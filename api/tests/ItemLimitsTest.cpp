/*
 * Checks which edits of an item's step list are accepted. ItemLimits compares the next list with
 * the previous one, so that a list or title already over a limit may stay as it is but not get
 * worse; each row of the table gives both lists and the issue expected, if any.
 */
#include "api/items/ItemLimits.h"

#include <gtest/gtest.h>

namespace item_limits_test {

// Ids run from s0 upwards, so lists of different lengths share the ids of their common steps and
// those steps count as unchanged.
QList<ItemStep> steps(int count, const QString& title = QStringLiteral("ok"))
{
    QList<ItemStep> list;
    for (int i = 0; i < count; ++i)
        list.append(ItemStep{QStringLiteral("s%1").arg(i), title});
    return list;
}

struct LimitCase {
    const char* name;
    QList<ItemStep> next;
    QList<ItemStep> previous;
    std::optional<ItemLimits::Issue> expected;
};

}  // namespace item_limits_test

using namespace item_limits_test;

TEST(ItemLimits, IssueOfAChangedStepList)
{
    // At most 3 steps, and at most 10 UTF-16 code units in a title.
    const ItemLimits limits{3, 10};
    const QString eleven = QString(11, QLatin1Char('x'));
    const QString forty = QString(40, QLatin1Char('y'));
    // "é" composed and decomposed: canonically the same text.
    const QString composed = QString(12, QChar(0x00E9));
    // Composed is 12 code units long and decomposed 24. Both exceed 10, so their case passes only
    // if the titles compare as the same text.
    QString decomposed;
    for (int i = 0; i < 12; ++i)
        decomposed += QStringLiteral("e\u0301");
    // Each emoji is a surrogate pair: five make 10 units and just fit, six make 12 and do not.
    const QString fiveEmoji = QStringLiteral("😀😀😀😀😀");

    const QList<LimitCase> cases = {
        {"within both limits", steps(3), {}, std::nullopt},
        {"a list over the limit may stay as long", steps(5), steps(5), std::nullopt},
        {"a list over the limit may shrink", steps(4), steps(5), std::nullopt},
        {"a list over the limit may not grow", steps(6), steps(5), ItemLimits::Issue::count(3)},
        {"a new item over the limit", steps(4), {}, ItemLimits::Issue::count(3)},
        {"the count comes before a title", steps(4, eleven), {}, ItemLimits::Issue::count(3)},
        {"a new over-long title", {ItemStep{"n", eleven}}, {}, ItemLimits::Issue::titleLength(10)},
        {"an unchanged over-long title may stay", {ItemStep{"s0", forty}}, {ItemStep{"s0", forty}}, std::nullopt},
        {"a changed over-long title",
         {ItemStep{"s0", forty + "!"}},
         {ItemStep{"s0", forty}},
         ItemLimits::Issue::titleLength(10)},
        {"the same title under another id",
         {ItemStep{"s1", forty}},
         {ItemStep{"s0", forty}},
         ItemLimits::Issue::titleLength(10)},
        {"an equivalent composition is unchanged",
         {ItemStep{"s0", decomposed}},
         {ItemStep{"s0", composed}},
         std::nullopt},
        {"five emoji are ten code units", {ItemStep{"e", fiveEmoji}}, {}, std::nullopt},
        {"six emoji are twelve",
         {ItemStep{"e", fiveEmoji + QStringLiteral("😀")}},
         {},
         ItemLimits::Issue::titleLength(10)},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(limits.issue(c.next, c.previous), c.expected);
    }
}
