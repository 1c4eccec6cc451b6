/*
 * Checks how WorldScene turns an item into what a scene shows (object, decay stage, urgency) and
 * how RoomScene lays out a room. The item helpers use one fixed instant, sceneNow, both as the
 * default change time and as the current time handed to the code under test, so a case differs
 * from a fresh, undated task only in what it sets. The first three tests walk tables and trace the
 * row that failed; the last checks literal slot positions and rules that hold across looks.
 */
#include "ZazorKit/scene/RoomScene.h"
#include "ZazorKit/scene/WorldScene.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tests/ItemTestSupport.h"

#include <gtest/gtest.h>

namespace world_scene_test {

const QDateTime sceneNow = QDateTime(QDate(2025, 3, 10), QTime(15, 0), Qt::UTC);

Item titled(const char* title, ItemType type = ItemType::task)
{
    Item item = item_test::task("i");
    item.title = QString::fromUtf8(title);
    item.type = type;
    // Equal to the tests' current time, so an item has age zero until a case moves this back.
    item.updatedAt = sceneNow;
    return item;
}

Item withScene(Item item, std::optional<QString> object, std::optional<Decay> decay = std::nullopt)
{
    // Replaces the whole scene: with neither argument given, the item still has a scene, but one
    // with both choices empty.
    item.scene = ItemScene{std::move(object), decay};
    return item;
}

}  // namespace world_scene_test

using namespace world_scene_test;

TEST(WorldScene, AnItemBecomesTheObjectItNamesOrItsTitleSuggests)
{
    using O = SceneObject;
    struct Case {
        Item item;
        std::optional<O> meaningful;
        O shown;
    };
    // "vase" is not accepted as an object, so the title decides and gives trash, while "plant"
    // beats the same title. Where nothing meaningful is found, the shown object follows the type:
    // box for a task, bag for shopping, gift for a wish, note for a note.
    const Case cases[] = {
        {withScene(titled("вынести МУСОР"), "plant"), O::plant, O::plant},
        {withScene(titled("вынести МУСОР"), "vase"), O::trash, O::trash},
        {titled("Fix the tap"), O::tool, O::tool},
        {titled("call about the fix"), std::nullopt, O::box},
        {titled("Приём у врача"), O::event, O::event},
        {titled("прием у врача"), O::event, O::event},
        {titled("купить таблетки"), O::pill, O::pill},
        {titled("Milk", ItemType::shopping), std::nullopt, O::bag},
        {titled("Bike", ItemType::wish), std::nullopt, O::gift},
        {titled("Ideas", ItemType::note), std::nullopt, O::note},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.title.toStdString());
        EXPECT_EQ(WorldScene::meaningfulObject(c.item), c.meaningful);
        EXPECT_EQ(WorldScene::object(c.item), c.shown);
    }
}

TEST(WorldScene, OpenItemsDecayByTheirObjectsClock)
{
    // A negative age puts the change in the future: -60 is one hour after sceneNow.
    const auto changed = [](Item item, qint64 minutesAgo) {
        item.updatedAt = sceneNow.addSecs(-minutesAgo * 60);
        return item;
    };
    struct Case {
        const char* name;
        Item item;
        DecayStage stage;
    };
    // 100000 minutes is about 69 days, far beyond the 14 days at which an open box is stale, so
    // the done status alone explains the fresh result.
    Item done = changed(titled("box"), 100000);
    done.status = ItemStatus::done;
    // The box limits are inclusive: 4320 minutes is exactly three days and already starting, 20160
    // is exactly fourteen and already stale. The dust note is stale at age zero, so that choice
    // needs no waiting.
    const Case cases[] = {
        {"a box two days old", changed(titled("box"), 2 * 1440), DecayStage::fresh},
        {"a box three days old", changed(titled("box"), 4320), DecayStage::starting},
        {"a box fourteen days old", changed(titled("box"), 20160), DecayStage::stale},
        {"a gift never decays", changed(titled("gift", ItemType::wish), 100000), DecayStage::fresh},
        {"a note asking for dust", withScene(titled("n", ItemType::note), std::nullopt, Decay::dust), DecayStage::stale},
        {"changed in the future", changed(titled("box"), -60), DecayStage::fresh},
        {"done", done, DecayStage::fresh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WorldScene::stage(c.item, sceneNow), c.stage);
    }
}

TEST(WorldScene, UrgencyFollowsTheDueDateOnTheUsersCalendar)
{
    const Calendar almaty(QTimeZone("Asia/Almaty"));  // 20:00 there at `sceneNow`
    const auto due = [](QDateTime at) {
        Item item = titled("task");
        item.dueAt = at;
        return item;
    };
    // Due at the same moment as the overdue row, so the rule for missed dates alone turns overdue
    // into soon.
    Item skipping = due(sceneNow.addSecs(-3600));
    // The optional must hold a Recurrence before its missed rule can be set through the arrow.
    skipping.recurrence = Recurrence{};
    skipping.recurrence->missed = Recurrence::missedSkip;
    Item done = due(sceneNow.addSecs(-3600));
    done.status = ItemStatus::done;
    // 23:59 in Almaty is 18:59 UTC on 11 March, about 28 hours after sceneNow, yet still soon: the
    // local calendar day decides, not a span of 24 hours. The next instant is one minute later and
    // already falls to later.
    const QDateTime tomorrowLate(QDate(2025, 3, 11), QTime(23, 59), QTimeZone("Asia/Almaty"));
    const QDateTime dayAfter(QDate(2025, 3, 12), QTime(0, 0), QTimeZone("Asia/Almaty"));
    struct Case {
        const char* name;
        Item item;
        SceneUrgency urgency;
    };
    const Case cases[] = {
        {"no due date", titled("task"), SceneUrgency::later},
        {"an hour late", due(sceneNow.addSecs(-3600)), SceneUrgency::overdue},
        {"an hour late, misses skipped", skipping, SceneUrgency::soon},
        {"done", done, SceneUrgency::later},
        {"tomorrow at 23:59", due(tomorrowLate), SceneUrgency::soon},
        {"the day after tomorrow at 00:00", due(dayAfter), SceneUrgency::later},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WorldScene::urgency(c.item, sceneNow, almaty), c.urgency);
    }
    EXPECT_EQ(WorldScene::appearance(due(tomorrowLate), sceneNow, almaty),
              (SceneAppearance{SceneObject::box, DecayStage::fresh, SceneUrgency::soon}));
}

TEST(RoomScene, PresetsAndSlots)
{
    using RoomScene::Slot;
    // Slots 0 to 5 fit x = 24 + 56 * index, so 5 gives 304; slots 6 to 11 fit x = 40 + 52 * (index
    // - 6), so 11 gives 300. Past the last slot the result is all zeros, but -1 continues the
    // first row to the left: 24 - 56 = -32.
    EXPECT_EQ(RoomScene::itemSlot(0), (Slot{24, 240, 1}));
    EXPECT_EQ(RoomScene::itemSlot(5), (Slot{304, 240, 1}));
    EXPECT_EQ(RoomScene::itemSlot(6), (Slot{40, 206, 0.86}));
    EXPECT_EQ(RoomScene::itemSlot(11), (Slot{300, 206, 0.86}));
    EXPECT_EQ(RoomScene::itemSlot(12), (Slot{0, 0, 0}));
    EXPECT_EQ(RoomScene::itemSlot(-1), (Slot{-32, 240, 1}));
    EXPECT_EQ(RoomScene::personSlot(6), (Slot{-36, 236, 1}));

    EXPECT_EQ(RoomScene::kit("Home"), RoomScene::kit("anything"));
    EXPECT_EQ(RoomScene::tone("project"), QStringLiteral("garage"));
    for (const QString look : {"home", "dacha", "trip", "project", "other"}) {
        const QList<RoomScene::Piece> pieces = RoomScene::kit(look);
        const bool outdoor = RoomScene::backdrop(look) == RoomScene::Backdrop::outdoor;
        // Of these looks only "dacha" is outdoor, and a window belongs to a kit exactly when the
        // backdrop is not outdoor.
        EXPECT_EQ(outdoor, look == QLatin1String("dacha"));
        EXPECT_EQ(pieces.contains(RoomScene::Piece::window), !outdoor);
        for (RoomScene::Piece piece : pieces)
            EXPECT_FALSE(RoomScene::frame(piece).isEmpty());
    }
    EXPECT_EQ(RoomScene::frame(RoomScene::Piece::sofa), RoomScene::sofa);
}
