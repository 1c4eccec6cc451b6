/*
 * Checks the goals model and the places that show goals: the goals screen, the section on an
 * island, the step lines of task rows and the beacon. Tests set the fixture's lists and statuses,
 * load the model or let a view do so, and compare the cards, the texts and the route reached by a
 * click. The widgets read the model of the same AppData, so one load reaches those already on
 * screen. The beacon is tested without any data, by painting it into an image and measuring its
 * pixels.
 */
#include "DozudOru/goals/BeaconBadge.h"
#include "DozudOru/goals/GoalCardRow.h"
#include "DozudOru/goals/GoalSheets.h"
#include "DozudOru/goals/GoalStepLabel.h"
#include "DozudOru/goals/GoalStepLines.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/goals/GoalsView.h"
#include "DozudOru/goals/IslandGoalsSection.h"
#include "DozudOru/tests/goals/GoalsFixture.h"

#include "DozudOru/circles/MemberTasksSheet.h"
#include "DozudOru/islands/ClampedLabel.h"
#include "DozudOru/islands/IslandTaskRow.h"
#include "DozudOru/items/ItemRowDelegate.h"
#include "DozudOru/world/PlaceSheet.h"
#include "design-system/Theme.h"
#include "testing/LanguageScope.h"

#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>

namespace goals_screens_test {

using namespace goals_fixture;

class GoalsScreens : public GoalsTest {
protected:
    // Puts a whole list into one comparable value: the id taken from the row's object name, with a
    // bar added when the row draws its divider. "g1|" is thus a card with a line under it.
    static QStringList cards(QWidget& view)
    {
        QStringList found;
        for (GoalCardRow* row : view.findChildren<GoalCardRow*>())
            found.append(row->objectName().mid(QStringLiteral("goal.card.").size()) +
                         (row->showsDivider() ? QStringLiteral("|") : QString()));
        return found;
    }
};

TEST_F(GoalsScreens, TheModelKeepsItsListOnAFailedLoadAndDropsAGoalTheServiceNoLongerShows)
{
    open = "[" + goalJson("g1") + "," + goalJson("g2") + "]";
    runTask(data->goals().load());
    settle();
    ASSERT_EQ(data->goals().open().size(), 2);
    EXPECT_TRUE(data->goals().loaded());
    openStatus = 500;
    // A failed load does not throw; it is reported by failed(), and the two goals stay.
    runTask(data->goals().load());
    settle();
    EXPECT_TRUE(data->goals().failed());
    EXPECT_EQ(data->goals().open().size(), 2);

    service.answer("GET /api/v1/goals/g2", 404, "{}");
    // A 404 both throws to the caller and takes g2 out of the list, since the service no longer
    // shows it.
    EXPECT_THROW(runTask(data->goals().fetchGoal("g2")), ZazorClient::APIError);
    ASSERT_EQ(data->goals().open().size(), 1);
    service.answer("GET /api/v1/goals/g1", 500, "{}");
    EXPECT_THROW(runTask(data->goals().fetchGoal("g1")), ZazorClient::APIError);
    EXPECT_EQ(data->goals().open().size(), 1);  // any other failure leaves the list
}

// An island's badge counts the goals placed on it alone: a goal of another
// island with a step here is that island's.
TEST_F(GoalsScreens, AnIslandsBadgeIsItsOwnGoalFurthestAlong)
{
    // Starts from the common goal text and replaces the island and the steps in it, so both
    // patterns must match the fixture's spelling exactly.
    const auto placed = [](const char* id, const char* spaceId, int done, int total, const QByteArray& steps = "[]") {
        return goalJson(id, "\"progress\":{\"done\":" + QByteArray::number(done) + ",\"total\":" + QByteArray::number(total) + "}")
            .replace("\"spaceId\":\"s1\"", "\"spaceId\":\"" + QByteArray(spaceId) + "\"")
            .replace("\"steps\":[]", "\"steps\":" + steps);
    };
    // g1 at 1 of 2 and g3 at 2 of 4 are level at one half. g2 at 3 of 4 is further along and has a
    // step on s1, so it would win there if steps counted.
    open = "[" + placed("g1", "s1", 1, 2) + "," + placed("g2", "s2", 3, 4, "[" + stepJson("i1", "s1") + "]") + ","
           + placed("g3", "s1", 2, 4) + "]";
    runTask(data->goals().load());
    settle();
    ASSERT_EQ(data->goals().open().size(), 3);
    const std::optional<GoalMath::Badge> here = data->goals().badge(QStringLiteral("s1"));
    ASSERT_TRUE(here);
    EXPECT_EQ(here->title, QStringLiteral("Goal g1")) << "the earlier of two at the same share";
    EXPECT_EQ(here->done, 1);
    EXPECT_EQ(here->total, 2);
    ASSERT_TRUE(data->goals().badge(QStringLiteral("s2")));
    EXPECT_EQ(data->goals().badge(QStringLiteral("s2"))->title, QStringLiteral("Goal g2"));
    // An island without goals has no badge at all, rather than an empty one.
    EXPECT_FALSE(data->goals().badge(QStringLiteral("s3")));
}

TEST_F(GoalsScreens, ChangesRecordTheirEventAndReload)
{
    // The answers decide the "shared" property of the events: the created goal comes back with a
    // circle and the updated one without, hence true and then false.
    service.answer("POST /api/v1/goals", 200, goalJson("g9", R"("circleId":"c1")"));
    service.answer("PATCH /api/v1/goals/g9", 200, goalJson("g9", {}, "owner", "reached"));
    const int before = service.count("GET /api/v1/goals");
    runTask(data->goals().create({"s1", "Trip"}));
    // Changing only the hidden title reloads the list but records no event. That is why three
    // changes give three reloads and just two events.
    Components::Schemas::UpdateGoalBody title;
    title.hideTitle = true;
    runTask(data->goals().update("g9", title));
    Components::Schemas::UpdateGoalBody reach;
    reach.status = Components::Schemas::UpdateGoalBody::StatusPayload::reached;
    runTask(data->goals().update("g9", reach));
    EXPECT_EQ(service.count("GET /api/v1/goals") - before, 3);
    QStringList names;
    // Other events may be recorded as well, so they are filtered by prefix. A QJsonObject keeps
    // its keys sorted, which makes the compact text stable to compare.
    for (const auto& [name, properties] : events)
        if (name.startsWith(u"goal:"))
            names.append(name + QLatin1Char(' ') + QString::fromUtf8(QJsonDocument(properties).toJson(QJsonDocument::Compact)));
    EXPECT_EQ(names, (QStringList{R"(goal:create {"shared":true})", R"(goal:status {"shared":false,"status":"reached"})"}));

    service.answer("POST /api/v1/goals", 422, "{}");
    EXPECT_THROW(runTask(data->goals().create({"s1", "Trip"})), ZazorClient::APIError);
    EXPECT_EQ(service.count("GET /api/v1/goals") - before, 3);  // a refusal reloads nothing
}

TEST_F(GoalsScreens, TheScreenGoesFromLoadingToCardsWithDividersButTheLast)
{
    // While the gate is set the answers wait, so the view can be caught in its loading state.
    service.gate = SharedOutcome<bool>();
    GoalsView view(*data);
    view.show();
    settle();
    EXPECT_TRUE(view.findChild<QWidget*>("goals.loading"));
    // Filled in after the view has asked and still the list it gets, because the answer is put
    // together once the gate opens.
    open = "[" + goalJson("g1") + "," + goalJson("g2") + "," + goalJson("g3") + "]";
    service.gate->resolve(true);
    // Removes the gate, so the later reload is not held.
    service.gate.reset();
    settle();
    EXPECT_EQ(cards(view), (QStringList{"g1|", "g2|", "g3"}));
    auto* first = view.findChild<GoalCardRow*>("goal.card.g1");
    EXPECT_EQ(first->titleText(), u"Goal g1");
    EXPECT_EQ(first->metaText(), u"Mine");
    first->click();
    ASSERT_FALSE(path().isEmpty());
    // The card leads to its goal by changing the route, which can be checked without building the
    // goal's screen.
    EXPECT_EQ(path().last(), Route::goal("g1"));

    // A failed reload keeps the list and says nothing.
    openStatus = 503;
    runTask(view.load());
    settle();
    EXPECT_EQ(cards(view).size(), 3);
    EXPECT_FALSE(view.findChild<QWidget*>("goals.failed"));
}

TEST_F(GoalsScreens, TheArchiveShowsEmptyUntilItArrivesAndAFailureWithARetry)
{
    GoalsView view(*data);
    view.show();
    settle();
    // The open list was answered and is empty, which has its own view, apart from the one for an
    // empty archive.
    EXPECT_TRUE(view.findChild<QWidget*>("goals.empty"));
    archived = "[" + goalJson("a1", {}, "owner", "archived") + "]";
    // Set before the switch to the archive, so that the request this starts is the one held back.
    service.gate = SharedOutcome<bool>();
    view.setArchive(true);
    settle();
    EXPECT_TRUE(view.findChild<QWidget*>("goals.archiveEmpty"));
    service.gate->resolve(true);
    service.gate.reset();
    settle();
    EXPECT_EQ(cards(view), (QStringList{"a1"}));
    EXPECT_EQ(view.findChild<GoalCardRow*>()->metaText(), u"Mine · Archived");

    // On the archive with nothing held, a failed open load shows the error view.
    GoalsView fresh(*data);
    // The archive itself would still be answered with 200, so the error view that follows is owed
    // to the open list alone.
    openStatus = 500;
    archived = "[]";
    fresh.setArchive(true);
    fresh.show();
    settle();
    auto* retry = fresh.findChild<QPushButton*>("goals.retry");
    ASSERT_TRUE(retry);
    // The service recovers before the button is pressed, so the retry can end in the plain empty
    // archive.
    openStatus = 200;
    retry->click();
    settle();
    EXPECT_TRUE(fresh.findChild<QWidget*>("goals.archiveEmpty"));
}

TEST_F(GoalsScreens, ChangingTheCirclesRevisionReloadsEverythingOnTheArchiveButTheRefreshNotTheCircles)
{
    GoalsView view(*data);
    view.setArchive(true);
    view.show();
    settle();
    // Counts are taken once the first load has settled; the later checks compare against them.
    const int goals = service.count("GET /api/v1/goals");
    const int circles = service.count("GET /api/v1/circles");
    EXPECT_EQ(goals, 2);  // open, then archived
    data->raise(AppData::Revision::circles);
    settle();
    EXPECT_EQ(service.count("GET /api/v1/goals"), goals + 2);
    EXPECT_EQ(service.count("GET /api/v1/circles"), circles + 1);
    // F5 repeats both goal loads, which makes four more than at the start, but leaves the circles
    // at the one reload from before.
    QTest::keyClick(&view, Qt::Key_F5);
    settle();
    EXPECT_EQ(service.count("GET /api/v1/goals"), goals + 4);
    EXPECT_EQ(service.count("GET /api/v1/circles"), circles + 1);

    view.findChild<QPushButton*>("goals.new")->click();
    EXPECT_EQ(view.sheets().shown(), u"goal:new");
}

// The goals route opens for a guest too (by its address): the Open segment
// says goals need an account instead of loading for ever; the Archive
// segment asks for the archive and shows the workspace's refusal with a
// retry. "New goal" stays on both.
TEST_F(GoalsScreens, AGuestsScreenSaysTheGoalsNeedAnAccountAndTheArchiveWasRefused)
{
    const auto local = guest();
    // The two segments are checked in one loop, and most expectations turn on the flag: what the
    // Open segment shows is absent in the archive and the other way round.
    for (const bool archive : {false, true}) {
        SCOPED_TRACE(archive);
        GoalsView view(*local);
        view.setArchive(archive);
        view.show();
        settle();
        EXPECT_EQ(view.findChild<QWidget*>("goals.noAccount") != nullptr, !archive);
        EXPECT_EQ(view.findChild<QWidget*>("goals.failed") != nullptr, archive);
        EXPECT_EQ(view.findChild<QPushButton*>("goals.retry") != nullptr, archive);
        EXPECT_FALSE(view.findChild<QWidget*>("goals.loading"));
        EXPECT_TRUE(view.findChild<QPushButton*>("goals.new")->isVisible());
        if (archive) {
            // Asked again, and refused again.
            view.findChild<QPushButton*>("goals.retry")->click();
            settle();
            EXPECT_TRUE(view.findChild<QPushButton*>("goals.retry"));
        }
    }
    // The fixture's service was not asked for goals at all, so the refusal does not come from it.
    EXPECT_EQ(service.count("GET /api/v1/goals"), 0);
}

TEST_F(GoalsScreens, AnIslandListsItsGoalsOnceWithItsLinksAndAGuestHasNoSection)
{
    // Three goals seen from s1: "own" lives there, "visit" lives on s2 but has two steps here, and
    // "far" has nothing to do with it. Two steps must not list "visit" twice.
    open = "[" + goalJson("own") + "," +
           goalJson("visit").replace(R"("spaceId":"s1")", R"("spaceId":"s2")")
               .replace(R"("steps":[])", "\"steps\":[" + stepJson("i1", "s1") + "," + stepJson("i2", "s1") + "]") +
           "," + goalJson("far").replace(R"("spaceId":"s1")", R"("spaceId":"s2")") + "]";
    QWidget host;
    auto* section = new IslandGoalsSection(*data, "s1", &host);
    host.show();
    settle();
    EXPECT_EQ(cards(*section), (QStringList{"own|", "visit"}));
    section->findChild<PressButton*>("islandGoals.all")->click();
    EXPECT_EQ(path().last(), Route::goals());
    section->findChild<PressButton*>("islandGoals.new")->click();
    EXPECT_EQ(section->sheets()->shown(), u"goal:new");

    const auto local = guest();
    QWidget guestHost;
    auto* none = new IslandGoalsSection(*local, "s1", &guestHost);
    guestHost.show();
    settle();
    // The host is shown, so the section must have hidden itself.
    EXPECT_TRUE(none->isHidden());
}

TEST_F(GoalsScreens, AStepLabelNamesItsGoalOnceLoadedAndOpensIt)
{
    Item task;
    task.id = QStringLiteral("i1");
    task.spaceId = QStringLiteral("s1");
    task.title = QStringLiteral("Book the exam");
    task.goalId = QStringLiteral("g1");
    int opened = 0;
    // The row is built before any goals are loaded. The task already carries a goal id, so the
    // label exists, but it stays hidden until the goal is known.
    IslandTaskRow row(*data, task, QStringLiteral("Home · Kitchen"), false, {}, [&] { ++opened; });
    auto* label = row.findChild<GoalStepLabel*>("item.goal.i1");
    ASSERT_TRUE(label);
    row.show();
    EXPECT_TRUE(label->isHidden());
    // The title is cut out of the answer, as for a helper who may not read it. The line then shows
    // a dash in its place and says "help" instead of naming a goal.
    open = "[" + goalJson("g1", {}, "helper").replace(R"("title":"Goal g1",)", "") + "]";
    runTask(data->goals().load());
    settle();
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), u"→ help —");
    {
        // A change of language reaches the line without a reload.
        const LanguageScope russian(QStringLiteral("ru"));
        QEvent changed(QEvent::LanguageChange);
        QCoreApplication::sendEvent(label, &changed);
        EXPECT_EQ(label->text(), u"→ помочь: —");
    }
    // Leaving the scope restores the language, but the label writes its text anew on the event, so
    // it has to be sent once more.
    QEvent back(QEvent::LanguageChange);
    QCoreApplication::sendEvent(label, &back);
    // Between the title and the where line, inside the open area.
    const auto top = [&](const QWidget* widget) { return widget->mapTo(&row, QPoint()).y(); };
    const QList<ClampedLabel*> texts = row.openButton()->findChildren<ClampedLabel*>();
    ASSERT_EQ(texts.size(), 2);
    // For whole pixels, less than top plus one means that the title ends at or above the label's
    // top, so touching is allowed and overlapping is not.
    EXPECT_LT(top(texts[0]) + texts[0]->height(), top(label) + 1);
    EXPECT_LT(top(label) + label->height(), top(texts[1]) + 1);
    // A click on the line opens the goal, one on the title the item.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(path().last(), Route::goal("g1"));
    // The label takes the click for itself, so it does not also open the item underneath.
    EXPECT_EQ(opened, 0);
    QTest::mouseClick(row.openButton(), Qt::LeftButton, {}, texts[0]->geometry().center());
    EXPECT_EQ(opened, 1);
    open = "[]";
    runTask(data->goals().load());
    settle();
    // The task still names g1, but the goal has left the loaded list and the line goes with it.
    EXPECT_TRUE(label->isHidden());
}

TEST_F(GoalsScreens, APaintedTaskRowOfAGoalsStepNamesTheGoalAndOpensIt)
{
    Item task;
    task.id = QStringLiteral("i1");
    task.spaceId = QStringLiteral("s1");
    task.title = QStringLiteral("Book the exam");
    task.goalId = QStringLiteral("g1");
    task.createdAt = task.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    QStandardItemModel model(1, 1);
    QListView list;
    auto* delegate = new ItemRowDelegate({}, &list);
    // The row source ignores the index, so the empty item in the model is painted as this task.
    delegate->setRowSource([task](const QModelIndex&) { return ItemRow::of(task, false, std::nullopt, task.createdAt); });
    GoalStepLines::attach(delegate, &list, *data);
    list.setModel(&model);
    list.setItemDelegate(delegate);
    list.resize(400, 200);
    list.show();
    open = "[" + goalJson("g1") + "]";
    runTask(data->goals().load());
    const QRect rect = list.visualRect(model.index(0, 0));
    // The expected row is laid out by hand, once plain and once with the goal's line. This gives
    // the place where the delegate should have put the line, without reading the pixels.
    const ItemRow row = ItemRow::of(task, false, std::nullopt, task.createdAt);
    ItemRow lined = row;
    lined.setGoalLine(QStringLiteral("→ goal: Goal g1"));
    // The goal's line lies inside the row, under the title.
    EXPECT_GE(lined.layout(rect).height, row.layout(rect).height);
    EXPECT_GT(lined.layout(rect).goal.top(), lined.layout(rect).title.bottom());
    EXPECT_LE(lined.layout(rect).goal.bottom(), rect.top() + lined.layout(rect).height);
    const QPoint onLine = lined.layout(rect).goal.center();
    // Item views receive the mouse on their viewport. The click opens the goal only if the
    // delegate laid the line out at the computed place.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onLine);
    ASSERT_FALSE(path().isEmpty());
    EXPECT_EQ(path().last(), Route::goal("g1"));
}

// The item rows of the place sheet and of a member's sheet name the goal a
// task is a step of, as every list of tasks does.
TEST_F(GoalsScreens, ThePlaceAndMemberSheetsNameTheGoalOfAStep)
{
    Item task;
    task.id = QStringLiteral("i1");
    task.spaceId = QStringLiteral("s1");
    task.title = QStringLiteral("Book the exam");
    task.goalId = QStringLiteral("g1");
    task.assigneeId = QStringLiteral("u2");
    task.createdBy = QStringLiteral("acc1");
    task.createdAt = task.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    // The member's sheet is not given the task, so it has to find it in the store, by its assignee
    // u2. The place sheet is handed the task directly.
    data->store().upsertItem(task);
    open = "[" + goalJson("g1") + "]";
    runTask(data->goals().load());
    MemberPresence bob;
    bob.userId = QStringLiteral("u2");
    bob.name = QStringLiteral("Bob");
    // Functions instead of finished sheets, so that one sheet is built, checked and destroyed
    // before the next.
    const struct {
        const char* list;
        std::function<QWidget*()> make;
    } cases[] = {
        {"place.items",
         [&]() -> QWidget* { return new PlaceSheet(*data, island("s1", "Home"), QStringLiteral("house"), {task}, {}, {}); }},
        {"memberTasks.list", [&]() -> QWidget* { return new MemberTasksSheet(*data, bob, QString(), {}); }},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> sheet(c.make());
        sheet->show();
        settle();
        auto* list = sheet->findChild<QAbstractItemView*>(QString::fromLatin1(c.list));
        ASSERT_NE(list, nullptr) << c.list;
        auto* delegate = qobject_cast<ItemRowDelegate*>(list->itemDelegate());
        ASSERT_NE(delegate, nullptr) << c.list;
        std::optional<ItemRow> shown;
        // A list may hold rows that are no items, and rowOf() gives nothing for those, so the rows
        // are searched for the task's id.
        for (int row = 0; row < list->model()->rowCount() && !shown; ++row) {
            const std::optional<ItemRow> at = delegate->rowOf(list->model()->index(row, 0));
            if (at && at->item().id == task.id)
                shown = at;
        }
        ASSERT_TRUE(shown) << c.list;
        EXPECT_EQ(shown->goalLine(), std::optional<QString>(QStringLiteral("→ goal: Goal g1"))) << c.list;
    }
}

// A reached goal's beacon glows as a shadow of radius 8 at 0.6 of the
// warning colour: soft, strongest at the square's edge and fading out well
// past the old six-point halo, spilling into the room around the badge.
TEST(BeaconBadgeGlow, AReachedGoalsBeaconGlowsAndAGoalUnderWayDoesNot)
{
    // Paints a badge in the middle of a larger transparent canvas, which leaves room on every side
    // for a glow that reaches beyond the badge.
    const auto around = [](int stage) {
        QWidget host;
        host.resize(140, 140);
        auto* badge = new BeaconBadge(stage, &host);
        badge->move((140 - badge->width()) / 2, (140 - badge->height()) / 2);
        QImage image(host.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Only the children are drawn. The host's own background would fill the canvas and hide
        // how transparent the glow is.
        host.render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    };
    // The 40-point square spans 50 to 90; its right edge at 90.
    const QImage reached = around(3);
    // Reads the alpha at a distance to the right of the square, at half its height, where a corner
    // does not affect the fall.
    const auto glowAt = [&](int beyond) { return qAlpha(reached.pixel(90 + beyond, 70)); };
    EXPECT_GT(glowAt(2), glowAt(6));
    EXPECT_GT(glowAt(6), glowAt(10));
    EXPECT_GT(glowAt(10), 0) << "past the old halo";
    // 0.6 of full alpha is 153, and the 2 on top allows for rounding in the blur.
    EXPECT_LE(glowAt(1), int(0.6 * 255) + 2) << "at most 0.6 of the colour";
    EXPECT_EQ(glowAt(30), 0);
    // The image stores its colours multiplied by their alpha. Dividing by alpha below brings the
    // plain colour back: a stored red of 0.4 at alpha 0.5 stands for 0.8.
    const QColor warm = QColor::fromRgba(reached.pixel(92, 70));
    const QColor warning = Theme::warning().current();
    EXPECT_NEAR(warm.redF() / warm.alphaF(), warning.redF(), 0.05);
    EXPECT_NEAR(warm.greenF() / warm.alphaF(), warning.greenF(), 0.05);

    // The stage just below the reached one must leave the pixels around the square untouched, near
    // the edge as well as farther out.
    const QImage underWay = around(2);
    for (const int beyond : {1, 4, 10})
        EXPECT_EQ(qAlpha(underWay.pixel(90 + beyond, 70)), 0) << beyond;
}

}  // namespace goals_screens_test
