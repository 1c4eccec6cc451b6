/*
 * Checks how furniture is placed in a house, where the people in it stand, what a tap hits and
 * which tasks lie on which piece. The tests work on one small model built by interiors(): assign()
 * turns wanted pieces into placed ones, and residentsOf(), hit() and InteriorItems read that
 * placed list. Expected coordinates follow from the sizes in the model, so a change there shifts
 * results in several tests. Each test builds a model of its own, and those that need a variant
 * change their own copy.
 */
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
    // The rooms cover only the upper 40 of these 60 rows, side by side: the hall from x 0 to 59,
    // the kitchen from 60 to 119.
    model.size = {120, 60};
    Interiors::Layout cottage;
    cottage.rooms = {
        {"hall", 0, 0, 60, 40, Interiors::Point{30, 38},
         {{"h1", 20, 38, 10, 8}, {"h2", 40, 38, 20, 12}, {"hw", 30, 20, 12, 6, true}}},
        {"kitchen", 60, 0, 60, 40, std::nullopt, {{"k1", 80, 38, 10, 8}}},
    };
    // An 18 × 10 sofa fits h2 alone, since h1 and k1 are 10 × 8. The default therefore competes
    // for that place with whatever the user puts there.
    cottage.defaults = {{"h2", "sofa"}};
    model.houses = {{"cottage", cottage}};
    // Each entry gives width, height and home room, then whether the piece hangs on a wall and
    // whether it is a rug. The 6 × 8 chair fits all three floor slots, which lets the tests watch
    // the order in which places are taken.
    model.pieces = {
        {"sofa", {18, 10, "hall"}},   {"chair", {6, 8, "hall"}},       {"stove", {8, 8, "kitchen"}},
        {"rug", {40, 2, "hall", false, true}}, {"picture", {10, 5, "hall", true}}, {"box", {6, 6, "hall"}},
    };
    // Pieces are listed by preference. No shelf exists in this model, so a plant goes to a chair.
    model.objects = {{"plant", {"shelf", "chair"}}, {"dishes", {"stove"}}, {"book", {"box", "chair"}}};
    return model;
}

// Without an area the item gets no place at all, even if a room or piece is passed. Titles are
// read as UTF-8 because some are Cyrillic.
Item housed(const char* id, const char* title, std::optional<QString> area = std::nullopt,
            std::optional<QString> room = std::nullopt, std::optional<QString> piece = std::nullopt)
{
    Item item = task(id);
    item.title = QString::fromUtf8(title);
    if (area)
        item.place = ItemPlace{*area, room, piece};
    return item;
}

// Writes a placement as piece@slot, so that one comparison covers both the order and the chosen
// slots.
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
    // The model has no "palace"; the one house it has is used instead, while a model without
    // houses, at the end, places nothing.
    const Interiors model = interiors();
    // Rugs first; a chair takes the small slot, then falls back to the
    // default's place, then to another room; a defaulted sofa place is
    // filled unless the user placed a sofa.
    const QList<PlacedPiece> placed = model.assign(
        "palace", {{"c1", "chair", std::nullopt}, {"c2", "chair", std::nullopt}, {"c3", "chair", std::nullopt},
                   {"r", "rug", std::nullopt}, {"x", "piano", std::nullopt}, {"p", "picture", std::nullopt},
                   {"c4", "chair", std::nullopt}});
    // The unknown piano is dropped, and c4 too, since h1, h2 and k1 are taken. No default sofa
    // shows up because c2 stands in its place.
    EXPECT_EQ(placedIds(placed), (QStringList{"r@rug-hall", "c1@h1", "c2@h2", "c3@k1", "p@hw"}));
    // A slot's x is the middle of the piece and its y the lowest row covered. The 6 × 8 chair on
    // h1 at (20, 38) starts at 20 - 3 = 17 and 38 - 8 + 1 = 31.
    EXPECT_EQ(placed.at(1).x, 17);
    EXPECT_EQ(placed.at(1).y, 31);

    // A default piece comes after the user's own and gets an id made from its slot, here d-h2.
    EXPECT_EQ(placedIds(model.assign("cottage", {{"s", "stove", std::nullopt}})),
              (QStringList{"s@k1", "d-h2@h2"}));
    // The kitchen slot is too small for the sofa, so the wish for that room gives way to h2, and
    // the user's sofa replaces the default.
    EXPECT_EQ(placedIds(model.assign("cottage", {{"s", "sofa", "kitchen"}})), QStringList{"s@h2"});

    Interiors bare = model;
    bare.houses.clear();
    EXPECT_TRUE(bare.assign("cottage", {{"c1", "chair", std::nullopt}}).isEmpty());
}

TEST(Interiors, PutsResidentsIntoRoomsAndOntoPieces)
{
    Interiors model = interiors();
    model.residents.away = {"work"};
    // Each mode lists rooms and pieces to look for and a pose. A state without a mode of its own,
    // such as "free" below, uses the rule "none".
    model.residents.modes = {{"none", {{"hall"}, {"sofa"}, "sit"}},
                             {"sleep", {{"bedroom", "kitchen"}, {"bed"}, "sleep"}},
                             {"cook", {{"kitchen"}, {"stove"}, "stir"}}};
    model.residents.pants = "#223344";
    const QList<PlacedPiece> placed = model.assign("cottage", {});  // the default sofa on h2 (31, 29, 18 × 10)
    AvatarTraits elder;
    elder.age = AvatarAge::elder;
    elder.skin = "#aa0000";
    elder.top = "#00aa00";
    elder.hairColor = "#0000aa";
    const QList<Resident> residents = model.residentsOf(
        "cottage", placed,
        {{"a", QString("Ann"), std::nullopt, "free"}, {"b", std::nullopt, elder, "none"},
         {"c", std::nullopt, std::nullopt, "work"}, {"d", std::nullopt, std::nullopt, "sleep"},
         {"e", std::nullopt, std::nullopt, "cook"}, {"f", std::nullopt, std::nullopt, "cook"},
         {"g", std::nullopt, std::nullopt, "cook"}});
    // An ASSERT, because the checks below read by index. The person at work leaves no gap, so
    // index 2 is d and 3 to 5 are the three cooks.
    ASSERT_EQ(residents.size(), 6) << "a person who is away has no resident";
    // Two on the one sofa, the second 6 pixels further and facing left.
    EXPECT_EQ(residents.at(0), (Resident{"a", QString("Ann"), "hall", 38, 39, "sit", 1, "#f1c9a5", "#2B211B",
                                         "#B04E2A", "#223344"}));
    EXPECT_EQ(residents.at(1).x, 44);
    EXPECT_EQ(residents.at(1).dir, -1);
    // An elder's hair is grey in spite of the blue set above, while the shirt follows the traits.
    EXPECT_EQ(residents.at(1).hair, QStringLiteral("#C9C2BA"));
    EXPECT_EQ(residents.at(1).shirt, QStringLiteral("#00aa00"));
    // No bed in the kitchen: asleep on the floor row.
    EXPECT_EQ(residents.at(2).room, QStringLiteral("kitchen"));
    EXPECT_EQ(residents.at(2).pose, QStringLiteral("sleep"));
    // The lowest row of a room that is 40 high and starts at 0.
    EXPECT_EQ(residents.at(2).y, 39);
    // No stove placed: they stand, 8 pixels apart, clamped to the room.
    EXPECT_EQ(residents.at(3).pose, QStringLiteral("stand"));
    // The factors count people in the kitchen from zero: after the sleeper and the first cook, the
    // other two stand at 78 and 86.
    EXPECT_EQ(residents.at(4).x, 60 + 2 + 8 * 2);
    EXPECT_EQ(residents.at(5).x, 60 + 2 + 8 * 3);

    Interiors ruleless = model;
    // Without the fallback rule a person in an unlisted state has nowhere to go and is left out.
    ruleless.residents.modes.remove("none");
    EXPECT_TRUE(ruleless.residentsOf("cottage", placed, {{"a", std::nullopt, std::nullopt, "free"}}).isEmpty());
}

TEST(Interiors, ListsTheRoomsAPieceFitsAndAnswersTaps)
{
    const Interiors model = interiors();
    EXPECT_EQ(model.rooms("picture", "cottage"), QStringList{"hall"}) << "only the hall has a wall slot";
    EXPECT_EQ(model.rooms("chair", "cottage"), (QStringList{"hall", "kitchen"}));
    Interiors allowing = model;
    // With an allow list a house takes just the kinds named, whatever slots are free.
    allowing.houses["cottage"].allow = QStringList{"sofa"};
    EXPECT_TRUE(allowing.rooms("chair", "cottage").isEmpty());

    const QList<PlacedPiece> placed{{"p1", "chair", "hall", "h1", 10, 10, 5, 5},
                                    {"p2", "box", "hall", "h2", 12, 10, 5, 5}};
    // Both pieces cover this point; the later one in the list is expected.
    EXPECT_EQ(model.hit("cottage", placed, 13, 12), (Interiors::Hit{"p2", "hall"}));
    // One pixel left of p1 and two above it still counts as a hit, so small pieces are easier to
    // tap.
    EXPECT_EQ(model.hit("cottage", placed, 9, 8), (Interiors::Hit{"p1", "hall"}));
    EXPECT_EQ(model.hit("cottage", placed, 40, 30), (Interiors::Hit{"", "hall"}));
    // A room owns its left edge but not its right: x = 60 is kitchen.
    EXPECT_EQ(model.hit("cottage", placed, 60, 30), (Interiors::Hit{"", "kitchen"}));
    EXPECT_EQ(model.hit("cottage", placed, 130, 30), std::nullopt);
}

TEST(InteriorFurnish, AddsAPieceOnlyWhenTheHouseHasRoomForIt)
{
    const Interiors model = interiors();
    // Placed, these fill h2 and k1 and leave h1 free. A stove of 8 × 8 would fit h1 too, yet
    // adding one to the kitchen fails below: free space in another room does not count.
    const QList<SpaceRoom::Piece> stored{{"a", "sofa", 0, 0, 0, "hall"}, {"b", "stove", 0, 0, 0, "kitchen"}};

    const auto chair = InteriorFurnish::add(model, "cottage", stored, "chair", "hall", "p-1");
    ASSERT_TRUE(chair);
    EXPECT_EQ(chair->size(), 3);
    EXPECT_EQ(chair->last(), (SpaceRoom::Piece{"p-1", "chair", 2, 0, 0, QString("hall")}));
    // Pieces already stored keep their order and values; the new one goes to the end.
    EXPECT_EQ(chair->first(), stored.first());

    // Not a room kind: stored at (0, 0).
    const auto picture = InteriorFurnish::add(model, "cottage", stored, "picture", "hall", "p-2");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->last().x, 0);

    // The kitchen's only slot is taken: no room, nothing changes.
    EXPECT_FALSE(InteriorFurnish::add(model, "cottage", stored, "stove", "kitchen", "p-3"));
    EXPECT_FALSE(InteriorFurnish::add(model, "cottage", stored, "piano", "hall", "p-4"));

    EXPECT_EQ(InteriorFurnish::remove(*chair, "a"), (QList<SpaceRoom::Piece>{stored.at(1), chair->last()}));
    // An unknown id removes nothing.
    EXPECT_EQ(InteriorFurnish::remove(stored, "zzz"), stored);
}

TEST(InteriorItems, SortsHouseItemsOntoPiecesRoomsAndTheDoor)
{
    const Interiors model = interiors();
    // The stove comes before the box and takes the one kitchen slot, which is what sends the box
    // to the hall.
    const QList<PlacedPiece> placed = model.assign(
        "cottage", {{"chairA", "chair", std::nullopt}, {"stoveA", "stove", std::nullopt}, {"boxA", "box", "kitchen"}});
    // The first item belongs to an area outside the house and must turn up nowhere. The pin to a
    // piece wins over the title, and a pin to a piece that is gone falls back to the title, here
    // to the book and so to the box.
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
    // Items on a piece keep the order of the input.
    EXPECT_EQ(ids(sorted.byPiece.value("chairA")), (QStringList{"plant", "plant2", "pinned"}));
    EXPECT_EQ(ids(sorted.byPiece.value("boxA")), QStringList{"lost pin"});
    EXPECT_EQ(ids(sorted.byPiece.value("stoveA")), QStringList{"dishes"});
    // The box asked for the full kitchen and stands in the hall.
    EXPECT_EQ(ids(sorted.byRoom.value("hall")), (QStringList{"plant", "plant2", "pinned", "lost pin"}));
    // A piece decides the room: the dishes name the hall but are listed in the kitchen, where the
    // stove stands. An item with a room and no piece is listed under its room alone.
    EXPECT_EQ(ids(sorted.byRoom.value("kitchen")), (QStringList{"roomOnly", "dishes"}));
    EXPECT_EQ(ids(sorted.door), QStringList{"nothing"});
    EXPECT_TRUE(InteriorItems().byPiece.isEmpty());
}

// An item whose title names nothing lies where its type's object goes: a
// plain task on a box, in its own room when one stands there; a type whose
// object the house has no piece for waits at the door.
TEST(InteriorItems, AnItemWhoseTitleNamesNothingGoesWhereItsTypeBelongs)
{
    Interiors model = interiors();
    // Added here because the shared model has no "box" object; without it the plain items would
    // have no piece to go to.
    model.objects.insert("box", {"box"});
    const QList<PlacedPiece> placed =
        model.assign("cottage", {{"boxH", "box", "hall"}, {"boxK", "box", "kitchen"}});
    Item note = housed("note", "call the plumber");
    note.type = ItemType::note;
    const QList<Item> items{
        housed("plain", "call the plumber"),
        housed("kitchen", "call the plumber", "house", "kitchen"),
        note,
    };
    const InteriorItems sorted(model, placed, items);
    // With no room named, the first of the two boxes gets the item.
    EXPECT_EQ(ids(sorted.byPiece.value("boxH")), QStringList{"plain"});
    EXPECT_EQ(ids(sorted.byPiece.value("boxK")), QStringList{"kitchen"});
    EXPECT_EQ(ids(sorted.door), QStringList{"note"});
}
