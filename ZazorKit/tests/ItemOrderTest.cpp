/*
 * Checks how item lists are ordered and which order keys a manual move has to write. Small
 * hand-made lists cover the tie-breaks of the due, importance and manual sorts, and a seeded
 * random list compares the due sort with a plain reference built from two stable sorts. The last
 * two tests turn to ManualOrder, first sorting by key, then working out new keys after a move.
 * Most expectations compare only ids, so the ids in a list double as labels for the reader.
 */
#include "ZazorKit/tasks/ItemOrder.h"
#include "ZazorKit/tasks/ManualOrder.h"
#include "ZazorKit/tests/ItemTestSupport.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

#include <random>

namespace item_order_tests {

using item_test::ids;
using item_test::task;
using ItemOrder::Sort;

Item made(const char* id, qint64 minute, std::optional<QString> order = std::nullopt,
          std::optional<qint64> dueDay = std::nullopt, std::optional<bool> important = std::nullopt)
{
    Item item = task(id);
    // The due date is taken from the shared base time before createdAt moves. Two items with
    // dueDay 9 therefore have the very same due moment whatever their minute, which the tie cases
    // in DueAndImportance depend on.
    if (dueDay)
        item.dueAt = item.createdAt.addDays(*dueDay);
    item.createdAt = item.createdAt.addSecs(minute * 60);
    item.order = order;
    item.important = important;
    return item;
}

TEST(ItemOrderTest, CreationOrderWithIdTieBreak)
{
    // Without due dates the due sort falls through to creation time. Items a and b share minute 1,
    // and their ids stay ascending in both directions, so the second list isn't simply the first
    // one reversed.
    const QList<Item> items{made("b", 1), made("c", 0), made("a", 1), made("d", 2)};
    EXPECT_EQ(ids(ItemOrder::sorted(items, Sort::due, false)), QStringList({"c", "a", "b", "d"}));
    EXPECT_EQ(ids(ItemOrder::sorted(items, Sort::due, true)), QStringList({"d", "a", "b", "c"}));
}

TEST(ItemOrderTest, ManualOrder)
{
    // Here "empty" has an empty key and is placed by creation time among the items without one.
    // The last argument moves that whole group in front and turns it newest first, while the keyed
    // f and k stay ascending.
    const QList<Item> items{made("new", 5), made("old", 1), made("k", 2, "k"), made("f", 3, "F"),
                            made("empty", 4, "")};
    EXPECT_EQ(ids(ItemOrder::sorted(items, Sort::manual, false)),
              QStringList({"f", "k", "old", "empty", "new"}));
    EXPECT_EQ(ids(ItemOrder::sorted(items, Sort::manual, true)),
              QStringList({"new", "empty", "old", "f", "k"}));
}

TEST(ItemOrderTest, DueAndImportance)
{
    // The newest-first flag only turns ties: "late" and "late-imp" on day 9 swap, as do the two
    // undated items, but the due dates stay ascending and undated items stay last. By importance,
    // false and unset rank alike, so "mid" (day 5) precedes "late" (day 9).
    const QList<Item> items{made("late", 0, {}, 9), made("none-old", 1), made("soon-imp", 2, {}, 3, true),
                            made("none-new", 3), made("mid", 4, {}, 5, false), made("late-imp", 5, {}, 9, true)};
    EXPECT_EQ(ids(ItemOrder::sorted(items, Sort::due, false)),
              QStringList({"soon-imp", "mid", "late", "late-imp", "none-old", "none-new"}));
    EXPECT_EQ(ids(ItemOrder::sorted(items, Sort::due, true)),
              QStringList({"soon-imp", "mid", "late-imp", "late", "none-new", "none-old"}));
    EXPECT_EQ(ids(ItemOrder::sorted(items, Sort::importance, false)),
              QStringList({"soon-imp", "late-imp", "mid", "late", "none-old", "none-new"}));
    EXPECT_EQ(fromRaw<Sort>("importance"), Sort::importance);
    EXPECT_EQ(fromRaw<Sort>("Manual"), std::nullopt);
}

// Dates as the order compares them: shared moments, unset and invalid ones,
// the same moment in other zones, before and after the epoch.
TEST(ItemOrderTest, OrdersAsTheDatesCompare)
{
    const QDateTime base = QDateTime(QDate(2026, 3, 29), QTime(1, 30), QTimeZone("Europe/Berlin"));
    // An unset optional and a set one holding an invalid QDateTime are different inputs. The base,
    // its UTC form and its Almaty form are one moment, so they must compare as equal.
    const QList<std::optional<QDateTime>> moments{std::nullopt, QDateTime(), base, base.toUTC(), base.addSecs(-1),
                                                   base.toTimeZone(QTimeZone("Asia/Almaty")), base.addYears(-70)};
    // A fixed seed repeats the same draws on each run, so a failure can be reproduced. With 300
    // draws from 1000 possible ids, repeated ids are expected as well.
    std::mt19937 random(7);
    QList<Item> items;
    for (int i = 0; i < 300; ++i) {
        Item item = task(QStringLiteral("i%1").arg(random() % 1000).toUtf8().constData());
        // Adding 1 skips the unset entry at index 0, on which value() would throw. The due date
        // below draws from the full list, unset included.
        item.createdAt = moments.at(1 + random() % (moments.size() - 1)).value();
        item.dueAt = moments.at(random() % moments.size());
        items.append(item);
    }
    // As made, and as the store hands a list over: by descending id, each once.
    QList<Item> byId = items;
    std::sort(byId.begin(), byId.end(), [](const Item& a, const Item& b) { return a.id > b.id; });
    // std::unique drops only neighbours, so the sort by id has to come first.
    byId.erase(std::unique(byId.begin(), byId.end(), [](const Item& a, const Item& b) { return a.id == b.id; }),
               byId.end());
    for (const QList<Item>& list : {items, byId}) {
        for (const bool newFirst : {false, true}) {
            QList<Item> expected = list;
            // The lesser keys are sorted first and the due date second. The second pass must be
            // stable: items with equal due dates then keep the creation and id order of the first.
            std::stable_sort(expected.begin(), expected.end(), [newFirst](const Item& a, const Item& b) {
                if (a.createdAt != b.createdAt)
                    return newFirst ? a.createdAt > b.createdAt : a.createdAt < b.createdAt;
                return a.id < b.id;
            });
            std::stable_sort(expected.begin(), expected.end(), [](const Item& a, const Item& b) {
                // With a date missing on either side, a goes first only if it alone has one. Two
                // undated items compare as equal, as a strict ordering requires, and keep their
                // places.
                if (!a.dueAt || !b.dueAt)
                    return a.dueAt.has_value() && !b.dueAt.has_value();
                return *a.dueAt < *b.dueAt;
            });
            EXPECT_EQ(ItemOrder::sorted(list, Sort::due, newFirst), expected) << newFirst << list.size();
        }
    }
}

TEST(ItemOrderTest, FavouriteSpacesFirst)
{
    QList<Item> items{made("a", 0), made("b", 1), made("c", 2)};
    // The other items keep the space "s1" given by task(). Once both spaces are favourites nothing
    // moves, so the order of the favourites themselves gives no rank.
    items[1].spaceId = "fav";
    EXPECT_EQ(ids(ItemOrder::favoritesFirst(items, {"fav"})), QStringList({"b", "a", "c"}));
    EXPECT_EQ(ids(ItemOrder::favoritesFirst(items, {})), QStringList({"a", "b", "c"}));
    EXPECT_EQ(ids(ItemOrder::favoritesFirst(items, {"s1", "fav"})), QStringList({"a", "b", "c"}));
}

TEST(ManualOrderItemsTest, OrderedByKey)
{
    // Missing and empty keys form one group behind the keyed items, and the equal keys "F" leave
    // f1 before f2.
    const QList<Item> items{made("k", 0, "k"), made("none", 1), made("f1", 2, "F"), made("empty", 3, ""),
                            made("f2", 4, "F")};
    EXPECT_EQ(ids(ManualOrder::ordered(items)), QStringList({"f1", "f2", "k", "none", "empty"}));
}

TEST(ManualOrderItemsTest, KeysAfterAMove)
{
    using Keys = QHash<QString, QString>;
    EXPECT_EQ(ManualOrder::keys({}, "x"), Keys());
    // k moved to the front of F, V, k.
    EXPECT_EQ(ManualOrder::keys({made("c", 0, "k"), made("a", 1, "F"), made("b", 2, "V")}, "c"),
              Keys({{"c", "7"}}));
    // Only the moved item gets a new key. No single character fits between "V" and "W", so the key
    // grows to "VV", which sorts after "V" and before "W".
    EXPECT_EQ(ManualOrder::keys({made("a", 0, "V"), made("m", 1, "F"), made("b", 2, "W")}, "m"),
              Keys({{"m", "VV"}}));
    EXPECT_EQ(ManualOrder::keys({made("a", 0, "F"), made("b", 1, "V")}, "zz"), Keys());
    // The neighbours' keys run backwards, "W" before "V", and the expected result is no change at
    // all, the same as for an id that isn't in the list.
    EXPECT_EQ(ManualOrder::keys({made("a", 0, "W"), made("m", 1, "F"), made("b", 2, "V")}, "m"), Keys());

    // One unusable key has the whole list numbered afresh as F, V, k. The cases are a missing key,
    // a repeat of a's "F", an empty key, one of 90 characters, one ending in 0 and one with a
    // hyphen. Even a and c are returned, though their keys don't change.
    const QList<std::optional<QString>> broken{std::nullopt, "F", "", QString(90, u'V'), "V0", "V-"};
    for (const auto& key : broken) {
        const QList<Item> items{made("a", 0, "F"), made("b", 1, key), made("c", 2, "k")};
        EXPECT_EQ(ManualOrder::keys(items, "b"), Keys({{"a", "F"}, {"b", "V"}, {"c", "k"}}))
            << qPrintable(key.value_or("(none)"));
    }
}

} // namespace item_order_tests
