/*
 * Checks that SharedOptional, whose copies may share one stored value, still behaves like an
 * optional that each copy owns alone. The first test changes copies of an item in different ways
 * and then reads the original; the second covers comparison, conversion and access.
 */
#include "api/records/Item.h"
#include "api/records/SharedOptional.h"

#include <gtest/gtest.h>

// A change through one copy of an item never shows in another that shared
// its field, however the change is made.
TEST(SharedOptionalCopies, AChangeStaysWithTheCopyMadeIt)
{
    Item original;
    original.place = ItemPlace{QStringLiteral("garden"), std::nullopt, std::nullopt};
    original.steps = QList<ItemStep>{};

    Item arrow = original;
    // Writing through a shared field has to give this copy a value of its own first, or the
    // original's area would turn into "kitchen" too.
    arrow.place->area = QStringLiteral("kitchen");
    Item star = original;
    (*star.place).room = QStringLiteral("hall");
    Item replaced = original;
    replaced.place = ItemPlace{QStringLiteral("attic"), std::nullopt, std::nullopt};
    Item emptied = original;
    emptied.place.reset();
    Item appended = original;
    appended.steps->append(ItemStep{});

    // The original is read only after all five changes, so a leak from any of the copies shows
    // here.
    EXPECT_EQ(original.place->area, QStringLiteral("garden"));
    EXPECT_FALSE(original.place->room.has_value());
    EXPECT_TRUE(original.steps->isEmpty());
    EXPECT_EQ(arrow.place->area, QStringLiteral("kitchen"));
    EXPECT_EQ(star.place->room, QStringLiteral("hall"));
    EXPECT_EQ(replaced.place->area, QStringLiteral("attic"));
    EXPECT_FALSE(emptied.place.has_value());
    EXPECT_EQ(appended.steps->size(), 1);
}

TEST(SharedOptionalCopies, ComparesAndConvertsAsAnOptional)
{
    const SharedOptional<QString> none;
    const SharedOptional<QString> a(QStringLiteral("a"));
    const SharedOptional<QString> alsoA(std::optional<QString>(QStringLiteral("a")));
    const SharedOptional<QString> b(QStringLiteral("b"));

    EXPECT_TRUE(none == std::nullopt);
    EXPECT_TRUE(a == alsoA);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a == none);
    EXPECT_TRUE(a == QStringLiteral("a"));
    EXPECT_TRUE(a == std::optional<QString>(QStringLiteral("a")));
    // A present empty text is not the same as no value, just as with std::optional.
    EXPECT_FALSE(none == std::optional<QString>(QString()));
    EXPECT_EQ(std::optional<QString>(b), std::optional<QString>(QStringLiteral("b")));
    EXPECT_EQ(none.value_or(QStringLiteral("z")), QStringLiteral("z"));
    EXPECT_THROW(none.value(), std::bad_optional_access);
}
