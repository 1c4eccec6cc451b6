/*
 * Checks the text keys that keep a hand-made order of tasks, so that an item can be placed between
 * two others without renumbering the rest. It covers a key between two neighbours, a fresh set of
 * keys, block moves in a list and the test for whether stored keys can still be used.
 */
#include "ZazorKit/tasks/ManualOrder.h"

#include <gtest/gtest.h>

namespace manual_order_tests {

using ManualOrder::keyBetween;

// Returns an optional so that tables can mix keys with std::nullopt, which stands for an open end.
std::optional<QString> key(const char* text)
{
    return QString::fromLatin1(text);
}

QStringList letters(const QString& text)
{
    QStringList result;
    for (QChar c : text)
        result.append(c);
    return result;
}

TEST(ManualOrderTest, KeyBetween)
{
    // Counting 0-9, A-Z, a-z as 0 to 61, a key takes the midpoint: F is 15 and V is 31, so N, 23,
    // lies between. Neighbours such as V and W leave no digit free, so the lower one is kept and a
    // middle digit appended. An empty lower key acts as an open end.
    struct Case {
        std::optional<QString> lower;
        std::optional<QString> upper;
        const char* expected;
    } cases[] = {
        {std::nullopt, std::nullopt, "V"},
        {std::nullopt, key("V"), "F"},
        {key("V"), std::nullopt, "k"},
        {key("F"), key("V"), "N"},
        {key("V"), key("W"), "VV"},
        {key("z"), std::nullopt, "zV"},
        {std::nullopt, key("1"), "0V"},
        {std::nullopt, key("01"), "00V"},
        {key("V"), key("V1"), "V0V"},
        {key("a"), key("a5"), "a2"},
        {key(""), key("V"), "F"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyBetween(c.lower, c.upper), c.expected)
            << qPrintable(c.lower.value_or("-")) << " .. " << qPrintable(c.upper.value_or("-"));
    }
}

TEST(ManualOrderTest, FreshKeysAreSpreadAndAscending)
{
    EXPECT_TRUE(ManualOrder::keysFor(0).isEmpty());
    EXPECT_TRUE(ManualOrder::keysFor(-3).isEmpty());
    EXPECT_EQ(ManualOrder::keysFor(1), QStringList({"V"}));
    EXPECT_EQ(ManualOrder::keysFor(2), QStringList({"F", "V"}));
    EXPECT_EQ(ManualOrder::keysFor(3), QStringList({"F", "V", "k"}));
    EXPECT_EQ(ManualOrder::keysFor(4), QStringList({"7", "F", "V", "k"}));
    // The middle position gets V, then each half is split the same way: 7 is halfway from 0 to F,
    // and s halfway from k to the end.
    EXPECT_EQ(ManualOrder::keysFor(7), manual_order_tests::letters("7FNVcks"));
    EXPECT_EQ(ManualOrder::keysFor(10), manual_order_tests::letters("37FJNVYcks"));

    const QStringList many = ManualOrder::keysFor(5000);
    QList<std::optional<QString>> asKeys;
    for (int i = 0; i < many.size(); ++i) {
        if (i > 0) {
            ASSERT_LT(many[i - 1], many[i]);
        }
        asKeys.append(many[i]);
    }
    EXPECT_TRUE(ManualOrder::keysUsable(asKeys));
}

TEST(ManualOrderTest, MovesBlocks)
{
    const QStringList list{"a", "b", "c", "d"};
    // The target is a gap counted in the list before the move: gap 3 lies before "d", so "a" lands
    // there. Gap 4 is the end of the list.
    EXPECT_EQ(ManualOrder::moved(list, {0}, 3), QStringList({"b", "c", "a", "d"}));
    EXPECT_EQ(ManualOrder::moved(list, {3}, 0), QStringList({"d", "a", "b", "c"}));
    EXPECT_EQ(ManualOrder::moved(list, {1, 3}, 4), QStringList({"a", "c", "b", "d"}));
    // A gap inside the block works too: "a" and "c" are gathered in their old order after "b".
    EXPECT_EQ(ManualOrder::moved(list, {0, 2}, 2), QStringList({"b", "a", "c", "d"}));
    // A gap or index out of range, or an empty selection, leaves the list unchanged.
    EXPECT_EQ(ManualOrder::moved(list, {0}, 5), list);
    EXPECT_EQ(ManualOrder::moved(list, {4}, 0), list);
    EXPECT_EQ(ManualOrder::moved(list, {}, 2), list);
    EXPECT_EQ(ManualOrder::moved(list, {0}, -1), list);
}

TEST(ManualOrderTest, UsableKeys)
{
    EXPECT_TRUE(ManualOrder::keysUsable({key("F"), key("V"), key("k")}));
    EXPECT_TRUE(ManualOrder::keysUsable({}));
    // Refused are a missing, repeated or empty key, one of 90 characters, one with a character
    // outside the alphabet, and one ending in 0, since no key fits between V and V0.
    const QList<QList<std::optional<QString>>> broken{
        {key("F"), std::nullopt},
        {key("F"), key("F")},
        {key("F"), key("")},
        {key("F"), QString(90, u'V')},
        {key("F"), key("V0")},
        {key("F"), key("V-")},
    };
    for (const auto& keys : broken)
        EXPECT_FALSE(ManualOrder::keysUsable(keys));
    EXPECT_TRUE(ManualOrder::keysUsable({key("F"), QString(89, u'V')}));
}

} // namespace manual_order_tests
