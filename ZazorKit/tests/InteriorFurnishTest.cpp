#include "ZazorKit/scene/InteriorFurnish.h"
#include "ZazorKit/scene/InteriorItems.h"
#include "ZazorKit/tests/ItemTestSupport.h"
#include "ZazorKit/world/Interiors.h"

#include <gtest/gtest.h>

namespace interior_furnish_test {

using item_test::ids;
using item_test::task;

// A cottage of two rooms: a hall with a rug place, two floor slots (the
// larger one holding a default sofa) and a wall slot, and a kitchen with one
// small slot.
Interiors interiors()
{
    Interiors model;
    model.size = {120, 60};
    Interiors::Layout cottage;
    cottage.rooms = {
        {"hall", 0, 0, 60, 40, Interiors::Point{30, 38},
         {{"h1", 20, 38, 10, 8}, {"h2", 40, 38, 20, 12}, {"hw", 30, 20, 12, 6, true}}},
        {"kitchen", 60, 0, 60, 40, std::nullopt, {{"k1", 80, 38, 10, 8}}},
    };
    cottage.defaults = {{"h2", "sofa"}};
    model.houses = {{"cottage", cottage}};
    model.pieces = {
        {"sofa", {18, 10, "hall"}},   {"chair", {6, 8, "hall"}},       {"stove", {8, 8, "kitchen"}},
        {"rug", {40, 2, "hall", false, true}}, {"picture", {10, 5, "hall", true}}, {"box", {6, 6, "hall"}},
    };
    model.objects = {{"plant", {"shelf", "chair"}}, {"dishes", {"stove"}}, {"book", {"box", "chair"}}};
    return model;
}

Item housed(const char* id, const char* title, std::optional<QString> area = std::nullopt,
            std::optional<QString> room = std::nullopt, std::optional<QString> piece = std::nullopt)
{
    Item item = task(id);
    item.title = QString::fromUtf8(title);
    if (area)
        item.place = ItemPlace{*area, room, piece};
    return item;
}

QStringList placedIds(const QList<PlacedPiece>& placed)
{
    QStringList result;
    for (const PlacedPiece& piece : placed)
        result.append(piece.id + QLatin1Char('@') + piece.slot);
    return result;
}

}  // namespace interior_furnish_test

using namespace interior_furnish_test;

TEST(Interiors, AssignsPiecesToTheSmallestFittingFreePlace)
{
    const Interiors model = interiors();
    // Rugs first; a chair takes the small slot, then falls back to the
    // default's place, then to another room; a defaulted sofa place is
    // filled unless the user placed a sofa.
    const QList<PlacedPiece> placed = model.assign(
        "palace", {{"c1", "chair", std::nullopt}, {"c2", "chair", std::nullopt}, {"c3", "chair", std::nullopt},
                   {"r", "rug", std::nullopt}, {"x", "piano", std::nullopt}, {"p", "picture", std::nullopt},
                   {"c4", "chair", std::nullopt}});
    EXPECT_EQ(placedIds(placed), (QStringList{"r@rug-hall", "c1@h1", "c2@h2", "c3@k1", "p@hw"}));
    EXPECT_EQ(placed.at(1).x, 17);
    EXPECT_EQ(placed.at(1).y, 31);

    EXPECT_EQ(placedIds(model.assign("cottage", {{"s", "stove", std::nullopt}})),
              (QStringList{"s@k1", "d-h2@h2"}));
    EXPECT_EQ(placedIds(model.assign("cottage", {{"s", "sofa", "kitchen"}})), QStringList{"s@h2"});

    Interiors bare = model;
    bare.houses.clear();
    EXPECT_TRUE(bare.assign("cottage", {{"c1", "chair", std::nullopt}}).isEmpty());
}

TEST(InteriorFurnish, AddsAPieceOnlyWhenTheHouseHasRoomForIt)
{
    const Interiors model = interiors();
    const QList<SpaceRoom::Piece> stored{{"a", "sofa", 0, 0, 0, "hall"}, {"b", "stove", 0, 0, 0, "kitchen"}};

    const auto chair = InteriorFurnish::add(model, "cottage", stored, "chair", "hall", "p-1");
    ASSERT_TRUE(chair);
    EXPECT_EQ(chair->size(), 3);
    EXPECT_EQ(chair->last(), (SpaceRoom::Piece{"p-1", "chair", 2, 0, 0, QString("hall")}));
    EXPECT_EQ(chair->first(), stored.first());

    // Not a room kind: stored at (0, 0).
    const auto picture = InteriorFurnish::add(model, "cottage", stored, "picture", "hall", "p-2");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->last().x, 0);

    // The kitchen's only slot is taken: no room, nothing changes.
    EXPECT_FALSE(InteriorFurnish::add(model, "cottage", stored, "stove", "kitchen", "p-3"));
    EXPECT_FALSE(InteriorFurnish::add(model, "cottage", stored, "piano", "hall", "p-4"));

    EXPECT_EQ(InteriorFurnish::remove(*chair, "a"), (QList<SpaceRoom::Piece>{stored.at(1), chair->last()}));
    EXPECT_EQ(InteriorFurnish::remove(stored, "zzz"), stored);
}

TEST(InteriorItems, SortsHouseItemsOntoPiecesRoomsAndTheDoor)
{
    const Interiors model = interiors();
    const QList<PlacedPiece> placed = model.assign(
        "cottage", {{"chairA", "chair", std::nullopt}, {"stoveA", "stove", std::nullopt}, {"boxA", "box", "kitchen"}});
    const QList<Item> items{
        housed("zone", "полить цветы", "left"),
        housed("plant", "Полить цветы"),
        housed("plant2", "water the plant", "house", "hall"),
        housed("pinned", "anything", "house", "kitchen", "chairA"),
        housed("lost pin", "read the book", "house", std::nullopt, "gone"),
        housed("roomOnly", "nothing here", "house", "kitchen"),
        housed("nothing", "nothing here"),
        housed("dishes", "помыть посуду", "house", "hall"),
    };
    const InteriorItems sorted(model, placed, items);
    EXPECT_EQ(ids(sorted.byPiece.value("chairA")), (QStringList{"plant", "plant2", "pinned"}));
    EXPECT_EQ(ids(sorted.byPiece.value("boxA")), QStringList{"lost pin"});
    EXPECT_EQ(ids(sorted.byPiece.value("stoveA")), QStringList{"dishes"});
    // The box asked for the full kitchen and stands in the hall.
    EXPECT_EQ(ids(sorted.byRoom.value("hall")), (QStringList{"plant", "plant2", "pinned", "lost pin"}));
    EXPECT_EQ(ids(sorted.byRoom.value("kitchen")), (QStringList{"roomOnly", "dishes"}));
    EXPECT_EQ(ids(sorted.door), QStringList{"nothing"});
    EXPECT_TRUE(InteriorItems().byPiece.isEmpty());
}
