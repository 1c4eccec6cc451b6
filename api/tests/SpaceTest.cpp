/*
 * Fixes the stored JSON form of a space and its nested look, room, map and island, along with look
 * owners and shop items. The space tests take one of two JSON texts, one with the optional parts
 * filled in and one with the required keys alone, and change single keys through with and without.
 * They then check the decoded record, the text written back or the reported failure.
 */
#include "api/records/LookOwner.h"
#include "api/records/Space.h"
#include "api/records/WorldShopItem.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

using namespace record_json_checks;

namespace space_test {

// Every key of a space and of the records nested in it, as the local store
// keeps it. Changing this text means spaces already stored no longer read.
const char* const goldenSpace = R"({
 "id": "sp1", "owner": {"kind": "circle", "id": "c1"}, "kind": "dacha", "name": "Дача", "icon": "🏡",
 "favorite": false, "modules": ["tasks", "shopping"], "encMode": "private", "keyEpoch": 3, "memberScope": "inherit",
 "map": {"column": -2, "row": 5, "turn": 0},
 "look": {"preset": "sunset", "banner": {"id": "img1", "width": 1200, "height": 400}, "thumb": {"id": "img2"}},
 "room": {"floor": "wood", "walls": "mint",
          "pieces": [{"id": "pc1", "kind": "sofa", "x": 1.5, "y": 2, "turn": 3, "room": "living"},
                     {"id": "pc2", "kind": "lamp", "x": -0.5, "y": 0, "turn": 0}]},
 "island": {"theme": "spring", "house": "cabin", "left": "garden", "right": "pond", "seed": 987654321,
            "decor": [{"spot": "d1", "id": "bench"}, {"spot": "d2", "id": "tree"}]}
})";

// modules is required even when it is empty: [] decodes to an empty list, while leaving the key
// out is a failure, as the cases below show.
const char* const minimalSpace = R"({
 "id": "sp2", "owner": {"kind": "user", "id": "u1"}, "kind": "other", "name": "Mine", "modules": [],
 "encMode": "standard", "keyEpoch": 0, "memberScope": "inherit"
})";

}  // namespace space_test

using namespace space_test;

TEST(SpaceJson, GoldenFormReadsEveryFieldAndWritesTheSameObject)
{
    const QJsonObject golden = objectOf(goldenSpace);
    const Space space = Space::fromJson(with(golden, "archived", true));

    EXPECT_EQ(space.owner, (SpaceOwner{"circle", "c1"}));
    EXPECT_EQ(space.name, QStringLiteral("Дача"));
    // favorite is optional, so comparing it with false proves that it is present and false; an
    // absent value would not be equal.
    EXPECT_EQ(space.favorite, false);
    EXPECT_EQ(space.modules, (QStringList{"tasks", "shopping"}));
    EXPECT_EQ(space.map, (SpaceMapSpot{-2, 5, 0}));
    EXPECT_EQ(space.look->thumb, (LookImage{"img2", std::nullopt, std::nullopt}));
    EXPECT_EQ(space.room->pieces->at(1).room, std::nullopt);
    EXPECT_EQ(space.room->pieces->at(0).y, 2.0);
    EXPECT_EQ(space.island->seed, 987654321);

    // The unknown key is dropped; the rest is written back as it was read.
    EXPECT_EQ(text(space.toJson()), text(golden));
    EXPECT_EQ(JsonReader::decode<Space>(JsonWriter::serialize(space)), space);
}

TEST(SpaceJson, OnlyTheRequiredKeysReadWithEverythingElseAbsent)
{
    const QJsonObject minimal = objectOf(minimalSpace);
    // A null icon reads as absent, so it is not written back and the output equals the minimal
    // text, which has no icon key.
    const Space space = Space::fromJson(with(minimal, "icon", QJsonValue::Null));
    EXPECT_FALSE(space.icon || space.favorite || space.map || space.look || space.room || space.island);
    EXPECT_TRUE(space.modules.isEmpty());
    EXPECT_EQ(text(space.toJson()), text(minimal));
}

TEST(SpaceJson, MissingOrMalformedKeysFailWithoutDefaults)
{
    const QJsonObject minimal = objectOf(minimalSpace);
    // A failure reads as the reason, then the path to the key, with a list position written as
    // Index 0. A missing key, a null, a wrong JSON type and a fraction where an integer is needed
    // have different reasons. map and look may be absent, but once present their own required keys
    // are checked: {"column":1} fails at map.row.
    const struct {
        const char* name;
        QJsonObject json;
        std::string failure;
    } cases[] = {
        {"encMode missing", without(minimal, "encMode"), "keyNotFound at encMode"},
        {"keyEpoch missing", without(minimal, "keyEpoch"), "keyNotFound at keyEpoch"},
        {"memberScope null", with(minimal, "memberScope", QJsonValue::Null), "valueNotFound at memberScope"},
        {"modules missing", without(minimal, "modules"), "keyNotFound at modules"},
        {"modules not a list", with(minimal, "modules", "tasks"), "typeMismatch at modules"},
        {"keyEpoch fractional", with(minimal, "keyEpoch", 1.5), "dataCorrupted at keyEpoch"},
        {"name a number", with(minimal, "name", 3), "typeMismatch at name"},
        {"owner without id", with(minimal, "owner", objectOf(R"({"kind":"user"})")), "keyNotFound at owner.id"},
        {"map without row", with(minimal, "map", objectOf(R"({"column":1})")), "keyNotFound at map.row"},
        {"banner without id", with(minimal, "look", objectOf(R"({"banner":{"width":1}})")),
         "keyNotFound at look.banner.id"},
        {"piece without turn", with(minimal, "room", objectOf(R"({"pieces":[{"id":"p","kind":"bed","x":0,"y":0}]})")),
         "keyNotFound at room.pieces.Index 0.turn"},
        {"piece turn fractional",
         with(minimal, "room", objectOf(R"({"pieces":[{"id":"p","kind":"bed","x":0,"y":0,"turn":0.5}]})")),
         "dataCorrupted at room.pieces.Index 0.turn"},
        {"piece x as text",
         with(minimal, "room", objectOf(R"({"pieces":[{"id":"p","kind":"bed","x":"0","y":0,"turn":0}]})")),
         "typeMismatch at room.pieces.Index 0.x"},
        {"decor item without spot", with(minimal, "island", objectOf(R"({"decor":[{"id":"x"}]})")),
         "keyNotFound at island.decor.Index 0.spot"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf<Space>(c.json), c.failure) << c.name;
}

TEST(SpaceJson, AppearanceReplacedInPlaceIsWrittenWithTheRestAsDecoded)
{
    const QJsonObject golden = objectOf(goldenSpace);
    Space space = Space::fromJson(golden);
    // Designated initialisation leaves the members other than theme at their defaults, so the
    // house, seed and decor of the old island vanish and the written island holds just the theme.
    space.island = IslandLook{.theme = QStringLiteral("winter")};
    QJsonObject expected = golden;
    expected.insert(QStringLiteral("island"), objectOf(R"({"theme":"winter"})"));
    EXPECT_EQ(text(space.toJson()), text(expected));
}

TEST(SpaceEquality, AbsentDiffersFromZeroOrEmpty)
{
    const Space space = Space::fromJson(objectOf(goldenSpace));
    Space unturned = space;
    // The stored turn is 0 and after the reset it is absent. The two must not compare equal, or a
    // change between them would go unnoticed.
    unturned.map->turn.reset();
    EXPECT_NE(unturned, space);
    EXPECT_NE(qHash(*unturned.map), qHash(*space.map));
    EXPECT_EQ(qHash(SpaceMapSpot{1, 2, 3}), qHash(SpaceMapSpot{1, 2, 3}));

    // An absent list and an empty list are different values and read back as such.
    const IslandLook noDecor{.theme = QStringLiteral("t")};
    const IslandLook emptyDecor{.theme = QStringLiteral("t"), .decor = QList<IslandDecorItem>()};
    EXPECT_NE(noDecor, emptyDecor);
    EXPECT_NE(qHash(noDecor), qHash(emptyDecor));
    EXPECT_EQ(IslandLook::fromJson(emptyDecor.toJson()), emptyDecor);
    // The empty list is written as [] and so survives the round trip; without the key it would
    // read back as absent.
    EXPECT_EQ(text(emptyDecor.toJson()), R"({"decor":[],"theme":"t"})");
    const SpaceRoom noPieces;
    const SpaceRoom emptyPieces{.pieces = QList<SpaceRoom::Piece>()};
    EXPECT_NE(noPieces, emptyPieces);
    EXPECT_EQ(text(emptyPieces.toJson()), R"({"pieces":[]})");

    const IslandDecorItem a{"d1", "bench"};
    const IslandDecorItem b{"d2", "tree"};
    // The order of the decor is part of equality. The inner parentheses keep the macro from
    // splitting its arguments at the commas within the braces.
    EXPECT_NE((IslandLook{.decor = QList{a, b}}), (IslandLook{.decor = QList{b, a}}));
}

TEST(LookRecords, SlotsOwnersAndEmptyObjects)
{
    EXPECT_EQ(Look::fromJson(QJsonObject()), Look());
    EXPECT_EQ(text(Look().toJson()), "{}");
    EXPECT_EQ(IslandLook::fromJson(QJsonObject()), IslandLook());

    const Look bannerOnly{.banner = LookImage{"b", 10, 20}};
    EXPECT_EQ(bannerOnly.image(LookSlot::banner), bannerOnly.banner);
    // A slot without an image gives nullopt; it does not fall back to the banner.
    EXPECT_EQ(bannerOnly.image(LookSlot::thumb), std::nullopt);

    EXPECT_EQ(allCases<LookSlot>(), (QList<LookSlot>{LookSlot::banner, LookSlot::thumb}));
    EXPECT_EQ(fromRaw<LookSlot>("thumb"), LookSlot::thumb);
    EXPECT_EQ(fromRaw<LookSlot>("Thumb"), std::nullopt);
    EXPECT_EQ(toRaw(LookSlot::banner), "banner");

    const LookOwner space = LookOwner::space("x1");
    const LookOwner circle = LookOwner::circle("x1");
    EXPECT_NE(space, circle);
    // Three owners go in and two remain: the space x1 appears twice and collapses into one, while
    // the circle with the same id stays apart. This needs qHash to agree with equality.
    EXPECT_EQ(QSet<LookOwner>({space, circle, LookOwner::space("x1")}).size(), 2);
    EXPECT_EQ(space.path(), "api/v1/spaces/x1");
    EXPECT_EQ(circle.path(), "api/v1/circles/x1");
}

TEST(LookRecords, WorldShopItemKindIsAClosedSet)
{
    const WorldShopItem item = WorldShopItem::fromJson(objectOf(R"({"kind":"zone","id":"pond"})"));
    EXPECT_EQ(item.kind, Components::Schemas::WorldCatalogKind::zone);
    EXPECT_EQ(text(item.toJson()), R"({"id":"pond","kind":"zone"})");
    // Zone is a string, so the type is right but the word is not in the set: the reason is
    // dataCorrupted, not typeMismatch.
    EXPECT_EQ(failureOf<WorldShopItem>(objectOf(R"({"kind":"Zone","id":"pond"})")), "dataCorrupted at kind");
    // A kind added to the set changes this count, so the number must be updated with it.
    EXPECT_EQ(Components::Schemas::allCases<Components::Schemas::WorldCatalogKind>().size(), 5);
}
