/*
 * Drives the row of controls under the pixel world first alone, through setState() and its
 * signals, then inside PixelWorldView, which fills in that state and answers the clicks. The views
 * made here get a renderer without art and a fixed clock, so the tests read geometry, state and
 * signals rather than pictures. The beacon tests load goals into the fixture's application data
 * first and then read engineState(), whose beacon list has one entry per island.
 */
#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/islands/IslandWorldWithDrawer.h"
#include "DozudOru/islands/SheetHero.h"
#include "DozudOru/tests/goals/GoalsFixture.h"
#include "DozudOru/world/PixelFrameRenderer.h"
#include "DozudOru/world/PixelWorldControls.h"
#include "DozudOru/world/PixelWorldView.h"
#include "design-system/Theme.h"
#include "l10n/generated/Habits.h"
#include "l10n/generated/Islands.h"

#include <QtGui/QAccessible>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace pixel_world_controls_test {

using goals_fixture::goalJson;
using goals_fixture::GoalsTest;

// Due dates here are counted from this one moment, so what is overdue does not depend on the day
// the tests run.
const QDateTime now(QDate(2026, 7, 14), QTime(11, 0));

Space island(const QString& id)
{
    Space made;
    made.id = id;
    made.name = QStringLiteral("Island ") + id;
    made.kind = QStringLiteral("home");
    return made;
}

// The id is built from the arguments: island a, area left gives aleftd with a due date and aleft
// without. A dated and an undated item in one area stay apart, but two undated ones would share an
// id.
Item at(const QString& spaceId, const QString& area, std::optional<QDateTime> due)
{
    Item item;
    item.id = spaceId + area + (due ? QStringLiteral("d") : QString());
    item.spaceId = spaceId;
    item.title = item.id;
    item.dueAt = std::move(due);
    item.place = ItemPlace{area, std::nullopt, std::nullopt};
    return item;
}

// Looks the dots up by number from 0 and stops at the first one not found, so a position in the
// list is the island's index.
QList<QAbstractButton*> dots(PixelWorldControls& controls)
{
    QList<QAbstractButton*> found;
    for (int i = 0; auto* dot = controls.findChild<QAbstractButton*>(QStringLiteral("world.dot.%1").arg(i)); ++i)
        found.append(dot);
    return found;
}

TEST(PixelWorldControls, TheRowFollowsTheIslandsItsPlacesAndThePlant)
{
    L10n::configure(QStringLiteral("en"), {});
    PixelWorldControls controls;
    PixelWorldControls::State state;
    state.spaces = {island("a")};
    // Both items count towards the left place; the one due a day ago is what makes it hot.
    state.marks = PixelScene::marks({at("a", "left", now.addDays(-1)), at("a", "left", std::nullopt)}, now);
    state.sprout = HabitMath::Stage::bush;
    controls.setState(state);
    // isVisible() is false for children of a window that is not shown, so the checks on the plant
    // button need this.
    controls.show();
    EXPECT_EQ(controls.findChild<QLabel*>(QStringLiteral("world.controls.name"))->text(), QStringLiteral("Island a"));
    EXPECT_TRUE(dots(controls).isEmpty());  // one island: no dots
    auto* habits = controls.findChild<QPushButton*>(QStringLiteral("world.habits"));
    EXPECT_TRUE(habits->isVisible());
    EXPECT_EQ(habits->text(), PixelWorldControls::habitText(HabitMath::Stage::bush));
    // Places: the hot one names its count in the danger colour's place.
    auto* left = controls.findChild<QAbstractButton*>(QStringLiteral("world.place.left"));
    auto* right = controls.findChild<QAbstractButton*>(QStringLiteral("world.place.right"));
    ASSERT_TRUE(left && right && controls.findChild<QAbstractButton*>(QStringLiteral("world.place.house")));
    EXPECT_EQ(left->accessibleDescription(), L10n::Islands::placeCount(2));
    EXPECT_EQ(right->accessibleDescription(), QStringLiteral("empty"));
    QSignalSpy areas(&controls, &PixelWorldControls::areaChosen);
    QTest::mouseClick(right, Qt::LeftButton);
    ASSERT_EQ(areas.size(), 1);
    EXPECT_EQ(areas.first().first().toString(), QStringLiteral("right"));

    state.spaces.append(island("b"));
    controls.setState(state);
    ASSERT_EQ(dots(controls).size(), 2);
    // The dots' discs (8 across) stand 6 apart.
    QCoreApplication::processEvents();
    // Geometry is read only after events were processed, when the layout has placed the new dot.
    EXPECT_EQ(dots(controls).at(1)->geometry().center().x() - dots(controls).at(0)->geometry().center().x(), 8 + 6);
    QSignalSpy chosen(&controls, &PixelWorldControls::islandChosen);
    QTest::mouseClick(dots(controls).at(1), Qt::LeftButton);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().first().toInt(), 1);
    // Still the first: the click only emits islandChosen, and the row stays on the state it was
    // given until setState() is called again.
    EXPECT_EQ(controls.findChild<QWidget*>(QStringLiteral("world.dots"))->accessibleName(),
              QStringLiteral("Island 1 of 2"));

    state.overview = true;
    controls.setState(state);
    EXPECT_FALSE(habits->isVisible());
    // Back out of the overview, so that the missing plant alone accounts for the hidden button.
    state.overview = false;
    state.sprout.reset();
    controls.setState(state);
    EXPECT_FALSE(habits->isVisible());
}

// Without the art the renderer draws nothing, which the controls do not need.
std::unique_ptr<PixelWorldView> world(const QList<Space>& spaces)
{
    auto view = std::make_unique<PixelWorldView>(std::make_unique<PixelFrameRenderer>(nullptr));
    view->setNow([] { return now; });
    view->setSpaces(spaces);
    view->resize(704, 480);
    return view;
}

TEST(PixelWorldControls, TheViewShowsItsControlsUnderTheSceneAndFollowsThem)
{
    L10n::configure(QStringLiteral("en"), {});
    auto view = world({island("a"), island("b")});
    // The items sit on different islands, so the marks tell which one the row describes: a has the
    // hot right place, b the single item on the left.
    view->setItems({at("b", "left", std::nullopt), at("a", "right", now.addDays(-2))});
    EXPECT_EQ(view->controls(), nullptr);
    EXPECT_EQ(view->sceneSize(), view->size());
    view->setShowsControls(true);
    view->show();
    PixelWorldControls* controls = view->controls();
    ASSERT_TRUE(controls && controls->isVisible());
    // Strictly less: some rows stay free between the scene and the controls.
    EXPECT_LT(view->sceneSize().height(), view->height() - controls->height());
    EXPECT_EQ(controls->geometry().bottom(), view->height() - 1);
    EXPECT_TRUE(controls->state().marks.value(QStringLiteral("right")).hot);

    // Here the view answers the dot: it moves the focus and hands the row the marks of island b.
    QTest::mouseClick(dots(*controls).at(1), Qt::LeftButton);
    EXPECT_EQ(view->current(), 1);
    EXPECT_EQ(controls->state().marks.value(QStringLiteral("left")).count, 1);
    QSignalSpy areas(view.get(), &PixelWorldView::areaChosen);
    // The house has no items on b and can still be chosen; the signal carries the focused island
    // and the area's name.
    QTest::mouseClick(controls->findChild<QAbstractButton*>(QStringLiteral("world.place.house")), Qt::LeftButton);
    ASSERT_EQ(areas.size(), 1);
    EXPECT_EQ(areas.first().at(0).value<Space>().id, QStringLiteral("b"));
    EXPECT_EQ(areas.first().at(1).toString(), QStringLiteral("house"));

    // No island in focus: no controls.
    view->setCurrent(-1);
    // The pointer taken earlier is still used, so the controls are hidden here and not destroyed.
    EXPECT_FALSE(controls->isVisible());
    EXPECT_EQ(view->sceneSize(), view->size());
}

// The scene is one picture named after its island, with nothing read
// after the name (the places row has its own name), and its adjustment
// steps between the islands.
TEST(PixelWorldControls, TheAccessibilityAdjustmentStepsBetweenIslands)
{
    L10n::configure(QStringLiteral("en"), {});
    QList<QString> events;
    // The recorder is shared by the program and refers to the local list, so it is replaced at the
    // end of the test, before the list goes.
    AppAnalytics::setRecorder([&events](const QString& name, const QJsonObject&) { events.append(name); });
    auto view = world({island("a"), island("b")});
    view->show();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view.get());
    ASSERT_TRUE(face && face->actionInterface());
    EXPECT_EQ(face->role(), QAccessible::Graphic);
    EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8("World: \u201cIsland a\u201d island"));
    EXPECT_EQ(face->text(QAccessible::Description), QString());
    QAccessibleActionInterface* actions = face->actionInterface();
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(view->current(), 1);
    EXPECT_EQ(events, QList<QString>{QStringLiteral("world:island_switch")});
    // Past the last island the host is asked for the overview.
    QSignalSpy overview(view.get(), &PixelWorldView::overviewRequested);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(overview.size(), 1);
    EXPECT_EQ(view->current(), 1);
    // The request for the overview left the focus on the second island, so one step back reaches
    // the first.
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(view->current(), 0);
    AppAnalytics::setRecorder({});
}

TEST(PixelWorldControls, ThePlantButtonExplainsThePlant)
{
    L10n::configure(QStringLiteral("en"), {});
    auto view = world({island("a")});
    view->setShowsControls(true);
    view->show();
    // Emitted by hand, so the test does not depend on the plant button being visible. The box has
    // to open without blocking, as it is looked up while still open.
    Q_EMIT view->controls()->habitsClicked();
    auto* hint = view->findChild<QMessageBox*>(QStringLiteral("world.habitHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), L10n::Habits::World::hint());
    hint->reject();
}

class PixelWorldBeacons : public GoalsTest {};

TEST_F(PixelWorldBeacons, EachIslandShowsTheHighestBeaconOfItsOpenGoals)
{
    // Goals belong to s1 unless their JSON is changed; g3 is moved by replacing the id together
    // with its quotes, so longer words containing it stay whole. That leaves two goals on s1, one
    // on s2 and none on s3.
    open = "[" + goalJson("g1") + "," + goalJson("g2", R"("progress":{"done":2,"total":4})") + "," +
           goalJson("g3", R"("progress":{"done":0,"total":3})").replace("\"s1\"", "\"s2\"") + "]";
    runTask(data->goals().load());
    settle();
    auto view = world({island("s1"), island("s2"), island("s3")});
    view->setAppData(data.get());
    const PixelWorldEngine::State state = view->engineState(now);
    // s1 shows the 2 of g2, which has two of four done. A goal with nothing done gives 0, which
    // differs from no value, the answer for an island without goals.
    EXPECT_EQ(state.beacons, (QList<std::optional<qint64>>{2, 0, std::nullopt}));
    EXPECT_EQ(state.sprouts, (QList<std::optional<QString>>{std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_FALSE(state.lantern);
    // Without the application state nothing is lit.
    view->setAppData(nullptr);
    EXPECT_EQ(view->engineState(now).beacons, (QList<std::optional<qint64>>{std::nullopt, std::nullopt, std::nullopt}));
}

// The island world beside the drawer of the spaces' pixel home and the
// island heroes of sheets show them too.
TEST_F(PixelWorldBeacons, TheDrawersWorldAndASheetsIslandHeroShowTheBeacons)
{
    open = "[" + goalJson("g2", R"("progress":{"done":2,"total":4})") + "]";
    runTask(data->goals().load());
    settle();
    IslandWorldWithDrawer drawer(*data, {});
    drawer.setSpaces({island("s1"), island("s2")});
    auto* scene = drawer.findChild<PixelWorldView*>(QStringLiteral("island.world.scene"));
    ASSERT_NE(scene, nullptr);
    // s2 has no goal this time, so its entry is empty rather than 0.
    EXPECT_EQ(scene->engineState(now).beacons, (QList<std::optional<qint64>>{2, std::nullopt}));

    SheetHero hero(SheetHero::Art::island(island("s1"), data.get()), QStringLiteral("Move"), std::nullopt);
    auto* heroScene = hero.findChild<PixelWorldView*>();
    ASSERT_NE(heroScene, nullptr);
    // The hero's world holds just the one island, so its list has a single entry.
    EXPECT_EQ(heroScene->engineState(now).beacons, (QList<std::optional<qint64>>{2}));
}

}  // namespace pixel_world_controls_test
