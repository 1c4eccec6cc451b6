/*
 * Exercises the inside of a house at three levels: sizing and task marks as pure rules, the models
 * behind tapping and furnishing, and the screen built on them. A tap or a room tag changes the
 * model's selection, which decides where a new task goes and which picture key the frame shows.
 * Furnishing sends the room to a loopback server, and the space that comes back reaches the test
 * through a callback. Saving and presenting the sheet finish later, so those tests wait for the
 * state to change before they read results.
 */
#include "DozudOru/tests/energy/LoopbackAppData.h"
#include "DozudOru/world/interior/FurnishCell.h"
#include "DozudOru/world/interior/FurnishSheet.h"
#include "DozudOru/world/interior/HouseInsideModel.h"
#include "DozudOru/world/interior/HouseInsideView.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "DozudOru/world/interior/InteriorFrameView.h"
#include "DozudOru/world/interior/ScenePill.h"
#include "design-system/ui/SheetHost.h"
#include "ZazorKit/world/IslandResolve.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QDialog>
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "l10n/generated/Islands.h"
#include "store/LocalStore.h"
#include "testing/WaitFor.h"

#include <QtCore/QJsonArray>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <QtWidgets/QScrollArea>

#include <gtest/gtest.h>

namespace house_inside_test {

using loopback_app_data::LoopbackAppDataTest;

// The piece list is set even when it is empty. A house with an empty list still shows default
// furniture, which the tap tests rely on.
Space island(QList<SpaceRoom::Piece> pieces = {})
{
    Space space;
    space.id = QStringLiteral("s1");
    space.name = QStringLiteral("Home");
    space.kind = QStringLiteral("home");
    space.owner = {QStringLiteral("user"), QStringLiteral("acc1")};
    SpaceRoom room;
    room.floor = QStringLiteral("oak");
    room.pieces = pieces;
    space.room = room;
    return space;
}

// EXPECT is used because the fatal ASSERT form works only in functions that return void.
const WorldAtlas& atlas()
{
    const WorldAtlas* bundled = WorldAtlas::bundled();
    EXPECT_NE(bundled, nullptr);
    return *bundled;
}

TEST(HouseInsideRules, SceneSizeFollowsTheWindow)
{
    const WorldAtlas& shared = atlas();
    // Height per unit of width. The scene keeps this proportion, so the expected widths in the
    // narrow rows are found by dividing a height by it.
    const double ratio = double(shared.interiors.size.h) / double(shared.interiors.size.w);
    struct Case {
        double width, height;
        bool wide;
        double sceneWidth;
    };
    // The layout turns wide between 849 and 850. The wide rows fit 56 percent of the window up to
    // 680: 850 gives 476, 1000 gives 560, and 1400 would give 784 but stops at 680. Narrow scenes
    // are 180 high in the 300 window and up to 360 in the 800 one, never wider than the window, as
    // the 200 row shows.
    const Case cases[] = {
        {849, 300, false, 180 / ratio}, {849, 800, false, std::min(360 / ratio, 849.0)},
        {850, 600, true, 476},          {1000, 600, true, 560},
        {1400, 600, true, 680},         {200, 800, false, 200},
    };
    for (const Case& c : cases) {
        const HouseInsideModel::SceneSize size = HouseInsideModel::sceneSize(c.width, c.height, &shared);
        EXPECT_EQ(size.wide, c.wide) << c.width;
        EXPECT_NEAR(size.width, c.sceneWidth, 1e-9) << c.width << "x" << c.height;
        EXPECT_NEAR(size.height, size.width * ratio, 1e-9);
        EXPECT_NEAR(size.scale, size.width / double(shared.interiors.size.w), 1e-9);
    }
    // Without an atlas there is no proportion to follow, and the scene is square.
    EXPECT_EQ(HouseInsideModel::sceneSize(500, 400, nullptr).height, HouseInsideModel::sceneSize(500, 400, nullptr).width);
}

TEST(HouseInsideRules, MarksCountEveryTaskAndHeatOnOverdueOnes)
{
    // A fixed moment keeps the due dates on their intended sides of "now" whenever the test runs.
    const QDateTime now(QDate(2026, 7, 1), QTime(12, 0), Qt::UTC);
    Item late;
    late.dueAt = now.addSecs(-60);
    Item later;
    later.dueAt = now.addDays(1);
    Item undated;
    EXPECT_EQ(HouseInsideModel::mark({}, now), (PixelScene::Mark{0, false}));
    // An undated task and one due tomorrow count towards the number but do not heat the mark. One
    // task a minute late is enough to heat it.
    EXPECT_EQ(HouseInsideModel::mark({undated, later}, now), (PixelScene::Mark{2, false}));
    EXPECT_EQ(HouseInsideModel::mark({undated, late, later}, now), (PixelScene::Mark{3, true}));
}

// Models are built over the fixture's data, so a task added through a model can be read back from
// data->store().
class HouseInsideTest : public LoopbackAppDataTest {
protected:
    std::unique_ptr<HouseInsideModel> house(const Space& space, QList<Item> items = {})
    {
        return std::make_unique<HouseInsideModel>(*data, space, items, true, &atlas());
    }
    // A placed piece and a point inside it, in scene pixels.
    static QPoint inside(const PlacedPiece& piece) { return {int(piece.x + piece.w / 2), int(piece.y + piece.h / 2)}; }
};

TEST_F(HouseInsideTest, TapsChooseAPieceThenItsRoomAndAddTasksThere)
{
    auto model = house(island());
    const QList<PlacedPiece> placed = model->placedPieces();
    ASSERT_FALSE(placed.isEmpty()) << "the house stands furnished by default";
    // The expectations below hold only if a tap at this piece's centre picks it and not another
    // piece overlapping that point.
    const PlacedPiece piece = placed.last();

    model->tap(inside(piece).x(), inside(piece).y());
    EXPECT_EQ(model->pieceId(), std::optional<QString>(piece.id));
    EXPECT_EQ(model->room(), std::optional<QString>(piece.room));
    // The title is built from the piece's kind through a string key, so a kind needs its own
    // "room.piece." text.
    EXPECT_EQ(model->addTitle(), L10n::Islands::Inside::addTo(L10n::string("room.piece." + piece.kind)));
    EXPECT_EQ(model->emptyText(), L10n::Islands::Inside::pieceEmpty());

    // The spaces around the title must be gone from the stored task, and the draft must be empty
    // after adding so that a second press does not add the task again.
    model->setDraft(QStringLiteral("  Oil the hinge  "));
    model->addHere();
    EXPECT_EQ(model->draft(), QString());
    const QList<Item> stored = data->store().items(LocalStore::Filter::space(QStringLiteral("s1")));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().title, QStringLiteral("Oil the hinge"));
    // The task remembers the full path of house, room and piece, although the tap named only the
    // piece.
    EXPECT_EQ(stored.first().place, (ItemPlace{QStringLiteral("house"), piece.room, piece.id}));

    // The same piece again: its room stays chosen; outside everything, the whole house.
    model->tap(inside(piece).x(), inside(piece).y());
    EXPECT_FALSE(model->pieceId().has_value());
    EXPECT_EQ(model->room(), std::optional<QString>(piece.room));
    // Negative coordinates lie outside the picture, so no piece or room can claim this tap.
    model->tap(-50, -50);
    EXPECT_FALSE(model->room().has_value());
    EXPECT_EQ(model->caption(), L10n::Islands::Inside::hint());

    // A room tag twice returns to the whole house.
    const QString room = model->layoutRooms().first().id;
    model->tapRoomTag(room);
    EXPECT_EQ(model->room(), std::optional<QString>(room));
    model->tapRoomTag(room);
    EXPECT_FALSE(model->room().has_value());

    // A blank draft adds nothing.
    model->setDraft(QStringLiteral("   "));
    model->addHere();
    // The count is still one because of the task added earlier in this test.
    EXPECT_EQ(data->store().items(LocalStore::Filter::space(QStringLiteral("s1"))).size(), 1);
}

TEST_F(HouseInsideTest, TheKeyNamesWhatMustRedrawThePicture)
{
    auto model = house(island());
    const QDateTime now = clock.now();
    QString placed;
    for (const PlacedPiece& piece : model->placedPieces())
        placed += piece.id;
    // With nothing chosen, the place between the two dashes before the bar is empty, and with
    // nobody present nothing follows the last dash. Below, the chosen piece's id fills the first
    // gap and "u1:work" the second.
    EXPECT_EQ(model->key(now), QStringLiteral("s1-0-") + placed + QStringLiteral("--|0-"));
    MemberPresence present;
    present.userId = QStringLiteral("u1");
    present.mode = PresenceMode::work;
    model->setPeople({present});
    // Here a piece is selected with no room given, and its id alone has to change the key.
    model->select(std::nullopt, model->placedPieces().first().id);
    EXPECT_EQ(model->key(now), QStringLiteral("s1-0-") + placed + QLatin1Char('-') +
                                   model->placedPieces().first().id + QStringLiteral("-|0-u1:work"));
}

TEST_F(HouseInsideTest, TheScreenDrawsTheHouseAndOpensTheFurnishingSheet)
{
    HouseInsideView view(*data, island(), {}, true, {});
    view.resize(900, 700);
    view.show();
    EXPECT_FALSE(view.frame()->frame().isNull());
    const QString room = view.model().layoutRooms().first().id;
    ASSERT_NE(view.roomTag(room), nullptr);
    EXPECT_EQ(view.roomTag(room)->text(), L10n::string("islands.rooms." + room));
    view.roomTag(room)->click();
    EXPECT_EQ(view.model().room(), std::optional<QString>(room));
    // The frame must already hold the picture for the new selection: its key equals the one the
    // model computes after the click.
    EXPECT_EQ(view.frame()->key(), view.model().key(clock.now()));

    auto* furnish = view.findChild<QPushButton*>(QStringLiteral("houseInside.furnish"));
    ASSERT_NE(furnish, nullptr);
    furnish->click();
    EXPECT_TRUE(view.model().furnishing());
    ASSERT_TRUE(waitFor([&] { return view.furnishSheet()->isPresented(); }));
    // The sheet is searched for in the host's dialog, which is where its content lives once
    // presented.
    auto* sheet = view.furnishSheet()->dialog()->findChild<FurnishSheet*>();
    ASSERT_NE(sheet, nullptr);
    // The sheet opens on the room chosen on the screen, so the selection made before pressing the
    // button carries over.
    EXPECT_EQ(sheet->model().room(), std::optional<QString>(room));
    EXPECT_EQ(sheet->title()->text(), L10n::Islands::Furnish::titleRoom(L10n::string("islands.rooms." + room)));
    // Its room chips are one line without a scroll bar, as high as a chip.
    QWidget* chip = sheet->findChild<QWidget*>(QStringLiteral("furnish.room.all"));
    ASSERT_NE(chip, nullptr);
    // Climbs from the chip through its parents to the strip that holds it; a null at the top means
    // the chip is in no strip.
    QWidget* strip = chip;
    while (strip && !qobject_cast<HorizontalStrip*>(strip))
        strip = strip->parentWidget();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->height(), chip->height());
}

// Wide, the picture keeps a column of its own as wide as the picture and
// the panel scrolls beside it past a divider; narrow, both scroll together.
TEST_F(HouseInsideTest, AWideScreenGivesThePictureAndThePanelAColumnEach)
{
    HouseInsideView view(*data, island(), {}, true, {});
    auto* panel = view.findChild<QWidget*>(QStringLiteral("houseInside.panel"));
    auto* sceneColumn = view.findChild<QScrollArea*>(QStringLiteral("houseInside.sceneColumn"));
    auto* panelColumn = view.findChild<QScrollArea*>(QStringLiteral("houseInside.panelColumn"));
    auto* divider = view.findChild<QWidget*>(QStringLiteral("houseInside.divider"));
    ASSERT_TRUE(panel && sceneColumn && panelColumn && divider);
    view.resize(1400, 700);
    view.show();
    // Resizing and showing post layout work to the event loop. It has to run before widths and
    // parents are read, here and after the second resize.
    QCoreApplication::processEvents();
    // There is one panel widget and it moves between the columns, so its ancestor tells which
    // layout is in force.
    EXPECT_TRUE(panelColumn->widget()->isAncestorOf(panel));
    EXPECT_EQ(sceneColumn->width(), view.scene()->width());
    EXPECT_EQ(view.scene()->width(), 680);
    EXPECT_TRUE(divider->isVisible());
    // 800 is below the 850 needed for two columns, so the panel returns under the picture and the
    // scene column takes the full width.
    view.resize(800, 700);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sceneColumn->widget()->isAncestorOf(panel));
    EXPECT_FALSE(divider->isVisible());
    EXPECT_FALSE(panelColumn->isVisible());
    EXPECT_EQ(sceneColumn->width(), 800);
}

class FurnishTest : public LoopbackAppDataTest {
protected:
    // Filled by the callback given to the model, one entry for each save that succeeded; a failed
    // save leaves it empty.
    QList<Space> saved;

    std::unique_ptr<FurnishModel> furnish(QList<SpaceRoom::Piece> pieces = {}, std::optional<QString> room = {})
    {
        const Space space = island(pieces);
        const QString home = IslandResolve::resolve(space).house;
        // The callback holds a pointer to the fixture, so a model must not outlive the test that
        // made it. The pieces are passed apart from the space because the model keeps its own
        // list, which setPieces replaces later.
        return std::make_unique<FurnishModel>(*data, space, home, pieces,
                                              [this](const Space& space) { saved.append(space); }, room, &atlas());
    }
};

TEST_F(FurnishTest, PlacingSavesTheNewPieceAndAFullRoomSendsNothing)
{
    auto model = furnish();
    const QStringList kinds = model->offeredKinds();
    ASSERT_FALSE(kinds.isEmpty());
    QStringList sorted = kinds;
    std::sort(sorted.begin(), sorted.end());
    // The kinds are offered in sorted order, which keeps kinds.first() the same from run to run.
    EXPECT_EQ(kinds, sorted);
    model->setKind(kinds.first());
    ASSERT_TRUE(model->placeRoom().has_value());

    // The server echoes the room it was sent, so the saved space carries the very pieces the model
    // created, with their generated ids.
    routes.insert("PATCH /api/v1/spaces/s1", [](const LoopbackServer::Request& request) {
        Space answer = island();
        answer.room = SpaceRoom::fromJson(QJsonDocument::fromJson(request.body).object().value("room"));
        return LoopbackServer::Response::json(200, QJsonDocument(answer.toJson().toObject()).toJson());
    });
    model->place();
    // Saving is under way as soon as place() returns. That makes the wait below meaningful, and
    // lets the loop further down tell a refused placement from a started one.
    EXPECT_TRUE(model->isSaving());
    ASSERT_TRUE(waitFor([&] { return !model->isSaving(); }));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(model->message(), std::optional<QString>(L10n::Islands::Furnish::saved()));
    const QJsonObject room = body(requestsTo("PATCH /api/v1/spaces/s1").first())["room"].toObject();
    // The request carries the whole room. The floor must be in it, although only a piece was
    // added.
    EXPECT_EQ(room["floor"].toString(), QStringLiteral("oak"));
    const QJsonArray pieces = room["pieces"].toArray();
    ASSERT_EQ(pieces.size(), 1);
    // The id is made on the client: "p-" and eight lower-case hexadecimal digits.
    EXPECT_TRUE(QRegularExpression("^p-[0-9a-f]{8}$").match(pieces[0]["id"].toString()).hasMatch());
    EXPECT_EQ(pieces[0]["kind"].toString(), kinds.first());

    // Keep placing until the room is full: then the sheet says so and saves nothing.
    QList<SpaceRoom::Piece> stored = *saved.last().room->pieces;
    int guard = 0;
    while (guard++ < 40) {
        // Each round starts from the pieces of the last saved space, so the room fills by one
        // piece at a time.
        model->setPieces(stored);
        const int before = int(requestsTo("PATCH /api/v1/spaces/s1").size());
        model->place();
        // No save started means there was no space left. The unchanged request count proves that
        // nothing was sent.
        if (!model->isSaving()) {
            EXPECT_EQ(model->message(), std::optional<QString>(L10n::Islands::Furnish::full()));
            EXPECT_EQ(int(requestsTo("PATCH /api/v1/spaces/s1").size()), before);
            break;
        }
        ASSERT_TRUE(waitFor([&] { return !model->isSaving(); }));
        stored = *saved.last().room->pieces;
    }
    // In round n the guard equals n, so the room has to be full by round 39. If the loop runs out
    // without a break, the guard ends at 41 and the test fails.
    EXPECT_LT(guard, 40);
}

TEST_F(FurnishTest, TheConfigurationPricesOrSwitchesOffKindsAndAFailedSaveSaysSo)
{
    auto model = furnish();
    const QStringList kinds = model->offeredKinds();
    ASSERT_GE(kinds.size(), 2);
    Components::Schemas::WorldConfig config;
    config.disabled.append({Components::Schemas::WorldCatalogKind::piece, kinds[0]});
    config.catalog.append({Components::Schemas::WorldCatalogKind::piece, kinds[1], 30});
    // The second kind is also switched off as decor. It must still be offered as a piece, so
    // entries are matched by catalogue kind as well as by name.
    config.disabled.append({Components::Schemas::WorldCatalogKind::decor, kinds[1]});
    model->setConfig(config);
    EXPECT_FALSE(model->offeredKinds().contains(kinds[0]));
    EXPECT_EQ(model->offer(kinds[1]), (FurnishModel::Offer{FurnishModel::Offer::Kind::priced, 30}));
    model->setKind(kinds[1]);
    model->place();
    EXPECT_FALSE(model->isSaving()) << "a priced kind is not placed here";

    // Dropping the configuration removes the price, so the kind selected above can now be placed
    // and the request reaches the failing route.
    model->setConfig(std::nullopt);
    reply("PATCH /api/v1/spaces/s1", 500, R"({"error":{"code":"x","message":"x"}})");
    model->place();
    ASSERT_TRUE(waitFor([&] { return !model->isSaving(); }));
    EXPECT_EQ(model->message(), std::optional<QString>(L10n::Islands::Furnish::failed()));
    EXPECT_TRUE(saved.isEmpty());
    // A failed save leaves no trace: the callback is not called and the piece that was tried is
    // not kept in the model.
    EXPECT_TRUE(model->pieces().isEmpty());
}

TEST_F(FurnishTest, RemoveTakesTheLastStoredPieceOfTheKindInTheChosenRoom)
{
    auto probe = furnish();
    QString kind;
    QStringList rooms;
    // Which kinds fit which rooms depends on the atlas, so a kind that fits at least two rooms is
    // looked up, and the test is skipped if there is none.
    for (const QString& each : probe->offeredKinds()) {
        rooms = atlas().interiors.rooms(each, probe->house());
        if (rooms.size() >= 2) {
            kind = each;
            break;
        }
    }
    if (kind.isEmpty())
        GTEST_SKIP() << "no kind fits two rooms of this house";
    const QList<SpaceRoom::Piece> pieces{{"p-a", kind, 0, 0, 0, rooms[0]}, {"p-b", kind, 0, 0, 0, rooms[1]},
                                         {"p-c", kind, 0, 0, 0, rooms[0]}};
    auto all = furnish(pieces);
    all->setKind(kind);
    // With no room chosen, the last piece of the kind in the whole list is taken. p-a and p-c
    // share a room, and p-c wins because it is stored later.
    EXPECT_EQ(all->removable()->id, QStringLiteral("p-c"));
    auto second = furnish(pieces, rooms[1]);
    second->setKind(kind);
    // The chosen room narrows the search first. Without that, p-c would be taken here as well,
    // since it comes after p-b.
    EXPECT_EQ(second->removable()->id, QStringLiteral("p-b"));
}

}  // namespace house_inside_test
