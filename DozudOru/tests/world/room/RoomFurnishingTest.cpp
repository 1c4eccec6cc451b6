#include "DozudOru/app/AppRouter.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/world/room/RoomEditorPanel.h"
#include "DozudOru/world/room/RoomFurnishButton.h"
#include "DozudOru/world/room/RoomPieceHit.h"
#include "DozudOru/world/room/RoomBarButton.h"
#include "DozudOru/world/room/RoomComposer.h"
#include "DozudOru/world/room/RoomRules.h"
#include "DozudOru/world/room/SpaceRoomEditing.h"
#include "DozudOru/world/room/SpaceRoomScene.h"
#include "DozudOru/world/room/SpaceWorldModel.h"
#include "DozudOru/world/room/SpaceWorldView.h"
#include "ZazorWorld/painter/WorldPainter.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SpringValue.h"
#include "platform/network/plugin/QtHttpTransport.h"
#include "testing/InMemoryDesktopMotion.h"
#include "testing/LoopbackServer.h"
#include "testing/WaitFor.h"

#include <QtTest/QTest>
#include <QtWidgets/QGraphicsOpacityEffect>

#include <deque>

namespace room_furnishing_test {

using namespace app_data_fixture;
using K = RoomKit::PieceKind;

RoomKit::Piece piece(const char* id, K kind, double x, double y, qint64 turn = 0)
{
    return {QString::fromLatin1(id), kind, x, y, turn};
}

// A point of the room picture over a floor point at a height, at scale 1.
QPointF over(double x, double y, double z = 0)
{
    const QPointF p = WorldPainter(0, RoomRules::pivot).project(x, y, z);
    return p - RoomRules::roomRect.topLeft();
}

TEST(RoomPieceHit, StandingPiecesWinOverRugsAndTheNearerOneOverTheFarther)
{
    RoomKit::Room room;
    room.pieces = {piece("rug", K::rug, 2, 2), piece("chair", K::chair, 3, 3), piece("table", K::table, 5, 5),
                   piece("sofa", K::sofa, 0, 6)};
    struct Row {
        const char* name;
        QPointF at;
        std::optional<QString> hit;
    };
    const QList<Row> rows{
        {"the chair standing on the rug", over(3.5, 3.5, 0.5), QStringLiteral("chair")},
        {"the rug where nothing stands on it", over(2.3, 4.7), QStringLiteral("rug")},
        {"the table's top", over(6, 6, 1), QStringLiteral("table")},
        {"far beside every piece", over(8.5, 0.5), std::nullopt},
        {"outside the floor", QPointF(2, 2), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RoomPieceHit::pieceAt(room, 0, 1, row.at), row.hit);
    }
    // Where the boxes of the chair and of a table right in front of it
    // meet, the one lower on the screen (the table) is taken.
    room.pieces = {piece("chair", K::chair, 3, 3), piece("table", K::table, 4, 4)};
    EXPECT_EQ(RoomPieceHit::pieceAt(room, 0, 1, over(4.1, 4.1, 0.3)), QStringLiteral("table"));
    // At twice the scale the same floor point lies twice as far out.
    EXPECT_EQ(RoomPieceHit::pieceAt(room, 0, 2, over(5, 5, 0.5) * 2), QStringLiteral("table"));
}

Space island()
{
    Space made;
    made.id = "s1";
    made.owner = {QStringLiteral("user"), QStringLiteral("acc1")};
    made.kind = QStringLiteral("home");
    made.name = QStringLiteral("Flat");
    made.memberScope = QStringLiteral("inherit");
    // A chair at (1, 1) and a table from (3, 3) to (5, 5).
    SpaceRoom room;
    room.pieces = QList<SpaceRoom::Piece>{{"c", "chair", 1, 1, 0, std::nullopt}, {"t", "table", 3, 3, 0, std::nullopt}};
    made.room = room;
    return made;
}

QByteArray spaceJson(const Space& space)
{
    return QJsonDocument(space.toJson().toObject()).toJson(QJsonDocument::Compact);
}

class RoomFurnishing : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<SpaceWorldView> view;
    QList<Space> changed;

    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account();
        SpaceWorldView::Inputs inputs;
        inputs.space = island();
        inputs.onSpaceChanged = [this](const Space& space) { changed.append(space); };
        view = std::make_unique<SpaceWorldView>(std::move(inputs), *data);
        view->resize(544, 700);
        view->show();
        settle();
    }
    void TearDown() override
    {
        view.reset();
        data.reset();
        AppDataTest::TearDown();
    }
    SpaceRoomEditing& editing() { return view->model().editing(); }
    SpaceRoomScene& scene() { return *view->scene(); }
    QPointF cell(QPointF at) { return RoomRules::viewPoint(at, 0, scene().scale()); }
    void drag(QPointF from, QList<QPointF> through)
    {
        QTest::mousePress(&scene(), Qt::LeftButton, {}, from.toPoint());
        for (const QPointF& to : through) {
            QMouseEvent move(QEvent::MouseMove, to, scene().mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(&scene(), &move);
        }
        QTest::mouseRelease(&scene(), Qt::LeftButton, {}, through.isEmpty() ? from.toPoint() : through.last().toPoint());
        settle();
    }
    QPointF at(const QString& id)
    {
        for (const RoomKit::Piece& p : editing().room().pieces)
            if (p.id == id)
                return {p.x, p.y};
        return {-1, -1};
    }
    // The pieces of the last room sent to the service, by id.
    QHash<QString, QPointF> sent()
    {
        QHash<QString, QPointF> pieces;
        for (const ZazorClient::Request& request : service.requests) {
            if (ScriptedService::key(request) != "PATCH /api/v1/spaces/s1")
                continue;
            pieces.clear();
            const QJsonObject room =
                QJsonDocument::fromJson(request.body.value_or(QByteArray())).object().value("room").toObject();
            for (const QJsonValue& p : room.value("pieces").toArray())
                pieces.insert(p["id"].toString(), {p["x"].toDouble(), p["y"].toDouble()});
        }
        return pieces;
    }
    void open()
    {
        QTest::mouseClick(view->furnishButton()->button(), Qt::LeftButton);
        settle();
    }
};

TEST_F(RoomFurnishing, FurnishOpensThePanelOverTheRoomAndDoneKeepsTheChanges)
{
    ASSERT_TRUE(view->furnishButton()->isVisible());
    EXPECT_FALSE(view->editorPanel());
    const double viewingScale = scene().scale();
    open();
    ASSERT_TRUE(view->editorPanel() && view->editorPanel()->isVisible());
    EXPECT_TRUE(data->router().roomEditorIsOpen());
    EXPECT_FALSE(view->furnishButton()->isVisible());
    EXPECT_FALSE(view->findChild<RoomComposer*>()->isVisible());
    // The room fits above the panel.
    EXPECT_LT(scene().scale(), viewingScale);
    EXPECT_LE(scene().geometry().bottom(), view->editorPanel()->geometry().top());

    service.answer("PATCH /api/v1/spaces/s1", 200, spaceJson(island()));
    editing().addPiece(K::sofa);
    ASSERT_TRUE(editing().picked());
    EXPECT_EQ(view->editorPanel()->picked(), editing().picked());
    EXPECT_EQ(view->editorPanel()->room(), editing().room());
    settle();
    EXPECT_EQ(service.count("PATCH /api/v1/spaces/s1"), 1);
    EXPECT_EQ(changed.size(), 1);

    QTest::mouseClick(view->editorPanel()->findChild<QAbstractButton*>("roomEditor.done"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(view->editorPanel());
    EXPECT_FALSE(editing().picked());
    EXPECT_FALSE(data->router().roomEditorIsOpen());
    EXPECT_TRUE(view->findChild<RoomComposer*>()->isVisible());
    // The new sofa is still in the room after the editor closed.
    EXPECT_EQ(view->model().room().pieces.size(), 3);
    open();
    EXPECT_EQ(view->editorPanel()->room().pieces.size(), 3);
    view->hide();
    EXPECT_FALSE(data->router().roomEditorIsOpen());
}

// With motion the panel rises and fades in as the room shrinks above it,
// and Done midway turns both back from where they stand until the panel
// has sunk; the desktop's animations off, both land at once.
TEST_F(RoomFurnishing, ThePanelRisesOnASpringAndTurnsBackFromWhereItStands)
{
    Animations::setEnabled(true);
    InMemoryDesktopMotion desktop;
    Motion::followDesktop(&desktop);
    SpringValue& motion = view->editMotion();
    // Held, and moved only by the test.
    const auto holdAt = [&motion](double share) {
        QVariantAnimation& clock = motion.animation();
        clock.pause();
        clock.setCurrentTime(int(clock.duration() * share));
    };
    const double viewingScale = scene().scale();
    QTest::mouseClick(view->furnishButton()->button(), Qt::LeftButton);
    ASSERT_TRUE(motion.running());
    holdAt(0.15);
    RoomEditorPanel* panel = view->editorPanel();
    ASSERT_TRUE(panel);
    const double midway = motion.at();
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 1);
    const int risen = view->height() - panel->height();
    EXPECT_GT(panel->y(), risen);
    EXPECT_LT(panel->y(), view->height());
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(panel->graphicsEffect());
    ASSERT_TRUE(fade);
    EXPECT_GT(fade->opacity(), 0);
    EXPECT_LT(fade->opacity(), 1);
    const double shrinking = scene().scale();
    EXPECT_LT(shrinking, viewingScale);

    const int y = panel->y();
    QTest::mouseClick(panel->findChild<QAbstractButton*>("roomEditor.done"), Qt::LeftButton);
    EXPECT_FALSE(data->router().roomEditorIsOpen());
    ASSERT_EQ(view->editorPanel(), panel);
    EXPECT_DOUBLE_EQ(motion.at(), midway);
    EXPECT_EQ(panel->y(), y);
    EXPECT_DOUBLE_EQ(scene().scale(), shrinking);
    holdAt(0.5);
    EXPECT_GT(panel->y(), y);
    EXPECT_GT(scene().scale(), shrinking);
    holdAt(1);
    EXPECT_FALSE(view->editorPanel());
    EXPECT_DOUBLE_EQ(scene().scale(), viewingScale);

    desktop.setAnimationsOff(true);
    open();
    EXPECT_FALSE(motion.running());
    ASSERT_TRUE(view->editorPanel());
    EXPECT_EQ(view->editorPanel()->y(), risen);
    EXPECT_FALSE(view->editorPanel()->graphicsEffect());
    Motion::followDesktop(nullptr);
    Animations::setEnabled(false);
}

TEST_F(RoomFurnishing, DraggingAPieceMovesItByCellsAndSavesOnceWhenDropped)
{
    service.answer("PATCH /api/v1/spaces/s1", 200, spaceJson(island()));
    open();
    const QPointF chair = cell({1.5, 1.5});
    struct Row {
        const char* name;
        QList<QPointF> path;
        QPointF chairAt;
    };
    // Each drag starts on the chair as it stands after the one before.
    const QList<Row> rows{
        {"off the floor it waits at the last cell on it", {cell({1.5, 0.5}), cell({1.5, -3})}, {1, 0}},
        {"onto free cells", {cell({2.3, 0.6}), cell({2.5, 0.5})}, {2, 0}},
        {"over the table it waits at the last free cell", {cell({3.5, 0.5}), cell({4.6, 3.5})}, {3, 0}},
    };
    QPointF from = chair;
    int saves = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        drag(from, row.path);
        EXPECT_EQ(editing().picked(), std::optional<QString>("c"));
        EXPECT_FALSE(editing().heldPiece());
        EXPECT_EQ(at("c"), row.chairAt);
        EXPECT_EQ(service.count("PATCH /api/v1/spaces/s1"), ++saves);
        EXPECT_EQ(sent().value("c"), row.chairAt);
        EXPECT_EQ(sent().value("t"), QPointF(3, 3));
        from = cell(row.chairAt + QPointF(0.5, 0.5));
    }

    // A drag that starts beside every piece holds nothing, drops the pick
    // and saves nothing.
    drag(cell({7.5, 1.5}), {cell({4, 4})});
    EXPECT_FALSE(editing().picked());
    EXPECT_EQ(at("c"), QPointF(3, 0));
    EXPECT_EQ(service.count("PATCH /api/v1/spaces/s1"), saves);
    // A tap on a piece picks it and saves the room once.
    drag(cell({4, 4}), {});
    EXPECT_EQ(editing().picked(), std::optional<QString>("t"));
    EXPECT_EQ(service.count("PATCH /api/v1/spaces/s1"), saves + 1);
}

// While furnishing no key moves, turns or removes the picked piece, Escape
// neither drops the pick nor leaves, and a right press offers no menu: the
// panel turns and removes.
TEST_F(RoomFurnishing, NoKeyOrRightPressActsOnThePickedPiece)
{
    service.answer("PATCH /api/v1/spaces/s1", 200, spaceJson(island()));
    open();
    scene().setFocus();
    editing().pick(QStringLiteral("c"));
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_BracketLeft,
                              Qt::Key_BracketRight, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Escape}) {
        QTest::keyClick(&scene(), key);
        EXPECT_EQ(at("c"), QPointF(1, 1)) << key;
        EXPECT_EQ(editing().picked(), std::optional<QString>("c")) << key;
    }
    EXPECT_EQ(editing().room().pieces.size(), 2);
    EXPECT_TRUE(editing().isEditing());
    settle();
    EXPECT_EQ(service.count("PATCH /api/v1/spaces/s1"), 0);

    QTest::mousePress(&scene(), Qt::RightButton, {}, cell({4, 4}).toPoint());
    // Let go again: a button left down would be held in every later test's
    // pointer events.
    QTest::mouseRelease(&scene(), Qt::RightButton, {}, cell({4, 4}).toPoint());
    EXPECT_EQ(editing().picked(), std::optional<QString>("c"));
    EXPECT_EQ(ActionMenu::find(&scene(), "room.piece.turnRight"), nullptr);
}

// A failed save drops the view's changes: the room the space holds shows
// again, and nothing is passed on as saved.
TEST_F(RoomFurnishing, AFailedSaveShowsTheStoredRoomAgain)
{
    service.answer("PATCH /api/v1/spaces/s1", 500, R"({"error":{"code":"x","message":"no"}})");
    open();
    drag(cell({1.5, 1.5}), {cell({1.5, 6.5})});
    settle();
    EXPECT_EQ(service.count("PATCH /api/v1/spaces/s1"), 1);
    EXPECT_FALSE(editing().draft());
    EXPECT_EQ(at("c"), QPointF(1, 1));
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(editing().isEditing());
}

Space home()
{
    Space space;
    space.id = QStringLiteral("s1");
    space.kind = QStringLiteral("home");
    space.name = QStringLiteral("Home");
    space.owner = {QStringLiteral("user"), QStringLiteral("acc1")};
    space.encMode = QStringLiteral("standard");
    space.memberScope = QStringLiteral("inherit");
    return space;
}

// Saves that wait until the test settles them, in any order.
struct Saves {
    std::deque<SharedOutcome<bool>> pending;
    QList<SpaceRoom> sent;

    SpaceRoomEditing::Save save()
    {
        return [this](QString id, SpaceRoom room) -> QCoro::Task<Space> {
            sent.append(room);
            const SharedOutcome<bool> gate;
            pending.push_back(gate);
            const bool ok = co_await gate;
            if (!ok)
                throw std::runtime_error("refused");
            Space answered = home();
            answered.id = id;
            answered.room = room;
            co_return answered;
        };
    }
};

// One save is on its way at a time; what changes meanwhile waits and only
// the newest room follows, and the answer it replaces is not passed on.
TEST(SpaceRoomEditing, OneSaveAtATimeAndTheNewestRoomFollows)
{
    Saves saves;
    SpaceRoomEditing furnishing(home(), saves.save());
    QList<Space> saved;
    QObject::connect(&furnishing, &SpaceRoomEditing::spaceSaved, [&saved](const Space& space) { saved.append(space); });
    furnishing.open();
    furnishing.addPiece(RoomKit::PieceKind::sofa);
    EXPECT_EQ(furnishing.picked(), std::optional<QString>("sofa-6-14"));
    ASSERT_TRUE(furnishing.draft());
    EXPECT_EQ(furnishing.draft()->pieces.size(), 7);
    furnishing.turnPicked(-1);
    EXPECT_EQ(furnishing.draft()->pieces.last().turn, 3);
    furnishing.setFloor(RoomKit::FloorTone::stone);
    ASSERT_EQ(saves.sent.size(), 1);
    EXPECT_TRUE(furnishing.saveWaiting());
    // The whole room is sent, default pieces included.
    EXPECT_EQ(saves.sent.first().pieces->size(), 7);

    saves.pending.at(0).resolve(true);
    EXPECT_TRUE(saved.isEmpty()) << "the answer of a room already replaced";
    ASSERT_EQ(saves.sent.size(), 2);
    EXPECT_EQ(saves.sent.at(1).floor, toRaw(RoomKit::FloorTone::stone));
    EXPECT_EQ(saves.sent.at(1).pieces->last().turn, 3);
    EXPECT_FALSE(furnishing.saveWaiting());
    saves.pending.at(1).resolve(true);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().room->floor, toRaw(RoomKit::FloorTone::stone));
    EXPECT_FALSE(furnishing.saving());

    // Removing an unknown pick still saves and clears it; closing keeps the draft.
    furnishing.pick(QStringLiteral("gone"));
    furnishing.removePicked();
    EXPECT_FALSE(furnishing.picked());
    EXPECT_EQ(saves.sent.size(), 3);
    EXPECT_EQ(saves.sent.last().pieces->size(), 7);
    furnishing.close();
    EXPECT_EQ(furnishing.room().style.floor, RoomKit::FloorTone::stone);

    // A failure drops the draft and the room waiting behind it.
    furnishing.setWalls(RoomKit::WallTone::sky);
    EXPECT_TRUE(furnishing.saveWaiting());
    saves.pending.at(2).resolve(false);
    EXPECT_FALSE(furnishing.draft());
    EXPECT_FALSE(furnishing.saveWaiting());
    EXPECT_FALSE(furnishing.saving());
    EXPECT_EQ(saves.sent.size(), 3);
    EXPECT_EQ(furnishing.room(), RoomRules::room(home()));
}

// Two quick changes on a slow link, then the room closes: the newest
// arrangement still goes, after the save on its way.
TEST(SpaceRoomEditing, ARoomLeftWithAChangeWaitingStillSendsIt)
{
    Saves saves;
    auto furnishing = std::make_unique<SpaceRoomEditing>(home(), saves.save());
    furnishing->open();
    furnishing->setFloor(RoomKit::FloorTone::stone);
    furnishing->setFloor(RoomKit::FloorTone::grass);
    ASSERT_EQ(saves.sent.size(), 1);
    ASSERT_TRUE(furnishing->saveWaiting());
    furnishing.reset();
    saves.pending.at(0).resolve(true);
    ASSERT_EQ(saves.sent.size(), 2) << "the waiting arrangement went with the room";
    EXPECT_EQ(saves.sent.at(1).floor, toRaw(RoomKit::FloorTone::grass));
    saves.pending.at(1).resolve(true);

    // Nothing waiting: closing sends nothing more.
    furnishing = std::make_unique<SpaceRoomEditing>(home(), saves.save());
    furnishing->open();
    furnishing->setFloor(RoomKit::FloorTone::wood);
    furnishing.reset();
    saves.pending.at(2).resolve(true);
    EXPECT_EQ(saves.sent.size(), 3);
}

// Against a slow service: a save answered late is never overtaken by the
// next one, and the room the service keeps is the one shown.
TEST(SpaceRoomEditing, ASlowServiceEndsWithTheRoomShown)
{
    LoopbackServer server;
    QtHttpTransport manager;
    ZazorClient::Config config;
    config.baseURL = server.baseUrl();
    const ZazorClient client(config, &manager);
    int served = 0;
    server.setHandler([&served](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Response> {
        Space answered = home();
        answered.room = SpaceRoom::fromJson(QJsonDocument::fromJson(request.body).object().value("room"));
        const QByteArray body = QJsonDocument(answered.toJson().toObject()).toJson(QJsonDocument::Compact);
        LoopbackServer::Response response = LoopbackServer::Response::json(200, body);
        // The first answer takes its time; a later one would come at once.
        if (served++ == 0)
            response.chunks = {{body, std::chrono::milliseconds(300)}};
        return response;
    });
    SpaceRoomEditing furnishing(home(), [client](QString id, SpaceRoom room) {
        return client.updateSpaceRoom(std::move(id), std::move(room));
    });
    QList<Space> saved;
    QObject::connect(&furnishing, &SpaceRoomEditing::spaceSaved, [&saved](const Space& space) { saved.append(space); });
    furnishing.open();
    furnishing.setFloor(RoomKit::FloorTone::stone);
    furnishing.setFloor(RoomKit::FloorTone::wood);
    furnishing.setFloor(RoomKit::FloorTone::grass);
    ASSERT_TRUE(waitFor([&] { return !saved.isEmpty() && !furnishing.saving(); }));
    const QList<LoopbackServer::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 2) << "the first room, then the newest";
    const auto floorOf = [](const LoopbackServer::Request& request) {
        return QJsonDocument::fromJson(request.body).object().value("room")["floor"].toString();
    };
    EXPECT_EQ(floorOf(requests.at(0)), toRaw(RoomKit::FloorTone::stone));
    EXPECT_EQ(floorOf(requests.at(1)), toRaw(RoomKit::FloorTone::grass));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.last().room->floor, toRaw(RoomKit::FloorTone::grass));
    EXPECT_EQ(furnishing.room().style.floor, RoomKit::FloorTone::grass);
}

class RoomFurnishingView : public AppDataTest {};

// The Furnish button opens the panel over the room of a space one may
// furnish; a tile saves the room with the new piece; done closes it.
TEST_F(RoomFurnishingView, TheFurnishButtonOpensThePanelAndItsChangesAreSaved)
{
    std::unique_ptr<AppData> data = account();
    QList<Space> changed;
    SpaceWorldView::Inputs inputs;
    inputs.space = home();
    inputs.onSpaceChanged = [&changed](const Space& space) { changed.append(space); };
    service.answer("PATCH /api/v1/spaces/s1", 200, QJsonDocument(home().toJson().toObject()).toJson());
    SpaceWorldView view(inputs, *data);
    view.resize(420, 760);
    view.show();
    settle();
    auto* furnish = view.findChild<QAbstractButton*>("room.furnish");
    ASSERT_TRUE(furnish);
    ASSERT_TRUE(furnish->isVisible());
    EXPECT_EQ(furnish->accessibleName(), "Furnish");
    QTest::mouseClick(furnish, Qt::LeftButton);
    ASSERT_TRUE(view.editorPanel());
    EXPECT_TRUE(view.editorPanel()->isVisible());
    EXPECT_FALSE(furnish->isVisible());
    EXPECT_TRUE(data->router().roomEditorIsOpen());

    service.requests.clear();
    QTest::mouseClick(view.editorPanel()->findChild<QAbstractButton*>("roomEditor.piece.chair"), Qt::LeftButton);
    settle();
    ASSERT_EQ(service.requests.size(), 1);
    EXPECT_EQ(ScriptedService::key(service.requests.first()), "PATCH /api/v1/spaces/s1");
    EXPECT_EQ(view.model().room().pieces.size(), 7);
    EXPECT_EQ(view.editorPanel()->picked(), std::optional<QString>("chair-6-14"));
    EXPECT_EQ(changed.size(), 1);

    QTest::mouseClick(view.editorPanel()->findChild<QAbstractButton*>("roomEditor.done"), Qt::LeftButton);
    EXPECT_FALSE(view.editorPanel());
    EXPECT_TRUE(furnish->isVisible());
    EXPECT_FALSE(data->router().roomEditorIsOpen());
    // The local room stays on show after closing.
    EXPECT_EQ(view.model().room().pieces.size(), 7);
}

} // namespace room_furnishing_test
