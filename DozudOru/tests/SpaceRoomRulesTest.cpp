/*
 * Checks the room's rules by passing plain values in and comparing what comes back, with no widget
 * or store behind them. Small builders make the items and rooms, and several tests walk a table of
 * cases. The dwellers test instead grows one input step by step, so its order matters, and it sets
 * the language first because it compares English names. The last test holds RoomKit's default
 * furniture to RoomKit's own placing rules.
 */
#include "DozudOru/world/room/RoomRules.h"

#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/figures/Pet.h"
#include "ZazorKit/scene/WorldMap.h"
#include "l10n/engine/L10n.h"

#include <gtest/gtest.h>

namespace space_room_rules_test {

Item item(const QString& id, ItemStatus status = ItemStatus::open, std::optional<ItemSpot> spot = {})
{
    Item made;
    made.id = id;
    made.title = id;
    made.status = status;
    made.spot = spot;
    return made;
}

QList<Item> openItems(int count)
{
    QList<Item> items;
    for (int i = 0; i < count; ++i)
        items.append(item(QStringLiteral("i%1").arg(i)));
    return items;
}

// Boxes over every cell: no free item spot is left.
RoomKit::Room fullRoom()
{
    RoomKit::Room room;
    // One box for each whole cell from (0, 0) to (8, 8), 81 in all.
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            room.pieces.append({QStringLiteral("b%1-%2").arg(x).arg(y), RoomKit::PieceKind::box, double(x), double(y), 0});
    return room;
}

void expectNear(QPointF actual, QPointF expected, const std::string& what)
{
    // Spots come out of floating point steps, so they are compared within 1e-9 rather than
    // exactly.
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

TEST(SpaceRoomRules, ItemsStandOnHeldDroppedStoredOrFreeSpots)
{
    const RoomKit::Room empty;
    // Item i takes free spot i; past the 25th they share the last one.
    const QList<Item> many = openItems(27);
    // Free spots start at 1.4 and step by 1.35, five to a row: index 1 is 2.75 across, index 5
    // opens the second row, and index 24 is at 1.4 + 4 * 1.35 = 6.8 both ways. Indexes 25 and 26
    // get that same point.
    const QHash<QString, QPointF> spots = RoomRules::itemSpots(many, empty, std::nullopt, {});
    expectNear(spots.value("i0"), {1.4, 1.4}, "first");
    expectNear(spots.value("i1"), {2.75, 1.4}, "second");
    expectNear(spots.value("i5"), {1.4, 2.75}, "next row");
    expectNear(spots.value("i25"), {6.8, 6.8}, "26th");
    expectNear(spots.value("i26"), {6.8, 6.8}, "27th");

    // A stored spot still counts its place: the second item takes spot 1.
    QList<Item> two{item("a", ItemStatus::open, ItemSpot{3, 3}), item("b")};
    QHash<QString, QPointF> pair = RoomRules::itemSpots(two, empty, std::nullopt, {});
    expectNear(pair.value("a"), {3, 3}, "stored");
    expectNear(pair.value("b"), {2.75, 1.4}, "after stored");
    // Held wins over dropped, dropped over stored.
    pair = RoomRules::itemSpots(two, empty, RoomRules::Held{"a", {5, 6}}, {{"a", {7, 7}}, {"b", {8, 8}}});
    // "a" has a held, a dropped and a stored point at once; "b" has no stored one, so its drop
    // replaces free spot 1.
    expectNear(pair.value("a"), {5, 6}, "held");
    expectNear(pair.value("b"), {8, 8}, "dropped");

    // Without a free spot the fallback grid and pile take over.
    const QHash<QString, QPointF> full = RoomRules::itemSpots(openItems(24), fullRoom(), std::nullopt, {});
    // The fallback grid also has five to a row, with rows 1.55 apart: index 5 is at y 2.6 + 1.55 =
    // 4.15. Index 20 starts the pile at (7.4, 7.4), where y falls by 0.1 an item, so index 23 is
    // at 7.1.
    expectNear(full.value("i0"), {1.6, 2.6}, "fallback 0");
    expectNear(full.value("i5"), {1.6, 4.15}, "fallback 5");
    expectNear(full.value("i20"), {7.4, 7.4}, "fallback 20");
    expectNear(full.value("i23"), {7.4, 7.1}, "fallback 23");

    // Done items stay out; archived ones stand in the room.
    const QList<Item> shown =
        RoomRules::roomItems({item("o"), item("d", ItemStatus::done), item("a", ItemStatus::archived)});
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].id, "o");
    EXPECT_EQ(shown[1].id, "a");
}

TEST(SpaceRoomRules, RoomPointInvertsTheViewPointInEveryTurn)
{
    const QPointF cells[] = {{4.5, 4.5}, {0.5, 8.5}, {2.25, 6.75}, {8.5, 0.5}};
    // -1 and 5 make the inverse hold for turn counts below zero and past 3 as well.
    for (qint64 turn : {0, 1, 2, 3, -1, 5}) {
        for (double scale : {1.0, 2.5}) {
            for (const QPointF& cell : cells) {
                const QPointF view = RoomRules::viewPoint(cell, turn, scale);
                expectNear(RoomRules::roomPoint(view, turn, scale), cell, "turn " + std::to_string(turn));
            }
        }
    }
    // The room's centre lies at the middle of the picture's width.
    expectNear(RoomRules::viewPoint({4.5, 4.5}, 0, 1), {136, 126 + 72}, "centre");
    // Points past the floor are held to its border.
    expectNear(RoomRules::clampCell({-3, 12}), {0.5, 8.5}, "clamped");
    // The border is half a cell in from the floor's edge, so a point between 0.5 and 8.5 both ways
    // comes back unchanged.
    expectNear(RoomRules::clampCell({4, 4}), {4, 4}, "inside");
    expectNear(RoomRules::rounded({4.125, 2.5}), {4.13, 2.5}, "hundredths");
    // -1.005 has no exact binary form and is stored a hair nearer zero, so it rounds to -1.00 and
    // not -1.01. 4.125 is exact, a true tie, and goes up.
    expectNear(RoomRules::rounded({-1.005, 0}), {-1.0, 0}, "negative");
}

TEST(SpaceRoomRules, WhoMayFurnish)
{
    FamilyCircle circle;
    circle.id = "c1";
    const auto member = [](QString id, CircleRole role) {
        FamilyCircleMember m;
        m.userId = std::move(id);
        m.role = role;
        m.status = "active";
        return m;
    };
    circle.members = {member("own", CircleRole::owner), member("adm", CircleRole::admin),
                      member("mem", CircleRole::member), member("kid", CircleRole::child),
                      member("see", CircleRole::viewer)};
    auto user = [](QString id) {
        AuthUser u;
        u.id = std::move(id);
        return std::optional<AuthUser>(u);
    };
    Space personal;
    personal.owner = {"user", "u1"};
    Space shared;
    shared.owner = {"circle", "c1"};
    // A personal space needs neither user nor circle. For a shared one the user's id is looked up
    // among the members, and only owner and admin pass. Without the circle even "own" is refused,
    // since the role is not known yet.
    const struct {
        const char* name;
        Space space;
        std::optional<AuthUser> user;
        std::optional<FamilyCircle> circle;
        bool may;
    } cases[] = {
        {"personal, nobody", personal, std::nullopt, std::nullopt, true},
        {"circle not loaded", shared, user("own"), std::nullopt, false},
        {"no user", shared, std::nullopt, circle, false},
        {"owner", shared, user("own"), circle, true},
        {"admin", shared, user("adm"), circle, true},
        {"member", shared, user("mem"), circle, false},
        {"child", shared, user("kid"), circle, false},
        {"viewer", shared, user("see"), circle, false},
        {"stranger", shared, user("x"), circle, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoomRules::canManage(c.space, c.user, c.circle), c.may) << c.name;
}

TEST(SpaceRoomRules, RoomScaleAndTop)
{
    // Scale is the view's width over 272, so 544 gives 2. Top is 0 on the items screen whatever
    // the inset and roomTop, and roomTop itself in the world. Editing no longer uses roomTop as it
    // stands: 220 goes in and 156 comes out. An editor of 400 in a view 200 high leaves less than
    // nothing, and top stops at 0.
    const struct {
        const char* name;
        QSizeF size;
        bool inWorld;
        double inset;
        double roomTop;
        bool editing;
        double editor;
        RoomRules::Placement expected;
    } cases[] = {
        {"items screen", {544, 300}, false, 40, 90, false, 220, {2, 0}},
        {"world", {544, 300}, true, 40, 90, false, 220, {2, 90}},
        {"editing in the world", {544, 1000}, true, 40, 220, true, 220, {2, 156}},
        {"editor taller than the view", {544, 200}, false, 0, 0, true, 400, {0, 0}},
        {"editing in the items screen", {272, 600}, false, 0, 0, true, 200, {1, 57}},
    };
    for (const auto& c : cases) {
        const RoomRules::Placement got =
            RoomRules::placement(c.size, c.inWorld, c.inset, c.roomTop, c.editing, c.editor);
        EXPECT_NEAR(got.scale, c.expected.scale, 1e-9) << c.name;
        EXPECT_NEAR(got.top, c.expected.top, 1e-9) << c.name;
    }
}

TEST(SpaceRoomRules, DwellersOfTheRoom)
{
    L10n::configure(QStringLiteral("en"), {});
    RoomRules::People in;
    // Nobody signed in: one dweller "me", named "Only me".
    QList<RoomDweller> list = RoomRules::dwellers(in);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].id, "me");
    EXPECT_EQ(list[0].name, "Only me");
    EXPECT_EQ(list[0].avatar, Avatar::standard());
    EXPECT_TRUE(list[0].isSelf);
    EXPECT_FALSE(list[0].mood || list[0].mode);

    AuthUser me;
    me.id = "u1";
    me.name = QStringLiteral("Ann");
    in.user = me;
    MemberPresence self;
    self.userId = "u1";
    MemberPresence bob;
    bob.userId = "u2";
    bob.name = QStringLiteral("Bob");
    bob.mode = PresenceMode::work;
    bob.mood = Mood::good;
    MemberPresence stranger;
    stranger.userId = "u9";
    in.people = {self, bob, stranger};
    // Only u2 has a live position, which is why Bob is not away below while u9 is.
    in.livePositions = {{"u2", {3, 3}}};
    in.memberScope = "inherit";

    // Before the circle loads the presences are the members.
    list = RoomRules::dwellers(in);
    EXPECT_EQ(RoomRules::ids(list), QStringList({"u1", "u2", "u9"}));
    EXPECT_FALSE(list[1].away);
    EXPECT_TRUE(list[2].away);

    FamilyCircle circle;
    auto member = [](QString id, std::optional<QString> name, std::optional<QString> alias, QString status) {
        FamilyCircleMember m;
        m.userId = std::move(id);
        m.name = std::move(name);
        m.alias = std::move(alias);
        m.status = std::move(status);
        return m;
    };
    // u2's alias replaces the presence's name "Bob", u3 has neither name nor presence, and u4 is
    // only invited and gets no figure. u9 is present but no member, so it drops out.
    circle.members = {member("u1", {}, {}, "active"), member("u2", {}, QStringLiteral("Bobby"), "active"),
                      member("u3", {}, {}, "active"), member("u4", QStringLiteral("Gone"), {}, "invited")};
    in.circle = circle;
    Person cat;
    cat.id = "p1";
    cat.kind = PersonKind::pet;
    cat.name = "Tom";
    Person linked;
    // p2 is linked to u2, who already stands in the room as a member, so it adds no second figure.
    linked.id = "p2";
    linked.linkedUserId = QStringLiteral("u2");
    Person child;
    child.id = "p3";
    child.kind = PersonKind::child;
    in.persons = {cat, linked, child};

    list = RoomRules::dwellers(in);
    EXPECT_EQ(RoomRules::ids(list), QStringList({"u1", "u2", "u3", "p1", "p3"}));
    EXPECT_EQ(list[1].name, "Bobby");
    EXPECT_EQ(list[1].mode, PresenceMode::work);
    EXPECT_EQ(list[2].name, QString());
    EXPECT_FALSE(list[2].mode || list[2].mood);
    EXPECT_TRUE(list[3].isPet);
    EXPECT_EQ(list[3].pet, Pet::standard());
    // The pet has no live position either, yet unlike u9 it is not marked away.
    EXPECT_FALSE(list[3].away);
    EXPECT_EQ(list[4].avatar, Avatar::standard());

    // Another scope reads the presences whatever the circle holds.
    in.memberScope = "custom";
    EXPECT_EQ(RoomRules::ids(RoomRules::dwellers(in)), QStringList({"u1", "u2", "u9", "p1", "p3"}));
    // The key joins the ids in order and adds both flags, so a change in any of them gives a
    // different text.
    EXPECT_EQ(RoomRules::strollingKey(RoomRules::dwellers(in), false, true), "u1,u2,u9,p1,p3|false|true");
}

TEST(SpaceRoomRules, BadgesAndComposerText)
{
    // The mode's badge comes before the mood's, and a value of none gives no badge, just as a
    // missing one does.
    const struct {
        std::optional<PresenceMode> mode;
        std::optional<Mood> mood;
        QStringList badges;
    } cases[] = {
        {PresenceMode::work, Mood::good, {"💻", "😊"}},
        {PresenceMode::none, Mood::none, {}},
        {std::nullopt, Mood::dnd, {"🌙"}},
        {PresenceMode::rest, std::nullopt, {"☕"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoomRules::badges(c.mode, c.mood), c.badges);
    EXPECT_EQ(RoomRules::submitted("  buy milk  "), "buy milk");
    EXPECT_EQ(RoomRules::submitted("\n\n"), QString());
    // Only the leading white space goes here, while submitted trims both ends and turns blank text
    // into an empty string.
    EXPECT_EQ(RoomRules::spaceTrimmed("\t call mum \n"), "call mum \n");
}

} // namespace space_room_rules_test

namespace space_room_rules_test {

// Default furniture that would not fit its place is never part of a room.
TEST(SpaceRoomRules, DefaultFurnitureFitsAndNeverOverlaps)
{
    using WorldMap::PlotKind;
    for (PlotKind plot : {PlotKind::home, PlotKind::dacha, PlotKind::trip, PlotKind::project, PlotKind::personal,
                          PlotKind::other}) {
        const RoomKit::Room room = RoomKit::defaultRoom(plot);
        // An empty room would pass the loop below without a single check.
        EXPECT_FALSE(room.pieces.isEmpty()) << int(plot);
        for (const RoomKit::Piece& piece : room.pieces) {
            EXPECT_TRUE(RoomKit::fits(piece)) << int(plot) << piece.id.toStdString();
            // The list already holds the piece being checked, so this relies on canPlace not
            // counting a piece as its own obstacle.
            EXPECT_TRUE(RoomKit::canPlace(room.pieces, piece)) << int(plot) << piece.id.toStdString();
        }
    }
}

} // namespace space_room_rules_test
