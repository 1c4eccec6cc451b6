/*
 * Puts a goal view on screen against a scripted service and checks what it draws, what it sends
 * and how it reacts to failures. The tests write the goal JSON, register it as the answer to a
 * request, show the view and let pending work settle before looking widgets up by object name.
 * Modules, scripted answers and the view's own state are changed between steps, so the order of
 * calls matters: an answer has to be in place before the action that requests it.
 */
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/goals/GoalSheets.h"
#include "DozudOru/goals/GoalView.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/tests/goals/GoalsFixture.h"
#include "design-system/Theme.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace goal_detail_test {

using namespace goals_fixture;

class GoalDetail : public GoalsTest {
protected:
    // The answer is registered before the view exists so that its first load finds it. A later
    // call for the same goal replaces the earlier answer, which lets one test show several
    // variants of g1. The caller owns the view.
    std::unique_ptr<GoalView> show(const QByteArray& goal)
    {
        service.answer("GET /api/v1/goals/g1", 200, goal);
        auto view = std::make_unique<GoalView>(*data, "g1");
        view->show();
        settle();
        return view;
    }
    // Searches all descendants, not just direct children. It tests existence rather than
    // visibility, so a hidden widget still counts as present.
    static bool has(QWidget& view, const char* name) { return view.findChild<QWidget*>(name) != nullptr; }
};

TEST_F(GoalDetail, WhatEachViewerIsOffered)
{
    data->setModules({QStringLiteral("finance")});
    // A fragment of object members without outer braces, because goalJson places it inside the
    // goal it builds.
    const QByteArray progress = R"("progress":{"done":3,"total":3},"contributions":[{"userId":"u2","done":3}])";
    struct Case {
        const char* viewer;
        const char* status;
        QStringList shown;
        QStringList absent;
    };
    // A name missing from both lists of a row is not checked. The member row, for instance, says
    // nothing about goal.restore.
    const QList<Case> cases{
        {"owner", "open", {"goal.money.edit", "goal.addStep", "goal.hideTitle", "goal.closeHint", "goal.close", "goal.archive"},
         {"goal.helperNote", "goal.restore"}},
        {"member", "open", {"goal.addStep", "goal.closeHint", "goal.close", "goal.archive"},
         {"goal.money.edit", "goal.hideTitle", "goal.helperNote"}},
        {"helper", "open", {"goal.helperNote", "goal.addStep"},
         {"goal.money.edit", "goal.hideTitle", "goal.closeHint", "goal.close", "goal.archive", "goal.restore"}},
        {"owner", "reached", {"goal.restore", "goal.hideTitle"},
         {"goal.addStep", "goal.money.edit", "goal.close", "goal.closeHint"}},
    };
    for (const Case& c : cases) {
        const auto view = show(goalJson("g1", progress, c.viewer, c.status));
        for (const QString& name : c.shown)
            EXPECT_TRUE(has(*view, name.toUtf8().constData())) << c.viewer << " " << c.status << " " << name.toStdString();
        for (const QString& name : c.absent)
            EXPECT_FALSE(has(*view, name.toUtf8().constData())) << c.viewer << " " << c.status << " " << name.toStdString();
        const auto* heading = view->findChild<QLabel*>("goal.stepsHeading");
        // Of the four rows only the helper one expects "Your steps"; the owner and member rows
        // expect "Steps".
        EXPECT_EQ(heading->text(), QString::fromLatin1(c.viewer) == u"helper" ? u"Your steps" : u"Steps");
    }
    // Finance off: no savings button even for the owner.
    data->setModules({});
    EXPECT_FALSE(has(*show(goalJson("g1")), "goal.money.edit"));
}

// While the goal is open, the savings button waits once the finance data
// goes offline, and goes with the finance module.
TEST_F(GoalDetail, TheSavingsButtonFollowsTheFinanceData)
{
    data->setModules({QStringLiteral("finance")});
    const auto view = show(goalJson("g1"));
    auto* money = view->findChild<QPushButton*>("goal.money.edit");
    ASSERT_TRUE(money);
    EXPECT_TRUE(money->isEnabled());
    offline("GET /api/v1/finance");
    runTask(data->finance().load());
    settle();
    // The pointer from before the reload is used again here, so the button has to be disabled in
    // place, not rebuilt. After the module is switched off the button is looked up afresh, as the
    // old pointer may dangle.
    EXPECT_FALSE(money->isEnabled());
    data->setModules({});
    settle();
    EXPECT_FALSE(has(*view, "goal.money.edit"));
}

TEST_F(GoalDetail, StepsByIslandWithNamesAndAStepOpensItsItem)
{
    // Steps i1 and i3 share island s1 and i2 sits on s9, so three steps should give two island
    // groups.
    const QByteArray steps = "\"steps\":[" + stepJson("i1", "s1", true, R"([{"kind":"user","id":"u2"}])") + "," +
                             stepJson("i2", "s9", false, R"([{"kind":"person","id":"p1"}])") + "," +
                             stepJson("i3", "s1") + "]";
    QByteArray goal = goalJson("g1");
    // The replacement matches the exact text of an empty steps list; without a match the goal
    // would stay stepless.
    goal.replace(R"("steps":[])", steps);
    const auto view = show(goal);
    QStringList islands;
    for (QLabel* name : view->findChildren<QLabel*>("goal.island.name"))
        islands.append(name->text());
    // Island s9 has no name to show, so its heading is a dash.
    EXPECT_EQ(islands, (QStringList{"Home", "—"}));
    QWidget* home = view->findChild<QWidget*>("goal.island.s1");
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->findChild<QWidget*>("goal.step.i3"));
    EXPECT_EQ(view->findChild<QWidget*>("goal.step.i1")->findChild<QLabel*>("goal.step.people")->text(), u"Bob");
    // User u2 is shown as Bob, while person p1 on i2 produces no people label at all.
    EXPECT_FALSE(view->findChild<QWidget*>("goal.step.i2")->findChild<QLabel*>("goal.step.people"));
    // A done step reads struck through in the muted colour.
    const QLabel* done = view->findChild<QWidget*>("goal.step.i1")->findChild<QLabel*>("goal.step.title");
    EXPECT_TRUE(done->font().strikeOut());
    EXPECT_EQ(done->palette().color(QPalette::WindowText), Theme::textMuted().current());
    // The cast is unchecked, so a step row must derive from QAbstractButton. The route is read
    // straight after the click without settling, so navigation has to happen synchronously.
    static_cast<QAbstractButton*>(view->findChild<QWidget*>("goal.step.i2"))->click();
    EXPECT_EQ(path().last(), Route::item("i2"));
}

TEST_F(GoalDetail, A404ClearsTheGoalWhileAnOfflineLoadKeepsItWithTheErrorLine)
{
    const auto view = show(goalJson("g1"));
    ASSERT_TRUE(view->goal());
    offline("GET /api/v1/goals/g1");
    runTask(view->load());
    settle();
    EXPECT_TRUE(view->goal());
    EXPECT_TRUE(has(*view, "goal.error"));
    // The goal is still held from the first load at this point, so an empty goal afterwards can
    // only come from the 404.
    service.answer("GET /api/v1/goals/g1", 404, "{}");
    runTask(view->load());
    settle();
    EXPECT_FALSE(view->goal());
    auto* retry = view->findChild<QPushButton*>("goal.retry");
    ASSERT_TRUE(retry);
    service.answer("GET /api/v1/goals/g1", 200, goalJson("g1"));
    retry->click();
    settle();
    EXPECT_TRUE(view->goal());
    EXPECT_FALSE(has(*view, "goal.error"));
}

TEST_F(GoalDetail, TheSwitchAndStatusButtonsSendOnlyTheirFieldAndClosingAMoneyGoalReloadsThePiggyBanks)
{
    const auto view = show(goalJson("g1", R"("money":{"target":{"amount":"100000","asset":"RUB"},"complete":false})"));
    service.answer("PATCH /api/v1/goals/g1", 500, "{}");
    auto* toggle = view->findChild<QCheckBox*>("goal.hideTitle");
    toggle->click();
    EXPECT_FALSE(toggle->isChecked());  // the stored value until the service answers
    settle();
    // Looked up again because settling may have rebuilt the switch. The failed PATCH leaves it
    // unchecked.
    EXPECT_FALSE(view->findChild<QCheckBox*>("goal.hideTitle")->isChecked());
    EXPECT_TRUE(has(*view, "goal.error"));
    EXPECT_FALSE(view->busy());

    // Counted beforehand so that the requests made while opening the view stay out of the later
    // difference.
    const int piggies = service.count("GET /api/v1/goals");
    service.answer("PATCH /api/v1/goals/g1",
                   200, goalJson("g1", R"("money":{"target":{"amount":"100000","asset":"RUB"},"complete":false})", "owner", "archived"));
    // The gate must be set before the click so that the PATCH is held and the busy state can be
    // observed. Resolving it releases the answer, and resetting it lets later requests through.
    service.gate = SharedOutcome<bool>();
    view->findChild<QPushButton*>("goal.archive")->click();
    settle();
    // While the change is in flight the other status buttons stay usable.
    EXPECT_TRUE(view->busy());
    EXPECT_TRUE(view->findChild<QPushButton*>("goal.close")->isEnabled());
    EXPECT_TRUE(view->findChild<QPushButton*>("goal.archive")->isEnabled());
    service.gate->resolve(true);
    service.gate.reset();
    settle();
    const QList<QJsonObject> sent = bodies("PATCH /api/v1/goals/g1");
    // The PATCH that failed with 500 is recorded too, hence two bodies: the switch first, then the
    // status change.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0], QJsonObject({{"hideTitle", true}}));
    EXPECT_EQ(sent[1], QJsonObject({{"status", "archived"}}));
    EXPECT_TRUE(has(*view, "goal.restore"));
    // The model's reload and the piggy banks' own.
    EXPECT_EQ(service.count("GET /api/v1/goals") - piggies, 2);
    EXPECT_EQ(data->finance().piggies().size(), 0);
}

TEST_F(GoalDetail, AStepAddedFromTheSheetReplacesTheGoal)
{
    QByteArray goal = goalJson("g1");
    goal.replace(R"("steps":[])", "\"steps\":[" + stepJson("i1", "s2") + "]");
    const auto view = show(goal);
    // Only the POST answer contains i2; the scripted GET still returns i1 alone. Finding i2 at the
    // end therefore proves that the view took the goal from the POST answer.
    QByteArray added = goalJson("g1");
    added.replace(R"("steps":[])", "\"steps\":[" + stepJson("i1", "s2") + "," + stepJson("i2", "s2") + "]");
    service.answer("POST /api/v1/goals/g1/steps", 200, added);
    view->findChild<QPushButton*>("goal.addStep")->click();
    EXPECT_EQ(view->sheets().shown(), u"goal:step");
    // Calls the view directly instead of filling in the sheet, so the click above only proves that
    // the sheet opens.
    runTask(view->addStep({"Buy", "s2"}));
    settle();
    EXPECT_TRUE(has(*view, "goal.step.i2"));
}

}  // namespace goal_detail_test
