#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/circles/MemberTasksSheet.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/root/presence/PresenceText.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/world/CalmMotionRoot.h"
#include "DozudOru/world/FigureArt.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/world/room/RoomComposer.h"
#include "DozudOru/world/room/RoomDwellerFigure.h"
#include "DozudOru/world/room/RoomItemFigure.h"
#include "DozudOru/world/room/RoomRules.h"
#include "DozudOru/world/room/SpaceRoomEditing.h"
#include "DozudOru/world/room/SpaceRoomScene.h"
#include "DozudOru/world/room/SpaceWorldModel.h"
#include "DozudOru/world/room/SpaceWorldView.h"
#include "design-system/Theme.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/FigureClock.h"
#include "store/LocalStore.h"
#include "testing/InMemoryDesktopMotion.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"
#include "ZazorKit/tests/SessionTestSupport.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>
#include <QtGui/QAccessible>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

#include <algorithm>

namespace space_room_test {

using namespace app_data_fixture;

Space island()
{
    Space made;
    made.id = "s1";
    made.owner = {QStringLiteral("user"), QStringLiteral("acc1")};
    made.kind = QStringLiteral("home");
    made.name = QStringLiteral("Flat");
    made.memberScope = QStringLiteral("inherit");
    // One table from (3, 3) to (5, 5), nothing else.
    SpaceRoom room;
    room.pieces = QList<SpaceRoom::Piece>{{"t", "table", 3, 3, 0, std::nullopt}};
    made.room = room;
    return made;
}

Item item(const QString& id)
{
    Item made;
    made.id = id;
    made.spaceId = "s1";
    made.title = id;
    made.version = 4;
    made.createdAt = made.updatedAt = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    return made;
}

QByteArray movedJson(const Item& item, double x, double y)
{
    Item moved = item;
    moved.spot = ItemSpot{x, y};
    moved.version = item.version + 1;
    return QJsonDocument(moved.toJson().toObject()).toJson(QJsonDocument::Compact);
}

class SpaceRoom : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<SpaceWorldView> view;

    void SetUp() override
    {
        AppDataTest::SetUp();
        data = account();
        SpaceWorldView::Inputs inputs;
        inputs.space = island();
        inputs.items = {item("i1"), item("i2")};
        inputs.onOpen = [this](const Item& opened) { this->opened.append(opened.id); };
        inputs.onAdd = [this](const QString& text) { added.append(text); };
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
    SpaceWorldModel& model() { return view->model(); }
    SpaceRoomScene& scene() { return *view->scene(); }
    // A drag with the mouse from one scene point to another.
    void drag(QPointF from, QPointF to)
    {
        QTest::mousePress(&scene(), Qt::LeftButton, {}, from.toPoint());
        QMouseEvent move(QEvent::MouseMove, to, scene().mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene(), &move);
        QTest::mouseRelease(&scene(), Qt::LeftButton, {}, to.toPoint());
        settle();
    }
    QPointF cellInView(QPointF cell) { return RoomRules::viewPoint(cell, 0, scene().scale()); }

    QStringList opened;
    QStringList added;
};

TEST_F(SpaceRoom, AnItemDroppedOnTheFloorIsShownThereAndSaved)
{
    const Item first = item("i1");
    service.answer("PATCH /api/v1/items/i1", 200, movedJson(first, 7.13, 2.5));
    SharedOutcome<bool> gate;
    service.gate = gate;
    // The target stands above the item's foot; dragging it moves the foot.
    const QPointF target = *scene().itemTarget("i1");
    const QPointF foot = cellInView({7.125, 2.5}) - QPointF(0, RoomRules::targetLift * RoomRules::targetSide * scene().scale());
    drag(target, foot);
    ASSERT_TRUE(model().placed().contains("i1"));
    EXPECT_NEAR(model().itemSpots().value("i1").x(), 7.125, 0.02);
    ASSERT_EQ(service.count("PATCH /api/v1/items/i1"), 1);
    QJsonObject body;
    for (const ZazorClient::Request& request : service.requests) {
        if (ScriptedService::key(request) == "PATCH /api/v1/items/i1")
            body = QJsonDocument::fromJson(request.body.value_or(QByteArray())).object();
    }
    EXPECT_EQ(body.value("version").toInt(), 4);
    EXPECT_NEAR(body.value("spot").toObject().value("x").toDouble(), 7.13, 0.011);

    gate.resolve(true);
    settle();
    EXPECT_FALSE(model().placed().contains("i1"));
    const std::optional<Item> stored = data->store().item("i1");
    ASSERT_TRUE(stored && stored->spot);
    EXPECT_NEAR(stored->spot->x, 7.13, 1e-9);
}

TEST_F(SpaceRoom, AFailedSaveReturnsTheItemAndAPressOpensIt)
{
    service.answer("PATCH /api/v1/items/i2", 500, R"({"error":{"code":"x","message":"no"}})");
    const QPointF before = model().itemSpots().value("i2");
    drag(*scene().itemTarget("i2"), *scene().itemTarget("i2") + QPointF(40, 30));
    EXPECT_FALSE(model().placed().contains("i2"));
    EXPECT_EQ(model().itemSpots().value("i2"), before);
    EXPECT_TRUE(opened.isEmpty());

    // A press that moves less than 6 points is a tap.
    const QPoint at = scene().itemTarget("i1")->toPoint();
    QTest::mousePress(&scene(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(&scene(), Qt::LeftButton, {}, at + QPoint(3, 2));
    EXPECT_EQ(opened, QStringList({"i1"}));
}

TEST_F(SpaceRoom, DroppedDwellersSettleOnAFreeCellInsideTheFloor)
{
    const QString me = "me";
    ASSERT_TRUE(model().spots().contains(me));
    const struct {
        const char* name;
        QPointF dropped;
    } cases[] = {
        {"free cell", {1.5, 7.5}},
        {"on the table", {4, 4}},
        {"outside the floor", {-4, 14}},
    };
    for (const auto& c : cases) {
        // Start each drag in the front corner, where no item stands over the figure.
        model().dragDweller(me, {7.5, 7.5});
        model().dropDweller();
        drag(scene().dwellerPoint(me), cellInView(c.dropped));
        const QPointF spot = model().spots().value(me);
        EXPECT_FALSE(model().heldDweller()) << c.name;
        EXPECT_GE(spot.x(), 0.5) << c.name;
        EXPECT_LE(spot.y(), 8.5) << c.name;
        // Never on the table's footprint.
        EXPECT_FALSE(QRectF(3, 3, 2, 2).contains(spot)) << c.name;
        for (const QPointF& itemSpot : model().itemSpots())
            EXPECT_GE(QLineF(itemSpot, spot).length(), 0.85 - 1e-9) << c.name;
    }
    const QPointF free = RoomKit::settleDrop({1.5, 7.5}, model().itemSpots().values(), RoomRules::room(island()).pieces);
    model().dragDweller(me, {7.5, 7.5});
    model().dropDweller();
    drag(scene().dwellerPoint(me), cellInView({1.5, 7.5}));
    EXPECT_EQ(model().spots().value(me), free);
}

// A figure let go on the table is drawn where it was dropped and then steps
// off in a fifth of a second, as quickly as others make way, not at the
// walking pace.
TEST_F(SpaceRoom, ADroppedFigureStepsFromTheDropPointToWhereItSettles)
{
    const bool animations = Animations::enabled();
    Animations::setEnabled(true);
    const QString me = "me";
    model().dragDweller(me, {7.5, 7.5});
    model().dropDweller();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene().shownSpot(me) == model().spots().value(me); }, eventWaitMs));

    // Read right at the release: the step off runs on the wall clock, and
    // the events that follow the drop would take a slow machine a good part
    // of it.
    const QPointF drop = cellInView({4, 4});
    QTest::mousePress(&scene(), Qt::LeftButton, {}, scene().dwellerPoint(me).toPoint());
    QMouseEvent move(QEvent::MouseMove, drop, scene().mapToGlobal(drop), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene(), &move);
    QTest::mouseRelease(&scene(), Qt::LeftButton, {}, drop.toPoint());
    const QPointF shownAtDrop = scene().shownSpot(me);
    const QPointF settled = model().spots().value(me);
    ASSERT_GT(QLineF(settled, {4, 4}).length(), 0.5) << "the table is no place to stand";
    EXPECT_LT(QLineF(shownAtDrop, {4, 4}).length(), 0.25) << "no jump at the drop";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QLineF(scene().shownSpot(me), settled).length() < 1e-6; }, eventWaitMs));
    Animations::setEnabled(animations);
}

// Records the regions a widget is asked to paint.
struct PaintedRegions : QObject {
    explicit PaintedRegions(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
    QList<QRegion> regions;
};

// In the pixel look the dwellers are sprites stepping ten times a second on
// the room's own clock while it is on screen: a step repaints only the
// figures whose pose it changed, and a hidden or furnished room stands
// still; shown again, the clock starts over.
TEST_F(SpaceRoom, PixelDwellersStepOnTheirClockRepaintingOnlyThemselves)
{
    const bool animations = Animations::enabled();
    const bool pixel = PixelWorldSetting::enabled();
    Animations::setEnabled(true);
    PixelWorldSetting::setEnabled(true);
    view->hide();
    view->show();
    settle();
    ASSERT_TRUE(scene().spriteMs());
    ASSERT_FALSE(model().dwellers().isEmpty());
    // Once whatever the room's opening drew is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene().spriteMs().value_or(0) >= 300; }, eventWaitMs));
    QCoreApplication::processEvents();
    const PaintedRegions painted(scene());
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene().spriteMs().value_or(0) >= 1500; }, eventWaitMs));
    EXPECT_EQ(*scene().spriteMs() % 100, 0);
    QRegion figures;
    for (const RoomDweller& d : model().dwellers())
        figures += scene().dwellerRect(d.id);
    ASSERT_FALSE(painted.regions.isEmpty()) << "the figures moved";
    for (const QRegion& region : painted.regions)
        EXPECT_TRUE((region - figures).isEmpty()) << "only the figures repaint";

    view->hide();
    EXPECT_FALSE(scene().spriteMs());
    view->show();
    settle();
    ASSERT_TRUE(scene().spriteMs());
    EXPECT_LT(*scene().spriteMs(), 300) << "started over";
    model().editing().open();
    settle();
    EXPECT_FALSE(scene().spriteMs()) << "furnishing";
    model().editing().close();
    settle();
    PixelWorldSetting::setEnabled(false);
    EXPECT_FALSE(scene().spriteMs());
    PixelWorldSetting::setEnabled(pixel);
    Animations::setEnabled(animations);
}

// Each look of the dwellers moves by its own flag: in the drawn look a
// person's presence prop moves on the drawn figures' clock unless the
// desktop reduces motion, whatever the program's calm; in the pixel look the
// sprites stand still while the program calms its motion. Both follow the
// flag as it turns.
TEST_F(SpaceRoom, EachLookOfTheDwellersMovesByItsOwnFlag)
{
    const bool animations = Animations::enabled();
    const bool pixel = PixelWorldSetting::enabled();
    const bool active = MacSceneState::shared().active();
    Animations::setEnabled(true);
    MacSceneState::shared().setActive(true);
    PixelWorldSetting::setEnabled(false);
    InMemoryDesktopMotion desktop;
    Motion::followDesktop(&desktop);
    TempDir dir;
    QSettings defaults(dir.filePath("defaults.ini"), QSettings::IniFormat);
    AppPreferences preferences(defaults, clock);
    CalmMotionRoot root(preferences, desktop);
    const auto restore = qScopeGuard([&] {
        Motion::followDesktop(nullptr);
        PixelWorldSetting::setEnabled(pixel);
        MacSceneState::shared().setActive(active);
        Animations::setEnabled(animations);
    });
    // Made after the desktop and the root, which it follows from then on.
    view.reset();
    SpaceWorldView::Inputs inputs;
    inputs.space = island();
    view = std::make_unique<SpaceWorldView>(std::move(inputs), *data);
    view->resize(544, 700);
    view->show();
    settle();
    EXPECT_FALSE(scene().spriteMs()) << "no presence, no prop";
    PresenceState working;
    working.mode = PresenceMode::work;
    model().setMyPresence(working);
    settle();
    ASSERT_TRUE(scene().spriteMs());
    EXPECT_EQ(*scene().spriteMs() % FigureArt::propPeriodMs, 0);
    EXPECT_NEAR(double(*scene().spriteMs()), FigureClock::now() * 1000, 60000) << "drawn at the time since 2001";

    const auto moves = [&](bool animationsOff, bool powerSaver) {
        desktop.setAnimationsOff(animationsOff);
        desktop.setPowerSaver(powerSaver);
        settle();
        return scene().spriteMs().has_value();
    };
    EXPECT_TRUE(moves(false, true)) << "the program's calm leaves the prop moving";
    EXPECT_FALSE(moves(true, false));
    EXPECT_TRUE(moves(false, false));

    PixelWorldSetting::setEnabled(true);
    ASSERT_TRUE(scene().spriteMs());
    EXPECT_LT(*scene().spriteMs(), 300) << "the sprites' clock of their own";
    EXPECT_FALSE(moves(false, true)) << "power saving calms the sprites";
    EXPECT_TRUE(moves(false, false));
    preferences.setBehavior(QStringLiteral("lessMotion"), true, std::nullopt);
    EXPECT_FALSE(scene().spriteMs());
}

// Signed in, the room reports the user's own spot as it opens and again
// 30 seconds later; a drop of the user's own figure reports where it
// settled, not the point under the pointer; closing the room leaves it.
TEST_F(SpaceRoom, TheUsersOwnSpotIsReportedWhileTheRoomIsOpen)
{
    view.reset();
    session_test::SessionWorld world;
    world.signIn(QStringLiteral("acc1"), QStringLiteral("a1"), QStringLiteral("r1"));
    SpaceWorldView::Inputs inputs;
    inputs.space = island();
    inputs.items = {item("i1"), item("i2")};
    view = std::make_unique<SpaceWorldView>(std::move(inputs), *data, world.session.get());
    view->resize(544, 700);
    view->show();
    settle();
    const QString positions = QStringLiteral("/api/v1/spaces/s1/room/positions");
    const auto reports = [&] {
        QList<QPointF> found;
        for (qsizetype i = 0; i < world.service.requests.size(); ++i) {
            const ZazorClient::Request& request = world.service.requests.at(i);
            if (request.method == "PUT" && request.url.path() == positions) {
                const QJsonObject body = world.service.body(int(i));
                found << QPointF(body.value("x").toDouble(), body.value("y").toDouble());
            }
        }
        return found;
    };
    ASSERT_TRUE(model().spots().contains(QStringLiteral("acc1"))) << "the user's own figure";
    // The first spot is reported as it is given, and the heartbeat's first
    // beat reports it again.
    const qsizetype opened = reports().size();
    ASSERT_GE(opened, 1);
    EXPECT_EQ(reports().last(), model().spots().value(QStringLiteral("acc1")));
    clock.advance(std::chrono::seconds(30));
    settle();
    EXPECT_EQ(reports().size(), opened + 1);

    model().dragDweller(QStringLiteral("acc1"), {4, 4});
    model().dropDweller();
    settle();
    const QPointF settled = model().spots().value(QStringLiteral("acc1"));
    ASSERT_NE(settled, QPointF(4, 4));
    ASSERT_EQ(reports().size(), opened + 2);
    EXPECT_EQ(reports().last(), settled);

    view.reset();
    settle();
    ASSERT_FALSE(world.service.requests.isEmpty());
    EXPECT_EQ(world.service.requests.last().method, QByteArray("DELETE"));
    EXPECT_EQ(world.service.requests.last().url.path(), positions);
    EXPECT_EQ(reports().size(), opened + 2);
}

// Screen readers find every dweller and every item as a button named by
// its label, standing where its press target is, the items over the
// dwellers; pressing one opens it as a tap does. No key selects, picks up,
// moves or opens a thing, and nothing shows a tooltip of its own. While the
// room is furnished or hidden there is nothing to press.
TEST_F(SpaceRoom, ScreenReadersPressTheRoomsFiguresAsButtonsAndNoKeyOpensThem)
{
    const QList<RoomDweller> dwellers = model().dwellers();
    ASSERT_FALSE(dwellers.isEmpty());
    QAccessibleInterface* room = QAccessible::queryAccessibleInterface(&scene());
    ASSERT_TRUE(room);
    ASSERT_EQ(room->childCount(), dwellers.size() + 2);
    QStringList names;
    for (int i = 0; i < room->childCount(); ++i) {
        QAccessibleInterface* figure = room->child(i);
        ASSERT_TRUE(figure);
        EXPECT_EQ(figure->role(), QAccessible::Button);
        EXPECT_EQ(figure->parent(), room);
        EXPECT_EQ(figure->childCount(), 0);
        names.append(figure->text(QAccessible::Name));
    }
    const QDateTime now = data->clock().now();
    for (const Item& shown : model().shownItems())
        EXPECT_TRUE(names.contains(RoomItemFigure::label(shown, model().isCalm(), now))) << shown.id.toStdString();
    for (const RoomDweller& d : dwellers)
        EXPECT_TRUE(names.contains(RoomDwellerFigure::label(d))) << d.id.toStdString();

    // The item's button is its target's square, and lies over what is under it.
    const QPointF target = *scene().itemTarget("i1");
    const QPoint global = scene().mapToGlobal(target.toPoint());
    QAccessibleInterface* under = room->childAt(global.x(), global.y());
    ASSERT_TRUE(under);
    EXPECT_EQ(under->text(QAccessible::Name), RoomItemFigure::label(model().shownItems().first(), model().isCalm(), now));
    const double side = RoomRules::targetSide * scene().scale();
    EXPECT_NEAR(under->rect().width(), side, 1);
    EXPECT_LE((QPointF(under->rect().center()) - QPointF(global)).manhattanLength(), 2);

    // No key opens or moves a thing, and hovering shows no tooltip.
    scene().setFocus();
    const QPointF before = model().itemSpots().value("i1");
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up,
                              Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        scene().setFocus();
        QTest::keyClick(&scene(), key);
        EXPECT_FALSE(model().heldItem()) << key;
        EXPECT_EQ(model().itemSpots().value("i1"), before) << key;
    }
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(service.count("PATCH /api/v1/items/i1"), 0);
    QHelpEvent hover(QEvent::ToolTip, target.toPoint(), global);
    QCoreApplication::sendEvent(&scene(), &hover);
    EXPECT_FALSE(QToolTip::isVisible());

    // Pressing a button opens what it stands for.
    under->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened, QStringList({"i1"}));
    QSignalSpy dwellerOpened(&scene(), &SpaceRoomScene::dwellerOpened);
    room->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(dwellerOpened.size(), 1);
    EXPECT_EQ(dwellerOpened.first().at(0).value<RoomDweller>().id, dwellers.first().id);
    model().closeSheets();
    settle();

    model().editing().open();
    settle();
    EXPECT_EQ(room->childCount(), 0);
    model().editing().close();
    settle();
    EXPECT_EQ(room->childCount(), dwellers.size() + 2);
    scene().hide();
    EXPECT_EQ(room->childCount(), 0);
    scene().show();
}

TEST_F(SpaceRoom, ComposerHandsOverTrimmedTextAndSaysWhenTheRoomIsEmpty)
{
    auto* field = view->findChild<QLineEdit*>("room.composer.field");
    auto* send = view->findChild<QToolButton*>("room.composer.send");
    auto* empty = view->findChild<QWidget*>("room.empty");
    ASSERT_TRUE(field && send && empty);
    // The row holds its field and button 10 from its top and bottom.
    auto* row = view->findChild<QWidget*>("room.composer.row");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->height() - std::max(field->height(), send->height()), 2 * 10);
    EXPECT_FALSE(empty->isVisible());
    EXPECT_FALSE(send->isEnabled());
    QTest::keyClicks(field, "  buy milk  ");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(added, QStringList({"buy milk"}));
    EXPECT_TRUE(field->text().isEmpty());
    // Dictation joins typed text with one space and never submits while open.
    model().setDraft("call mum ");
    model().appendDictation("tomorrow");
    EXPECT_EQ(model().draft(), "call mum tomorrow");
    model().setVoiceActive(true);
    model().finishDraft();
    EXPECT_EQ(added.size(), 1);
    model().setVoiceActive(false);

    Item done = item("i1");
    done.status = ItemStatus::done;
    view->setItems({done});
    EXPECT_TRUE(empty->isVisible());
}

// Escape leaves the field as it is; a drag down the card of more than 30
// points gives the focus back, from the card or from over the field, and a
// drag of 30 does not.
TEST_F(SpaceRoom, ADragDownTheComposerCardGivesTheFocusBack)
{
    auto* composer = view->findChild<RoomComposer*>("room.composer");
    auto* field = view->findChild<QLineEdit*>("room.composer.field");
    ASSERT_TRUE(composer && field);
    QApplication::setActiveWindow(view.get());
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(field->hasFocus());
    const auto swipe = [](QWidget* on, QPoint from, int down) {
        const QPoint to = from + QPoint(0, down);
        QTest::mousePress(on, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, on->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(on, &move);
        QTest::mouseRelease(on, Qt::LeftButton, {}, to);
    };
    swipe(composer, QPoint(8, 8), 30);
    EXPECT_TRUE(field->hasFocus());
    swipe(composer, QPoint(8, 8), 31);
    EXPECT_FALSE(field->hasFocus());
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    swipe(field, field->rect().center(), 31);
    EXPECT_FALSE(field->hasFocus());
}

// The room's picture is kept under the dwellers; what changes in the room
// (an item put down, moved or gone) shows at the next paint all the same.
TEST_F(SpaceRoom, WhatChangesInTheRoomShowsThroughItsKeptPicture)
{
    const auto picture = [this] {
        QImage image(scene().size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        scene().render(&image);
        return image;
    };
    view->setItems({});
    settle();
    const QImage empty = picture();
    EXPECT_EQ(picture(), empty);
    Item one = item("i1");
    one.spot = ItemSpot{2, 2};
    view->setItems({one});
    settle();
    const QImage placed = picture();
    EXPECT_NE(placed, empty);
    one.spot = ItemSpot{6, 6};
    view->setItems({one});
    settle();
    EXPECT_NE(picture(), placed);
    view->setItems({});
    settle();
    EXPECT_EQ(picture(), empty);
}

// Over the island world the room leaves the world in sight, but the room
// being furnished stands on the plain background.
TEST_F(SpaceRoom, InTheWorldOnlyFurnishingCoversTheWorldBehind)
{
    SpaceWorldView::Inputs inputs;
    inputs.space = island();
    inputs.inWorld = true;
    SpaceWorldView world(std::move(inputs), *data);
    world.resize(544, 700);
    world.show();
    settle();
    const auto corner = [&world] {
        QImage image(world.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        world.render(&image, {}, {}, QWidget::DrawChildren);
        return image.pixelColor(2, 2);
    };
    EXPECT_EQ(corner().alpha(), 0);
    world.model().editing().open();
    settle();
    EXPECT_EQ(corner().rgb(), Theme::background().current().rgb());
    world.model().editing().close();
    settle();
    EXPECT_EQ(corner().alpha(), 0);
}

// The positions of members standing in the room move their figures: a
// person's first entry counts, a shift of a twentieth of a cell or less
// leaves the figure standing, and the one moved is the one walking.
TEST_F(SpaceRoom, LivePositionsMoveFiguresByMoreThanATwentiethOfACell)
{
    service.answer("GET /api/v1/spaces/s1/room/positions", 200,
                   R"({"items":[{"userId":"u2","x":2,"y":3},{"userId":"u2","x":7,"y":7},{"userId":"u3","x":4,"y":4}]})");
    data->raiseRoomRevision("s1");
    settle();
    EXPECT_EQ(model().livePositions().value("u2"), QPointF(2, 3));
    EXPECT_EQ(model().spots().value("u2"), QPointF(2, 3));
    EXPECT_EQ(model().strolling(), std::optional<QString>("u3"));

    service.answer("GET /api/v1/spaces/s1/room/positions", 200,
                   R"({"items":[{"userId":"u2","x":2.03,"y":3.01},{"userId":"u3","x":5,"y":4}]})");
    data->raiseRoomRevision("s1");
    settle();
    EXPECT_EQ(model().spots().value("u2"), QPointF(2, 3));
    EXPECT_EQ(model().spots().value("u3"), QPointF(5, 4));
}

// In a circle's island: the circle and its persons, the members present and
// the user's own status all arrive; a member's figure opens their tasks, a
// person's opens the person sheet only while the circle is known, and the
// user's own opens the status sheet.
TEST_F(SpaceRoom, APersonsFigureOpensItsSheetOnlyWithTheCircle)
{
    service.answer("GET /api/v1/circles", 200,
                   R"({"items":[{"id":"k1","kind":"family","name":"Home","ownerId":"acc1","fundBalance":0,
        "seatsLimit":6,"members":[{"userId":"acc1","role":"owner","status":"active","name":"Aruzhan"},
        {"userId":"u2","role":"member","status":"active","name":"Dana"}]}]})");
    service.answer("GET /api/v1/circles/k1/persons", 200,
                   R"({"items":[{"id":"p1","circleId":"k1","kind":"pet","name":"Barsik"}]})");
    service.answer("GET /api/v1/spaces/s1/presence", 200,
                   R"({"people":[{"userId":"u2","name":"Dana","mode":"gym","until":"2026-03-01T18:30:00.000Z"}]})");
    SpaceWorldView::Inputs inputs;
    inputs.space = island();
    inputs.space.owner = {QStringLiteral("circle"), QStringLiteral("k1")};
    SpaceWorldView room(std::move(inputs), *data);
    room.resize(544, 700);
    room.show();
    settle();
    SpaceWorldModel& m = room.model();
    runTask(m.loadPresence());
    ASSERT_TRUE(m.circle());
    EXPECT_EQ(m.circle()->id, "k1");
    ASSERT_EQ(m.persons().size(), 1);
    ASSERT_EQ(m.people().size(), 1);

    const auto dweller = [&m](const QString& id) {
        for (const RoomDweller& d : m.dwellers())
            if (d.id == id)
                return d;
        return RoomDweller{};
    };
    m.openDweller(dweller("u2"));
    ASSERT_TRUE(m.openedMember());
    EXPECT_EQ(m.openedMember()->mode, PresenceMode::gym);
    settle();
    auto* tasks = room.window()->findChild<MemberTasksSheet*>();
    if (!tasks)
        for (QWidget* top : QApplication::topLevelWidgets())
            if ((tasks = top->findChild<MemberTasksSheet*>()))
                break;
    ASSERT_TRUE(tasks);
    QStringList texts;
    for (const QLabel* label : tasks->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(PresenceText::headline(QStringLiteral("Dana"), PresenceMode::gym))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(PresenceText::until(QDateTime(QDate(2026, 3, 1), QTime(18, 30), Qt::UTC))));
    m.closeSheets();

    m.openDweller(dweller("p1"));
    EXPECT_TRUE(m.openedPerson());
    m.closeSheets();
    service.answer("GET /api/v1/circles", 200, R"({"items":[]})");
    runTask(m.loadPresence());
    EXPECT_FALSE(m.circle());
    m.openDweller(dweller("p1"));
    EXPECT_FALSE(m.openedPerson());
    EXPECT_FALSE(m.openedMember());

    RoomDweller self;
    self.id = QStringLiteral("me");
    self.isSelf = true;
    m.openDweller(self);
    EXPECT_TRUE(m.showsStatus());
    m.closeSheets();
}

// A circle's island with a member and a pet: nobody walks for the first
// two and a half seconds, then one of them walks for 1.4 seconds and rests
// at least 2.5; furnishing stops a walk at once and nobody walks while it
// lasts, and leaving it waits the two and a half seconds again.
TEST_F(SpaceRoom, DwellersStrollOneAtATimeAfterAPauseAndNeverWhileFurnishing)
{
    using std::chrono::milliseconds;
    service.answer("GET /api/v1/circles", 200,
                   R"({"items":[{"id":"k1","kind":"family","name":"Home","ownerId":"acc1","fundBalance":0,
        "seatsLimit":6,"members":[{"userId":"acc1","role":"owner","status":"active","name":"Aruzhan"},
        {"userId":"u2","role":"member","status":"active","name":"Dana"}]}]})");
    service.answer("GET /api/v1/circles/k1/persons", 200,
                   R"({"items":[{"id":"p1","circleId":"k1","kind":"pet","name":"Barsik"}]})");
    service.answer("GET /api/v1/spaces/s1/presence", 200, R"({"people":[{"userId":"u2","name":"Dana"}]})");
    view.reset();
    SpaceWorldView::Inputs inputs;
    inputs.space = island();
    inputs.space.owner = {QStringLiteral("circle"), QStringLiteral("k1")};
    SpaceWorldView room(std::move(inputs), *data);
    room.resize(544, 700);
    room.show();
    settle();
    SpaceWorldModel& m = room.model();
    runTask(m.loadPresence());
    Animations::setEnabled(true);
    m.setReduceMotion(false);
    settle();
    const auto step = [&](int ms) {
        clock.advance(milliseconds(ms));
        settle();
    };
    step(2400);
    EXPECT_FALSE(m.strolling());
    step(100);
    ASSERT_TRUE(m.strolling());
    const QString walker = *m.strolling();
    EXPECT_NE(walker, "me");
    step(1300);
    EXPECT_EQ(m.strolling(), std::optional<QString>(walker));
    step(100);
    EXPECT_FALSE(m.strolling());
    step(2400);
    EXPECT_FALSE(m.strolling());

    // The next walk, then furnishing in the middle of it.
    for (int i = 0; i < 60 && !m.strolling(); ++i)
        step(100);
    ASSERT_TRUE(m.strolling());
    m.editing().open();
    settle();
    ASSERT_TRUE(m.isEditing());
    EXPECT_FALSE(m.strolling());
    for (int i = 0; i < 20; ++i) {
        step(1000);
        EXPECT_FALSE(m.strolling()) << i;
    }
    m.editing().close();
    settle();
    step(2400);
    EXPECT_FALSE(m.strolling());
    step(100);
    EXPECT_TRUE(m.strolling());
    // Reduced motion cuts a walk short too; its wait ending leaves nobody
    // walking.
    m.setReduceMotion(true);
    settle();
    EXPECT_FALSE(m.strolling());
    step(1400);
    EXPECT_FALSE(m.strolling());
    Animations::setEnabled(false);
}

TEST_F(SpaceRoom, TheRoomIsLeftWhenItCloses)
{
    service.answer("DELETE /api/v1/spaces/s1/room/positions", 200, R"({"ok":true})");
    view->hide();
    settle();
    EXPECT_EQ(service.count("DELETE /api/v1/spaces/s1/room/positions"), 1);
    EXPECT_FALSE(data->router().roomEditorIsOpen());
}

} // namespace space_room_test
