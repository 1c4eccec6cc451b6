#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/world/CalmMotionRoot.h"
#include "DozudOru/world/PixelAvatarView.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/world/map/SpacesMapOverlays.h"
#include "DozudOru/world/map/SpacesMapPainter.h"
#include "DozudOru/world/map/SpacesMapRules.h"
#include "DozudOru/world/map/SpacesMapView.h"
#include "DozudOru/spaces/SpacesWorldMode.h"
#include "DozudOru/tests/world/PaintsSeen.h"
#include "design-system/Theme.h"
#include "design-system/ZazorTokens.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SpringValue.h"
#include "testing/InMemoryDesktopMotion.h"
#include "testing/ManualClock.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QSettings>
#include <QtGui/QAccessible>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace spaces_map_view_test {

using SpacesMapTargets::Target;
using Kind = SpacesMapTargets::Target::Kind;

Space plot(const QString& id, qint64 column, qint64 row, std::optional<qint64> turn = std::nullopt)
{
    Space made;
    made.id = id;
    made.name = id;
    made.kind = QStringLiteral("home");
    made.map = SpaceMapSpot{column, row, turn};
    return made;
}

QList<MapResident> people(int n, const QString& prefix)
{
    QList<MapResident> out;
    for (int i = 0; i < n; ++i)
        out.append({prefix + QString::number(i), QStringLiteral("Person %1").arg(i), {}});
    return out;
}

// "own": two houses on a 2 × 2 land (two free plots), growable; "circle": a
// new district with nine residents, the first two also living in "own".
QList<MapDistrict> districts()
{
    MapDistrict own{QStringLiteral("own"), QStringLiteral("Mine"), {plot("a", 0, 0), plot("b", 1, 0, 3)}, false,
                    MapBounds{0, 0, 1, 1}, true, people(2, "p")};
    MapDistrict circle{QStringLiteral("circle"), QString(), {}, true, std::nullopt, true, people(9, "p")};
    return {own, circle};
}

TEST(SpacesMapRules, ResidentsAreListedOncePerPersonAndSixPerDistrict)
{
    const QList<MapDistrict> all = districts();
    EXPECT_EQ(SpacesMapRules::roster(all).size(), 9);
    const SpacesMapScene scene = SpacesMapScene::make(all);
    const QList<SpacesMapRules::ResidentSlot> slots = SpacesMapRules::residentSlots(all.at(1), scene.layouts.at(1));
    ASSERT_EQ(slots.size(), 6);
    EXPECT_EQ(slots.last().resident.id, "p5");
    // A row along the land's front edge, 1.3 units apart.
    const QRectF land = scene.layouts.at(1).land;
    const double u = land.left() + 1.4 + 1.3 * 5;
    const double v = land.bottom() - 0.7;
    EXPECT_EQ(slots.last().point, QPointF((u - v) * 14, (u + v) * 8));
    EXPECT_TRUE(SpacesMapRules::residentSlots(MapDistrict{}, scene.layouts.at(1)).isEmpty());
}

TEST(SpacesMapRules, OnlyAGrowableOldDistrictWithIslandsReshapesAndOnlyWithTheAction)
{
    const MapDistrict own = districts().first();
    MapDistrict fresh = own;
    fresh.isNew = true;
    MapDistrict fixed = own;
    fixed.canGrow = false;
    MapDistrict empty = own;
    empty.spaces.clear();
    EXPECT_TRUE(SpacesMapRules::reshapes(own, true));
    EXPECT_FALSE(SpacesMapRules::reshapes(own, false));
    EXPECT_FALSE(SpacesMapRules::reshapes(fresh, true));
    EXPECT_FALSE(SpacesMapRules::reshapes(fixed, true));
    EXPECT_FALSE(SpacesMapRules::reshapes(empty, true));
    Space named = plot("x", 0, 0);
    named.name = QString(25, QLatin1Char('n'));
    EXPECT_EQ(SpacesMapRules::nameTag(named), QString(17, QLatin1Char('n')) + QStringLiteral("…"));
    named.icon = QStringLiteral("🏠");
    EXPECT_TRUE(SpacesMapRules::nameTag(named).startsWith(QStringLiteral("🏠 ")));
}

// The turn hint stands on a soft shadow, black at a tenth, blurred over 8
// points and lowered by 2: it shades the white below the capsule, fading
// with the distance; the limit hint has none.
TEST(SpacesMapOverlays, TheTurnHintsShadowIsBlurredAndLoweredAndTheLimitHintHasNone)
{
    const QRectF view(0, 0, 400, 400);
    const QRgb ground = qRgb(200, 200, 200);
    const auto painted = [&](bool bottom) {
        QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(ground);
        QPainter painter(&image);
        if (bottom)
            SpacesMapOverlays::bottomHint(painter, view, QStringLiteral("Turn"), ColorScheme::light);
        else
            SpacesMapOverlays::topHint(painter, view, QStringLiteral("Limit"), ColorScheme::light);
        return image;
    };
    const int x = 200;
    const QImage turn = painted(true);
    // The capsule's bottom edge lies 110 points above the view's.
    const int bottom = 290;
    ASSERT_EQ(turn.pixel(x, bottom - 2), qRgb(255, 255, 255)) << "the capsule's surface";
    const auto shade = [&](int y) { return 200 - qGray(turn.pixel(x, y)); };
    EXPECT_GT(shade(bottom + 1), shade(bottom + 5));
    EXPECT_GT(shade(bottom + 5), 0) << "blurred past the two points it is lowered by";
    EXPECT_EQ(shade(bottom + 30), 0);
    EXPECT_LT(shade(bottom + 1), 21) << "a tenth of black at most";

    // The limit hint stands 12 under the top edge, outlined, on nothing.
    const QImage limit = painted(false);
    for (const int y : {2, 8, 11})
        EXPECT_EQ(limit.pixel(x, y), ground) << y;
    int below = 13;
    while (below < 100 && limit.pixel(x, below) != ground)
        ++below;
    ASSERT_LT(below, 100);
    for (const int y : {below, below + 2, below + 6})
        EXPECT_EQ(limit.pixel(x, y), ground) << y;
}

TEST(SpacesMapPainter, TheDayTintFollowsTheHourAndTheScheme)
{
    struct Case {
        int hour;
        ColorScheme scheme;
        std::optional<QColor> color;
        double opacity;
    };
    const Case cases[] = {
        {12, ColorScheme::light, std::nullopt, 0},
        {23, ColorScheme::light, QColor("#27306b"), 0.28},
        {5, ColorScheme::dark, QColor("#27306b"), 0.1},
        {6, ColorScheme::dark, QColor("#ffb27a"), 0.05},
        {19, ColorScheme::light, QColor("#ff8a5c"), 0.14},
        {18, ColorScheme::light, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const std::optional<QColor> tint = SpacesMapPainter::tintColor(c.hour, c.scheme);
        ASSERT_EQ(tint.has_value(), c.color.has_value()) << c.hour;
        if (!tint)
            continue;
        EXPECT_EQ(tint->rgb(), c.color->rgb()) << c.hour;
        EXPECT_NEAR(tint->alphaF(), c.opacity, 0.01) << c.hour;
    }
    // Night darkens the view and strews stars over its top only.
    QImage day(200, 100, QImage::Format_ARGB32_Premultiplied);
    day.fill(Qt::white);
    QImage night = day;
    for (const auto& [image, hour] : {std::pair{&day, 12}, std::pair{&night, 23}}) {
        QPainter painter(image);
        SpacesMapPainter::dayTint(painter, image->size(), hour, ColorScheme::light);
    }
    EXPECT_EQ(day.pixel(100, 90), qRgb(255, 255, 255));
    EXPECT_LT(qGray(night.pixel(100, 90)), 230);
    // What the painted texts are declared in: the colour the wash leaves.
    const QColor washed = SpacesMapPainter::tinted(Qt::white, 23, ColorScheme::light);
    EXPECT_NEAR(washed.red(), qRed(night.pixel(100, 90)), 1);
    EXPECT_NEAR(washed.blue(), qBlue(night.pixel(100, 90)), 1);
    EXPECT_EQ(SpacesMapPainter::tinted(Qt::white, 12, ColorScheme::light), QColor(Qt::white));
}

TEST(SpacesMapPainter, TaskFlagsShowForOpenTasksExceptInTheOpenRoom)
{
    SpacesMapScene scene = SpacesMapScene::make(districts());
    const MapCamera camera{scene.box, 1, QSizeF(0, 0)};
    const auto drawn = [&camera](const SpacesMapScene& s) {
        QImage image(int(s.box.width()), int(s.box.height()), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        SpacesMapPainter::markers(painter, camera, s);
        painter.end();
        return image;
    };
    const QImage none = drawn(scene);
    scene.counts = {{QStringLiteral("a"), 2}, {QStringLiteral("b"), 0}};
    const QImage flagged = drawn(scene);
    EXPECT_EQ(none, drawn(SpacesMapScene::make(districts())));
    EXPECT_NE(none, flagged);
    scene.insideId = QStringLiteral("a");
    EXPECT_EQ(drawn(scene), none);
}

TEST(SpacesMapPainter, ALiftedHouseRisesOverASoftShadowAndTurnsWithItsPlot)
{
    const SpacesMapScene scene = SpacesMapScene::make(districts());
    // The plot at (0, 0) spans x −126…126 and y up to 144 (its front corner).
    const auto drawn = [&scene](const Space& space, bool lifted) {
        QImage image(300, 320, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(150, 110);
        SpacesMapPainter::space(painter, scene, space, lifted, false, 0, 0);
        painter.end();
        return image;
    };
    const Space house = plot("a", 0, 0);
    const QImage resting = drawn(house, false);
    const QImage lifted = drawn(house, true);
    // Below the front corner: nothing at rest, a faint blurred shade when lifted.
    const int belowFront = 110 + 144 + 10;
    EXPECT_EQ(qAlpha(resting.pixel(150, belowFront)), 0);
    const int shade = qAlpha(lifted.pixel(150, belowFront));
    EXPECT_GT(shade, 0);
    EXPECT_LT(shade, 64);
    // The house itself is raised by 14 points: its top edge moves up.
    const auto top = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 200)
                    return y;
        return -1;
    };
    EXPECT_NEAR(top(resting) - top(lifted), 14, 1);
    EXPECT_NE(drawn(plot("a", 0, 0, 1), false), resting);
}

TEST(SpacesMapPainter, EveryWalkerLookHasItsFigureTaggedByNumber)
{
    const CityPainter::Symbols& symbols = SpacesMapPainter::walkerSymbols(2, false);
    ASSERT_EQ(symbols.size(), CityPainter::walkerLooks().size());
    for (qsizetype i = 0; i < symbols.size(); ++i) {
        const QImage figure = symbols.value(QStringLiteral("walker-%1").arg(i));
        ASSERT_FALSE(figure.isNull()) << i;
        EXPECT_EQ(QSizeF(figure.size()) / figure.devicePixelRatio(), QSizeF(18, 24)) << i;
        EXPECT_GT(qAlpha(figure.pixel(figure.width() / 2, figure.height() / 2)), 0) << i;
    }
    // A resolution is drawn once and kept.
    EXPECT_EQ(&SpacesMapPainter::walkerSymbols(2, false), &symbols);
}

// While the pixel figures move they are drawn over the kept layers, with
// what lies over them there (the boards, the lamps' glow): at the still
// moment the two passes give the very picture of the one, the kept layer
// alone lacks them, and another moment of their clock shows another pose.
TEST(SpacesMapPainter, MovingResidentsAreDrawnOverTheKeptLayersInTheSameOrder)
{
    SpacesMapScene scene = SpacesMapScene::make(districts());
    scene.pixelLook = true;
    scene.hour = 21;
    SpacesMapCamera state;
    const QSize size(720, 540);
    state.fitTo({size, scene.box, scene.home(), 0, false, std::nullopt});
    const MapCamera camera = state.camera(size, scene.box);
    const auto picture = [&](const SpacesMapScene& with, bool figures) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        SpacesMapPainter::map(painter, camera, with);
        if (figures)
            SpacesMapPainter::movingFigures(painter, camera, with);
        return image;
    };
    const QImage still = picture(scene, false);
    SpacesMapScene moving = scene;
    moving.spriteMs = PixelAvatarView::stillT;
    EXPECT_EQ(picture(moving, true), still);
    EXPECT_NE(picture(moving, false), still) << "the kept layer leaves the figures out";
    // At 650 ms the body has bobbed and a hand waves.
    moving.spriteMs = 650;
    EXPECT_NE(picture(moving, true), still);
    // And so do the walkers' figures.
    EXPECT_NE(SpacesMapPainter::walkerSymbols(1, true, 650).value("walker-0"),
              SpacesMapPainter::walkerSymbols(1, true).value("walker-0"));
}

class SpacesMapViewTest : public ::testing::Test {
protected:
    SpacesMapView view;

    void SetUp() override
    {
        Animations::setEnabled(false);
        view.resize(720, 540);
        view.setNow([] { return QDateTime(QDate(2026, 7, 14), QTime(11, 0)); });
        view.setResidentsEnabled(true);
        view.setLandEnabled(true);
        view.setDistricts(districts());
        view.show();
        QCoreApplication::processEvents();
    }

    std::optional<Target> find(Kind kind, qsizetype district, qsizetype index = 0) const
    {
        for (const Target& t : view.targets())
            if (t.kind == kind && t.district == district && t.index == index)
                return t;
        return std::nullopt;
    }
    std::optional<Target> freeCell(WorldMap::Cell cell) const
    {
        for (const Target& t : view.targets())
            if (t.kind == Kind::freeCell && t.district == 0 && t.cell == cell)
                return t;
        return std::nullopt;
    }
    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, view.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }
    // Presses long enough to pick a house up, carries it and lets go.
    void carry(QPointF from, QPointF to)
    {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view.holdPending(); }, eventWaitMs));
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    void click(QPointF at)
    {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
};

TEST_F(SpacesMapViewTest, TargetsLieOverWhatIsDrawnAndTheTopmostAnswers)
{
    const QList<Target> targets = view.targets();
    const std::optional<Target> house = find(Kind::space, 0, 1);
    ASSERT_TRUE(house);
    // The house's tile is centred on the middle of its plot.
    const WorldMap::DistrictLayout& own = view.scene().layouts.first();
    const QPointF spot = WorldMap::spot(own, own.cells.at(1));
    const QPointF middle = view.camera().toScreen(WorldMap::point(spot.x() + 4.5, spot.y() + 4.5, 0));
    EXPECT_EQ(house->rect.center(), middle);
    EXPECT_EQ(SpacesMapTargets::hit(targets, middle)->kind, Kind::space);
    EXPECT_EQ(SpacesMapTargets::hit(targets, middle)->index, 1);
    EXPECT_TRUE(freeCell({0, 1}) && freeCell({1, 1}));
    // Edges only for the growable old district; none for the new one.
    qsizetype edges = 0;
    for (const Target& t : targets)
        if (t.kind == Kind::edge)
            edges += t.district == 0 ? 1 : 100;
    EXPECT_EQ(edges, 4);
    // Six residents in the new district, two in the first; never below 28 × 36.
    ASSERT_TRUE(find(Kind::resident, 1, 5));
    EXPECT_FALSE(find(Kind::resident, 1, 6));
    EXPECT_GE(find(Kind::resident, 1, 0)->rect.width(), 28);
    EXPECT_GE(find(Kind::resident, 1, 0)->rect.height(), 36);
    const QRectF atTwo = SpacesMapTargets::residentTarget(MapCamera{view.scene().box, 2, QSizeF(0, 0)}, QPointF());
    EXPECT_EQ(atTwo.size(), QSizeF(36, 60));
    // No guide without a guide, no targets at all while a room is open.
    EXPECT_FALSE(find(Kind::guide, 0));
    view.setGuide(SpacesMapView::Guide{});
    ASSERT_TRUE(find(Kind::guide, 0));
    EXPECT_GE(find(Kind::guide, 0)->rect.width(), 44);
    view.setInside(plot("a", 0, 0));
    EXPECT_TRUE(view.targets().isEmpty());
}

TEST_F(SpacesMapViewTest, ClicksOpenTheRoomAddAnIslandGrowTheLandAndChooseAResident)
{
    QSignalSpy inside(&view, &SpacesMapView::insideChanged);
    QSignalSpy added(&view, &SpacesMapView::addRequested);
    QSignalSpy land(&view, &SpacesMapView::landRequested);
    QSignalSpy resident(&view, &SpacesMapView::residentChosen);

    click(freeCell({1, 1})->rect.center());
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first().at(0).toString(), "own");
    EXPECT_EQ(added.first().at(1).value<SpaceMapSpot>(), (SpaceMapSpot{1, 1, std::nullopt}));

    click(find(Kind::resident, 1, 3)->rect.center());
    ASSERT_EQ(resident.size(), 1);
    EXPECT_EQ(resident.first().at(0).toString(), "circle");

    for (const Target& t : view.targets())
        if (t.kind == Kind::edge && t.side == WorldMap::Side::right)
            click(t.rect.center());
    ASSERT_EQ(land.size(), 1);
    EXPECT_EQ(land.first().at(1).value<MapBounds>(), (MapBounds{0, 0, 2, 1}));

    // Without motion the glide is a jump: the room opens at once.
    click(find(Kind::space, 0, 0)->rect.center());
    ASSERT_EQ(inside.size(), 1);
    ASSERT_TRUE(view.inside());
    EXPECT_EQ(view.inside()->id, "a");
    EXPECT_TRUE(view.cameraState().beforeRoom());
    // Nothing takes a click while the room is open.
    click(QPointF(10, 10));
    EXPECT_EQ(added.size(), 1);
    view.setInside(std::nullopt);
    EXPECT_FALSE(view.cameraState().beforeRoom());
    EXPECT_EQ(view.cameraState().scale(), 1);
}

TEST_F(SpacesMapViewTest, ALockedEdgeShowsTheLimitInsteadOfGrowing)
{
    QList<MapDistrict> wide = districts();
    wide[0].land = MapBounds{0, 0, 3, 1};
    view.setDistricts(wide);
    QSignalSpy land(&view, &SpacesMapView::landRequested);
    for (const Target& t : view.targets())
        if (t.kind == Kind::edge && t.side == WorldMap::Side::left)
            click(t.rect.center());
    EXPECT_TRUE(land.isEmpty());
    EXPECT_EQ(view.limitHit(), std::optional<QString>("own"));
    for (const Target& t : view.targets())
        if (t.kind == Kind::edge && t.side == WorldMap::Side::bottom)
            click(t.rect.center());
    EXPECT_EQ(land.size(), 1);
}

TEST_F(SpacesMapViewTest, CarryingAHouseMovesOrSwapsItAndPuttingItBackRaisesItForTurning)
{
    QSignalSpy moves(&view, &SpacesMapView::moveRequested);
    const QPointF a = find(Kind::space, 0, 0)->rect.center();
    const QPointF b = find(Kind::space, 0, 1)->rect.center();
    const QPointF free = freeCell({0, 1})->rect.center();

    carry(a, free);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.at(0).at(0).value<Space>().id, "a");
    EXPECT_EQ(moves.at(0).at(1).value<SpaceMapSpot>(), (SpaceMapSpot{0, 1, std::nullopt}));
    EXPECT_TRUE(view.justMoved());
    // A click on a house just after a drop does nothing.
    QSignalSpy inside(&view, &SpacesMapView::insideChanged);
    click(b);
    EXPECT_TRUE(inside.isEmpty());
    EXPECT_TRUE(waitFor([this] { return !view.justMoved(); }));

    // Onto the other house: both move, the other keeps its own turn.
    moves.clear();
    carry(a, b);
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves.at(0).at(1).value<SpaceMapSpot>(), (SpaceMapSpot{1, 0, std::nullopt}));
    EXPECT_EQ(moves.at(1).at(0).value<Space>().id, "b");
    EXPECT_EQ(moves.at(1).at(1).value<SpaceMapSpot>(), (SpaceMapSpot{0, 0, 3}));

    // Out of the district: nothing moves.
    moves.clear();
    carry(a, QPointF(5, 5));
    EXPECT_TRUE(moves.isEmpty());
    EXPECT_FALSE(view.scene().carried);

    // Held without moving: raised, with the arrows; −1 from no turn is 3.
    carry(a, a);
    EXPECT_TRUE(moves.isEmpty());
    ASSERT_TRUE(view.scene().raised);
    EXPECT_EQ(view.scene().raised->spaceId, "a");
    std::optional<Target> left;
    for (const Target& t : view.targets())
        if (t.kind == Kind::turn && t.delta < 0)
            left = t;
    ASSERT_TRUE(left);
    click(left->rect.center());
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.at(0).at(1).value<SpaceMapSpot>(), (SpaceMapSpot{0, 0, 3}));
    // Escape leaves it raised; a click where nothing takes it lowers it.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_TRUE(view.scene().raised);
    click(QPointF(5, 5));
    EXPECT_FALSE(view.scene().raised);
}

// Put back in its place, a house's turn arrows and hint come in on a spring
// without overshoot; lowered, they leave on a softer one from where they
// stood. Opening a room clears them at once.
TEST_F(SpacesMapViewTest, TheTurnArrowsComeAndGoOnTheirSprings)
{
    Animations::setEnabled(true);
    SpringValue& fade = view.raisedFade();
    // Runs on `spring`, midway between its ends, and lands on `end`.
    const auto runsOn = [&fade](SpringMotion spring, double end) {
        ASSERT_TRUE(fade.running());
        EXPECT_EQ(fade.animation().duration(), spring.settle().count());
        fade.animation().pause();
        fade.animation().setCurrentTime(fade.animation().duration() / 8);
        EXPECT_GT(fade.at(), 0);
        EXPECT_LT(fade.at(), 1);
        fade.animation().setCurrentTime(fade.animation().duration());
        EXPECT_DOUBLE_EQ(fade.at(), end);
    };
    const QPointF a = find(Kind::space, 0, 0)->rect.center();
    carry(a, a);
    ASSERT_TRUE(view.scene().raised);
    runsOn({0.3, 1.0}, 1);
    click(QPointF(5, 5));
    EXPECT_FALSE(view.scene().raised);
    runsOn({0.5, 0.85}, 0);

    carry(a, a);
    runsOn({0.3, 1.0}, 1);
    ASSERT_TRUE(waitFor([this] { return !view.justMoved(); }));
    click(find(Kind::space, 0, 1)->rect.center());
    EXPECT_FALSE(view.scene().raised);
    EXPECT_FALSE(fade.running());
    EXPECT_DOUBLE_EQ(fade.at(), 0);
    Animations::setEnabled(false);
}

TEST_F(SpacesMapViewTest, ALongPressOnAnEdgePlotAsksBeforeCuttingTheLine)
{
    QSignalSpy land(&view, &SpacesMapView::landRequested);
    const QPointF free = freeCell({1, 1})->rect.center();
    for (const bool confirm : {false, true}) {
        send(QEvent::MouseButtonPress, free, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view.holdPending(); }, eventWaitMs));
        send(QEvent::MouseButtonRelease, free, Qt::NoButton);
        QMessageBox* question = view.shrinkQuestion();
        ASSERT_TRUE(question);
        question->findChild<QPushButton*>(confirm ? "spaces.map.removeLine.delete" : "spaces.map.removeLine.cancel")
            ->click();
        EXPECT_TRUE(waitFor([this] { return !view.shrinkQuestion(); }));
    }
    // Cancelled once; confirmed, the bottom row goes.
    ASSERT_EQ(land.size(), 1);
    EXPECT_EQ(land.first().at(1).value<MapBounds>(), (MapBounds{0, 0, 1, 0}));
}

// The wheel zooms within the limits; a touchpad's scroll, +/−, the arrows
// and Escape do not move the map. A camera the user moved stays where it is: a resize no longer
// centres it. A house offers no menu: it is picked up and turned by its
// gestures.
TEST_F(SpacesMapViewTest, TheWheelZoomsWithinTheLimitsAndNoKeyMovesTheCamera)
{
    const double startScale = view.cameraState().scale();
    const QSizeF start = view.cameraState().offset();
    for (const Qt::Key key : {Qt::Key_Plus, Qt::Key_Equal, Qt::Key_Minus, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                              Qt::Key_Down, Qt::Key_Escape}) {
        QTest::keyClick(&view, key);
        EXPECT_DOUBLE_EQ(view.cameraState().scale(), startScale) << key;
        EXPECT_EQ(view.cameraState().offset(), start) << key;
    }
    EXPECT_FALSE(view.cameraState().moved());
    // A touchpad's sideways scroll does not move the map: only a drag does.
    {
        const QPointF centre = QRectF(view.rect()).center();
        QWheelEvent sideways(centre, view.mapToGlobal(centre), QPoint(40, 0), QPoint(120, 0), Qt::NoButton,
                             Qt::NoModifier, Qt::ScrollUpdate, false);
        QApplication::sendEvent(&view, &sideways);
        EXPECT_EQ(view.cameraState().offset(), start);
        EXPECT_DOUBLE_EQ(view.cameraState().scale(), startScale);
        EXPECT_FALSE(view.cameraState().moved());
    }

    const auto wheel = [&](int steps) {
        const QPointF centre = QRectF(view.rect()).center();
        QWheelEvent event(centre, view.mapToGlobal(centre), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
    };
    for (int i = 0; i < 40; ++i)
        wheel(1);
    EXPECT_DOUBLE_EQ(view.cameraState().scale(), WorldMap::maxScale);
    for (int i = 0; i < 60; ++i)
        wheel(-1);
    EXPECT_DOUBLE_EQ(view.cameraState().scale(), WorldMap::minScale);
    EXPECT_TRUE(view.cameraState().moved());
    view.resize(view.size() + QSize(40, 30));
    EXPECT_DOUBLE_EQ(view.cameraState().scale(), WorldMap::minScale);
    EXPECT_TRUE(view.cameraState().moved());

    QSignalSpy moves(&view, &SpacesMapView::moveRequested);
    const QPointF house = find(Kind::space, 0, 1)->rect.center();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, house.toPoint(), view.mapToGlobal(house.toPoint()));
    QCoreApplication::sendEvent(&view, &menu);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(view.scene().carried);
    EXPECT_FALSE(view.scene().raised);
    EXPECT_TRUE(moves.isEmpty());
}

TEST_F(SpacesMapViewTest, ScreenReadersSeeEveryPlaceAsAButtonThatPressesLikeAClick)
{
    view.setGuide(SpacesMapView::Guide{});
    view.raiseSpace(QStringLiteral("own"), QStringLiteral("a"));
    const QList<Target> targets = view.targets();
    QAccessibleInterface* map = QAccessible::queryAccessibleInterface(&view);
    ASSERT_TRUE(map);
    ASSERT_EQ(map->childCount(), targets.size());
    QStringList names;
    for (int i = 0; i < map->childCount(); ++i) {
        QAccessibleInterface* place = map->child(i);
        EXPECT_EQ(place->role(), QAccessible::Button);
        EXPECT_EQ(place->parent(), map);
        EXPECT_EQ(map->indexOfChild(place), i);
        EXPECT_EQ(place->rect().center(), view.mapToGlobal(targets.at(i).rect.toAlignedRect().center()));
        names.append(place->text(QAccessible::Name));
    }
    for (const char* name : {"a", "b", "New island", "Grow the island", "Turn left", "Turn right", "Person 5",
                             "Talk to Vovuvado"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;

    // The place under a point, and pressing it does what a click does.
    QSignalSpy added(&view, &SpacesMapView::addRequested);
    const QPoint free = view.mapToGlobal(freeCell({1, 1})->rect.center().toPoint());
    QAccessibleInterface* under = map->childAt(free.x(), free.y());
    ASSERT_TRUE(under);
    EXPECT_EQ(under->text(QAccessible::Name), "New island");
    under->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first().at(1).value<SpaceMapSpot>(), (SpaceMapSpot{1, 1, std::nullopt}));

    // A hidden map (the world stands in for it) offers no places, and
    // offers them again once shown; a place met before says it is hidden.
    ASSERT_TRUE(view.isVisible());
    QAccessibleInterface* first = map->child(0);
    view.hide();
    EXPECT_EQ(map->childCount(), 0);
    EXPECT_EQ(map->child(0), nullptr);
    EXPECT_TRUE(first->state().invisible);
    view.show();
    EXPECT_EQ(map->childCount(), targets.size());

    // While a room is open there is nothing to press.
    view.setInside(plot("a", 0, 0));
    EXPECT_EQ(map->childCount(), 0);
}

TEST_F(SpacesMapViewTest, TabWalksThroughThePlacesAndReturnPressesTheOneInFocus)
{
    view.setFocus();
    const QList<Target> targets = view.targets();
    QTest::keyClick(&view, Qt::Key_Tab);
    ASSERT_EQ(view.focusedTarget(), std::optional<qsizetype>(0));
    EXPECT_EQ(targets.at(0).label, "a");
    QAccessibleInterface* map = QAccessible::queryAccessibleInterface(&view);
    EXPECT_EQ(map->focusChild(), map->child(0));
    EXPECT_TRUE(map->child(0)->state().focused);

    // On to the free plot at (1, 1); Space adds an island there, Return
    // does nothing.
    qsizetype plotAt = -1;
    for (qsizetype i = 0; i < targets.size(); ++i)
        if (targets.at(i).kind == Kind::freeCell && targets.at(i).cell == WorldMap::Cell{1, 1})
            plotAt = i;
    ASSERT_GT(plotAt, 0);
    for (qsizetype i = 0; i < plotAt; ++i)
        QTest::keyClick(&view, Qt::Key_Tab);
    ASSERT_EQ(view.focusedTarget(), std::optional<qsizetype>(plotAt));
    QSignalSpy added(&view, &SpacesMapView::addRequested);
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Enter);
    EXPECT_TRUE(added.isEmpty());
    QTest::keyClick(&view, Qt::Key_Space);
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first().at(1).value<SpaceMapSpot>(), (SpaceMapSpot{1, 1, std::nullopt}));

    // A house in focus opens its room with Space.
    QSignalSpy inside(&view, &SpacesMapView::insideChanged);
    view.focusTarget(1);
    QTest::keyClick(&view, Qt::Key_Space);
    ASSERT_EQ(inside.size(), 1);
    EXPECT_EQ(view.inside()->id, "b");
    view.setInside(std::nullopt);

    // Shift+Tab from the first place leaves the places.
    view.focusTarget(0);
    QTest::keyClick(&view, Qt::Key_Backtab);
    EXPECT_FALSE(view.focusedTarget());
}

TEST_F(SpacesMapViewTest, AHouseThatLeftItsIslandWhileCarriedStillMovesWhereItIsDropped)
{
    QSignalSpy moves(&view, &SpacesMapView::moveRequested);
    const QPointF a = find(Kind::space, 0, 0)->rect.center();
    const QPointF free = freeCell({0, 1})->rect.center();
    send(QEvent::MouseButtonPress, a, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.holdPending(); }, eventWaitMs));
    QList<MapDistrict> without = districts();
    without[0].spaces.removeFirst();
    view.setDistricts(without);
    send(QEvent::MouseMove, free, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, free, Qt::NoButton);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.first().at(0).value<Space>().id, "a");
    EXPECT_EQ(moves.first().at(1).value<SpaceMapSpot>(), (SpaceMapSpot{0, 1, std::nullopt}));
    EXPECT_TRUE(view.justMoved());
}

TEST_F(SpacesMapViewTest, FramesRunWhileShownWithMotionAndStopWhenHidden)
{
    EXPECT_FALSE(view.running());
    Animations::setEnabled(true);
    view.hide();
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view, eventWaitMs));
    EXPECT_TRUE(view.running());
    view.hide();
    EXPECT_FALSE(view.running());
    Animations::setEnabled(false);
}

// The pixel figures run a clock of their own, ten steps a second from
// zero, while the map is on screen in the pixel look with motion allowed;
// hidden, or in the drawn look, they stand still, and shown again they
// start over.
TEST_F(SpacesMapViewTest, PixelFiguresStepOnTheirOwnClockWhileTheMapRuns)
{
    const bool pixel = PixelWorldSetting::enabled();
    PixelWorldSetting::setEnabled(true);
    Animations::setEnabled(true);
    const auto shown = [this] {
        view.hide();
        view.show();
        view.activateWindow();
        return QTest::qWaitForWindowActive(&view, eventWaitMs);
    };
    ASSERT_TRUE(shown());
    ASSERT_TRUE(view.scene().spriteMs);
    EXPECT_LT(*view.scene().spriteMs, 300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.scene().spriteMs.value_or(0) >= 400; }, eventWaitMs));
    EXPECT_EQ(*view.scene().spriteMs % 100, 0);
    view.hide();
    EXPECT_FALSE(view.scene().spriteMs);
    ASSERT_TRUE(shown());
    ASSERT_TRUE(view.scene().spriteMs);
    EXPECT_LT(*view.scene().spriteMs, 300) << "started over";
    PixelWorldSetting::setEnabled(false);
    EXPECT_FALSE(view.scene().spriteMs);
    PixelWorldSetting::setEnabled(pixel);
    Animations::setEnabled(false);
}

// The program's calm motion (power saving, its "less motion" switch) stops
// the pixel figures as it turns, while the map's own motion, which follows
// the desktop's reduce-motion setting alone, goes on.
TEST_F(SpacesMapViewTest, ThePixelFiguresStandStillWhileTheProgramCalmsItsMotion)
{
    const bool pixel = PixelWorldSetting::enabled();
    const bool active = MacSceneState::shared().active();
    PixelWorldSetting::setEnabled(true);
    Animations::setEnabled(true);
    MacSceneState::shared().setActive(true);
    TempDir dir;
    QSettings defaults(dir.filePath("defaults.ini"), QSettings::IniFormat);
    ManualClock clock;
    AppPreferences preferences(defaults, clock);
    InMemoryDesktopMotion desktop;
    CalmMotionRoot root(preferences, desktop);
    view.hide();
    SpacesMapView map;
    map.resize(720, 540);
    map.setResidentsEnabled(true);
    map.setDistricts(districts());
    map.show();
    map.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&map, eventWaitMs));
    ASSERT_TRUE(map.scene().spriteMs);
    for (const bool saving : {true, false}) {
        SCOPED_TRACE(saving);
        desktop.setPowerSaver(saving);
        EXPECT_EQ(map.scene().spriteMs.has_value(), !saving);
        EXPECT_TRUE(map.running());
        EXPECT_FALSE(map.scene().reduceMotion);
    }
    preferences.setBehavior(QStringLiteral("lessMotion"), true, std::nullopt);
    EXPECT_FALSE(map.scene().spriteMs);
    map.hide();
    MacSceneState::shared().setActive(active);
    PixelWorldSetting::setEnabled(pixel);
    Animations::setEnabled(false);
}

// Running with its clock held, the map has nothing that moved: once shown
// it paints nothing more.
TEST_F(SpacesMapViewTest, AMapWhoseClockStandsPaintsNothingMore)
{
    Animations::setEnabled(true);
    view.hide();
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view, eventWaitMs));
    ASSERT_TRUE(view.running());
    QTest::qWait(150);
    const PaintsSeen paints(view);
    QTest::qWait(500);
    EXPECT_EQ(paints.regions.size(), 0);
    Animations::setEnabled(false);
}

// As the clock moves on, a frame repaints only the parts where the clouds
// and the traffic moved, and the view then shows what painting it whole at
// that moment shows.
TEST_F(SpacesMapViewTest, AFrameRepaintsOnlyWhatMovedAndShowsTheWholeMoment)
{
    const auto at = std::make_shared<QDateTime>(QDate(2026, 7, 14), QTime(11, 0));
    view.setNow([at] { return *at; });
    Animations::setEnabled(true);
    view.hide();
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view, eventWaitMs));
    QTest::qWait(150);
    const PaintsSeen paints(view);
    *at = at->addMSecs(400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.regions.isEmpty(); }, eventWaitMs));
    QTest::qWait(100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QRegion repainted;
    for (const QRegion& region : paints.regions)
        repainted += region;
    qint64 area = 0;
    for (const QRect& part : repainted)
        area += qint64(part.width()) * part.height();
    EXPECT_GT(area, 0);
    EXPECT_LT(area, qint64(view.width()) * view.height() / 4);
    EXPECT_EQ(pixelsUnlikeAWholePaint(view), 0);
    Animations::setEnabled(false);
}

TEST_F(SpacesMapViewTest, AHugeViewDrawsItsStillLayersAtACappedSize)
{
    for (const QSize size : {QSize(720, 540), QSize(9000, 7000)}) {
        view.resize(size);
        QImage shown(size.boundedTo(QSize(800, 600)), QImage::Format_ARGB32_Premultiplied);
        view.render(&shown);
        const QSize still = view.stillSize();
        EXPECT_LE(qint64(still.width()) * still.height(), SpacesMapView::stillPixels) << size.width();
        // Shaped like the view.
        EXPECT_NEAR(double(still.width()) / still.height(), double(size.width()) / size.height(), 0.01);
    }
}

// The text painted with that text, if any.
std::optional<PaintedTexts::Text> painted(const QWidget& view, const QString& text)
{
    for (const PaintedTexts::Text& t : PaintedTexts::of(&view))
        if (t.text == text)
            return t;
    return std::nullopt;
}

TEST_F(SpacesMapViewTest, ADragMovesTheStillLayersAndTheirTextsAndDrawsThemAgainOncePaused)
{
    const QSize size = view.size();
    const auto shot = [this, size] {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        view.render(&image);
        return image;
    };
    const QImage before = shot();
    EXPECT_EQ(view.stillCamera(), view.camera());
    const QPoint house = find(Kind::space, 0, 0)->rect.center().toPoint();
    // The district's board and a house's name tag are declared with what
    // is painted behind them.
    const std::optional<PaintedTexts::Text> board = painted(view, "Mine");
    ASSERT_TRUE(board);
    const ColorScheme scheme = view.scene().scheme;
    EXPECT_EQ(board->behind, Theme::surface().resolve(scheme));
    EXPECT_EQ(board->ink, Theme::text().resolve(scheme));
    EXPECT_TRUE(QRectF(view.rect()).contains(board->rect));
    const std::optional<PaintedTexts::Text> tag = painted(view, SpacesMapRules::nameTag(plot("a", 0, 0)));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->behind, SpacesMapRules::plotColors("home").ink.resolve(scheme));

    const QPoint from(40, 40);
    const QPoint step(30, 20);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, from + step, Qt::LeftButton);
    const QImage moving = shot();
    // Not drawn again: the kept picture moved with the camera, texts too.
    EXPECT_NE(view.stillCamera(), view.camera());
    EXPECT_EQ(moving.pixel(house + step), before.pixel(house));
    ASSERT_TRUE(painted(view, "Mine"));
    EXPECT_EQ(painted(view, "Mine")->rect, board->rect.translated(step));

    // Held still, it is drawn again at the camera, the same picture.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.stillCamera() == view.camera(); }, eventWaitMs));
    const QImage settled = shot();
    EXPECT_EQ(view.stillCamera(), view.camera());
    EXPECT_EQ(settled.pixel(house + step), before.pixel(house));
    EXPECT_NEAR(painted(view, "Mine")->rect.left(), board->rect.left() + step.x(), 0.01);
    send(QEvent::MouseButtonRelease, from + step, Qt::NoButton);
}

TEST(SpacesWorldMode, TheRoomIsCentredBetweenTheBandsAndNeverAboveTheTop)
{
    EXPECT_DOUBLE_EQ(SpacesWorldMode::roomTop(544, 900), 142);
    EXPECT_DOUBLE_EQ(SpacesWorldMode::roomTop(544, 600), 0);
}

} // namespace spaces_map_view_test
