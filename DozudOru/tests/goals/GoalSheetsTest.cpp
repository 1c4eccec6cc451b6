/*
 * Drives the goal sheets as widgets over a scripted service and checks both what they show and
 * which bodies they send. A case scripts the answers it needs, builds a sheet with a callback that
 * keeps what it is handed, and calls settle() so that answers and coroutines have had their turn
 * before it reads the result. Widgets are found by object name. A second service.answer() for the
 * same path replaces the first, which is how one case goes from a failure to a success. Where the
 * Return key or Cancel matters, the sheet is presented through a SheetHost.
 */
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/GoalMoneyFields.h"
#include "DozudOru/finance/GoalMoneyProgress.h"
#include "DozudOru/goals/GoalMoneySheet.h"
#include "DozudOru/goals/GoalStepRow.h"
#include "DozudOru/goals/GoalStepSheet.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/goals/NewGoalSheet.h"
#include "DozudOru/tests/goals/GoalsFixture.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"

#include <QtCore/QTimer>
#include <QtGui/QAccessible>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace goal_sheets_test {

using namespace goals_fixture;
using Components::Schemas::Goal;
using Components::Schemas::NewGoalStep;

class GoalSheets : public GoalsTest {
protected:
    // Finance on, with one account in euros.
    void finance()
    {
        // Turns the module on and scripts the answer, but loads nothing: a case whose sheet must
        // find the account as soon as it is built runs finance().load() itself afterwards.
        data->setModules({QStringLiteral("finance")});
        service.answer("GET /api/v1/finance", 200,
                       R"({"profile":{"baseAsset":"EUR","monthStart":1},"accounts":[{"id":"acc-eur","name":"Savings",)"
                       R"("kind":"card","assets":[{"code":"EUR","opening":"0"}],"balances":[],"archived":false,)"
                       R"("version":1,"updatedAt":"2026-01-01T00:00:00.000Z"}],"categories":[],"objects":[],"institutions":[]})");
    }
    // Returns the texts in index order, so a position in an expected list is also the number to
    // pass to setCurrentIndex().
    static QStringList items(QComboBox* box)
    {
        QStringList found;
        for (int i = 0; i < box->count(); ++i)
            found.append(box->itemText(i));
        return found;
    }
};

// The sheet is asked for "sp", which the fixture makes a private island, so it has to fall back to
// the first island it does offer. The rest follows one step from the pickers to the callback.
TEST_F(GoalSheets, TheStepSheetPreselectsAnOpenIslandAndOffersItsCirclesPeople)
{
    // Empty until the callback runs, so a step that was never handed over differs from one handed
    // over with empty fields.
    std::optional<NewGoalStep> handed;
    GoalStepSheet sheet(*data, false, QStringLiteral("sp"), [&handed](NewGoalStep step) -> QCoro::Task<> {
        handed = step;
        co_return;
    });
    EXPECT_FALSE(sheet.canAdd());
    sheet.show();
    settle();
    EXPECT_EQ(sheet.spaceId(), u"s1");  // the private island is never offered
    auto* island = sheet.findChild<QComboBox*>("goalStep.island");
    // "Secret" is missing from the list although the store holds it and the caller named it.
    EXPECT_EQ(items(island), (QStringList{"Home", "Dacha"}));
    auto* who = sheet.findChild<QComboBox*>("goalStep.who");
    // Home is owned by a user, not by a circle, so there is nobody to offer besides the account
    // itself.
    EXPECT_EQ(items(who), (QStringList{"Whoever takes it", "Me"}));
    island->setCurrentIndex(1);
    // Dacha belongs to circle c1. Its two active members are the account, which is listed as "Me",
    // and u2, who is listed as Bob.
    EXPECT_EQ(items(who), (QStringList{"Whoever takes it", "Me", "Bob"}));
    who->setCurrentIndex(2);
    // In Qt setCurrentIndex() does not emit activated(), which stands for a choice made by the
    // user. It is emitted by hand so that the sheet takes Bob as a deliberate pick.
    Q_EMIT who->activated(2);
    island->setCurrentIndex(0);  // Bob is kept though Home does not offer him
    sheet.findChild<QLineEdit*>("goalStep.title")->setText("  Paint the fence ");
    auto* add = sheet.findChild<QPushButton*>("goalStep.confirm");
    ASSERT_TRUE(add->isEnabled());
    add->click();
    settle();
    ASSERT_TRUE(handed);
    // The spaces typed around the title are trimmed before the step is handed on.
    EXPECT_EQ(handed->title, u"Paint the fence");
    EXPECT_EQ(handed->spaceId, u"s1");
    ASSERT_TRUE(handed->assignees);
    // The island went back to s1, yet the assignee is still u2: changing the island does not reset
    // a person already picked.
    EXPECT_EQ(handed->assignees->first().id, u"u2");
}

// Return in the step's title ends the edit: the step is added by its
// button only.
TEST_F(GoalSheets, ReturnInTheStepSheetAddsNothing)
{
    // A counter rather than a flag, so that the expected zero covers every call.
    int handed = 0;
    QWidget window;
    window.resize(700, 600);
    window.show();
    SheetHost host(&window);
    // The sheet is presented in a host because Return matters at that level: a line edit lets the
    // key go on to its parents, and a Qt dialog answers an unhandled Return by pressing its
    // default button. A sheet shown alone would not exercise that path.
    host.present("step", [&]() -> QWidget* {
        return new GoalStepSheet(*data, false, QStringLiteral("sp"), [&handed](NewGoalStep) -> QCoro::Task<> {
            ++handed;
            co_return;
        });
    });
    ASSERT_NE(host.dialog(), nullptr);
    settle();
    auto* title = host.dialog()->findChild<QLineEdit*>("goalStep.title");
    title->setFocus();
    QTest::keyClicks(title, "Paint the fence");
    // The button has to be enabled first. With a disabled button nothing could be added anyway,
    // and the zero below would prove nothing.
    ASSERT_TRUE(host.dialog()->findChild<QPushButton*>("goalStep.confirm")->isEnabled());
    QTest::keyClick(title, Qt::Key_Return);
    settle();
    EXPECT_EQ(handed, 0);
    EXPECT_TRUE(host.isPresented());
}

// The second constructor argument is what makes this the helper's sheet. The island named by the
// caller is one that may be offered, so it is kept, unlike "sp" in the case above.
TEST_F(GoalSheets, AHelpersStepSheetHasNoPickerAndGivesTheStepToTheHelper)
{
    std::optional<NewGoalStep> handed;
    GoalStepSheet sheet(*data, true, QStringLiteral("s2"), [&handed](NewGoalStep step) -> QCoro::Task<> {
        handed = step;
        co_return;
    });
    sheet.show();
    settle();
    // isHidden() reports that the widget itself was hidden, whatever the state of its parents, so
    // it holds for a picker that is built and then put away.
    EXPECT_TRUE(sheet.findChild<QComboBox*>("goalStep.who")->isHidden());
    EXPECT_EQ(sheet.spaceId(), u"s2");
    sheet.findChild<QLineEdit*>("goalStep.title")->setText("Call");
    sheet.findChild<QPushButton*>("goalStep.confirm")->click();
    settle();
    // Both levels are checked before first() is called, since the step may be missing and so may
    // its list of assignees.
    ASSERT_TRUE(handed && handed->assignees);
    // No picker was shown, so the sheet filled in the assignee itself: acc1, the account the
    // fixture's goals belong to.
    EXPECT_EQ(handed->assignees->first().id, u"acc1");
}

// Walks through the whole form in one go, so each part builds on the state left by the one before:
// island, hidden title, steps, a refused creation and then a successful one.
TEST_F(GoalSheets, TheNewGoalFormSendsItsBodyAndOpensTheGoal)
{
    std::optional<Goal> created;
    NewGoalSheet sheet(*data, QStringLiteral("s2"), [&created](const Goal& goal) { created = goal; });
    sheet.show();
    EXPECT_FALSE(sheet.canCreate());  // no island until the circles answered
    settle();
    EXPECT_EQ(sheet.island(), u"s2");
    // An island owned by the user is marked as "Mine", while one owned by a circle carries the
    // circle's name. That name comes from the circles answer, so the list can only be read after
    // settle().
    EXPECT_EQ(items(sheet.findChild<QComboBox*>("goalForm.island")), (QStringList{"Mine · Home", "Shared · Family · Dacha"}));
    // The form opened on s2, a shared island, where the choice to hide the title is not offered.
    // It appears below once Home is picked.
    EXPECT_TRUE(sheet.findChild<QCheckBox*>("goalForm.hideTitle")->isHidden());
    sheet.findChild<QComboBox*>("goalForm.island")->setCurrentIndex(0);
    auto* hide = sheet.findChild<QCheckBox*>("goalForm.hideTitle");
    EXPECT_FALSE(hide->isHidden());
    hide->setChecked(true);
    sheet.findChild<QComboBox*>("goalForm.island")->setCurrentIndex(1);
    EXPECT_TRUE(hide->isHidden());  // hidden, and still sent
    auto* suggest = sheet.findChild<QPushButton*>("goalForm.suggest");
    suggest->click();
    suggest->click();
    // The two presses give rows 0 to 7. The titles repeat: position 6 carries the same one as
    // position 2, and the last title check of the removals relies on that.
    EXPECT_EQ(sheet.steps().size(), 8);
    // A step row holds no button of its own: the list's delete action is
    // its right-click entry.
    EXPECT_FALSE(sheet.findChild<QPushButton*>("goalForm.step.remove"));
    // Remembered before row 1 is deleted: this title must move up from position 2 to position 1,
    // which shows that the row asked for was removed and not a neighbour.
    const QString third = sheet.steps()[2].title;
    QWidget* row = sheet.findChild<QWidget*>("goalForm.step.1");
    ASSERT_TRUE(row);
    // With this policy Qt builds the context menu from the widget's own actions, so the entry
    // found below is the one a right click would show.
    EXPECT_EQ(row->contextMenuPolicy(), Qt::ActionsContextMenu);
    QAction* entry = ActionMenu::find(row, QStringLiteral("goalForm.step.delete"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->text(), L10n::Common::delete_());
    const QString first = sheet.steps()[0].title;
    entry->trigger();
    // The rows are looked up again by name after this. Names follow the position, so with seven
    // steps left the last row is goalForm.step.6.
    settle();
    ASSERT_EQ(sheet.steps().size(), 7);
    EXPECT_EQ(sheet.steps()[0].title, first);
    EXPECT_EQ(sheet.steps()[1].title, third);
    // A click selects no row, and the Delete key is no key of the form's;
    // a row reached with Tab opens the same menu with the menu key.
    QWidget* before = sheet.findChild<QWidget*>("goalForm.step.5");
    QWidget* last = sheet.findChild<QWidget*>("goalForm.step.6");
    ASSERT_TRUE(before && last);
    // A widget has focus only while its window is active, so the focus checks below would fail
    // without this.
    QApplication::setActiveWindow(&sheet);
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_FALSE(last->hasFocus());
    // Focus is given as if by Tab, because a click has just been shown not to give it.
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Delete);
    EXPECT_EQ(sheet.steps().size(), 7);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(last->hasFocus());
    QStringList offered;
    // The menu runs its own event loop and blocks the sendEvent() below until it closes. The timer
    // therefore has to be set beforehand; it fires inside that loop, notes the entries and picks
    // one.
    QTimer::singleShot(0, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Without a popup the list stays empty, and the comparison after the event reports it.
        if (!menu)
            return;
        for (const QAction* action : menu->actions())
            offered << action->text();
        // Nothing is highlighted when the menu opens: Down moves to the first entry and Return
        // triggers it.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // Keyboard is the reason Qt gives when the menu key is pressed. The event is sent directly to
    // the row, at its centre.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, last->rect().center(), last->mapToGlobal(last->rect().center()));
    QCoreApplication::sendEvent(last, &menuKey);
    settle();
    EXPECT_EQ(offered, QStringList{L10n::Common::delete_()});
    ASSERT_EQ(sheet.steps().size(), 6);
    // Of the positions 0 to 7, 1 and 7 are gone, so the last step is the one that stood at 6, with
    // the same title as the one at 2.
    EXPECT_EQ(sheet.steps().last().title, third);
    auto* title = sheet.findChild<QLineEdit*>("goalForm.title");
    // Spaces alone count as no title.
    title->setText("   ");
    EXPECT_FALSE(sheet.canCreate());
    title->setText("  Trip to the sea ");

    service.answer("POST /api/v1/goals", 500, "{}");
    sheet.findChild<QPushButton*>("goalForm.confirm")->click();
    settle();
    EXPECT_FALSE(sheet.findChild<QLabel*>("goalForm.error")->isHidden());
    // A failed creation leaves the form as it was, down to the untrimmed spaces, so the user can
    // try again without typing anything anew.
    EXPECT_EQ(title->text(), u"  Trip to the sea ");
    EXPECT_FALSE(created);

    service.answer("POST /api/v1/goals", 200, goalJson("g7"));
    sheet.findChild<QPushButton*>("goalForm.confirm")->click();
    settle();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->id, u"g7");
    // Two bodies were sent, one for each press of the button. The last one belongs to the creation
    // that succeeded.
    const QJsonObject body = bodies("POST /api/v1/goals").last();
    EXPECT_EQ(body.value("title").toString(), u"Trip to the sea");
    EXPECT_EQ(body.value("spaceId").toString(), u"s2");
    // The box was ticked while Home was selected and then hidden by the change to Dacha; its value
    // still travels with the goal.
    EXPECT_EQ(body.value("hideTitle").toBool(), true);
    // A due date that was not set is left out of the body, as money is below, rather than sent as
    // null.
    EXPECT_FALSE(body.contains("dueAt"));
    // Eight suggested steps less the two deleted from the menus.
    EXPECT_EQ(body.value("steps").toArray().size(), 6);
    EXPECT_FALSE(body.contains("money"));
}

// A step row shows its whole title and island, however long, wrapped at
// the row's width; a screen reader hears which step goes to which island.
TEST_F(GoalSheets, AStepRowShowsItsTextsWholeAndNamesItself)
{
    const QString title = QStringLiteral("Call every school in the district about the entrance exams and their dates");
    const QString island = QStringLiteral("Shared · Family · The summer house by the lake beyond the hills");
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* row = new GoalStepRow(title, island, [] {});
    layout->addWidget(row);
    // The stretch takes the height left over, so the row gets what its wrapped texts ask for and
    // is not pulled to the full 400.
    layout->addStretch(1);
    host.resize(220, 400);
    host.show();
    settle();
    for (const auto& [name, text] : {std::pair{"goalForm.step.title", title}, std::pair{"goalForm.step.island", island}}) {
        SCOPED_TRACE(name);
        auto* label = row->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), text);
        // More than two line heights means at least three lines at this width, so the text can be
        // neither cut nor elided to one line.
        EXPECT_GT(label->height(), 2 * label->fontMetrics().lineSpacing()) << "wrapped over the lines it takes";
        EXPECT_LE(label->width(), row->width());
    }
    // Asks the interface a screen reader would use. The title is the name and the island the
    // description, so the two can be spoken as separate facts.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(row);
    ASSERT_TRUE(spoken);
    EXPECT_EQ(spoken->text(QAccessible::Name), title);
    EXPECT_EQ(spoken->text(QAccessible::Description), island);
}

TEST_F(GoalSheets, AnUnreadableSavingsAmountBlocksTheGoalWithItsError)
{
    finance();
    NewGoalSheet sheet(*data, std::nullopt, [](const Goal&) {});
    sheet.show();
    settle();
    settle();
    auto* fields = sheet.findChild<GoalMoneyFields*>();
    ASSERT_FALSE(fields->isHidden());
    EXPECT_EQ(sheet.findChild<QComboBox*>("goal.money.asset")->currentText(), u"EUR");
    sheet.findChild<QLineEdit*>("goalForm.title")->setText("Bike");
    // No amount has been entered yet. The savings part is optional, so a title is enough.
    EXPECT_TRUE(sheet.canCreate());
    auto* amount = sheet.findChild<QLineEdit*>("goal.money.amount");
    auto* error = sheet.findChild<QLabel*>("goal.money.amountError");
    // Three decimals where the euro takes two, a zero target and plain text: each has to block the
    // form and show the error by itself.
    for (const char* bad : {"12.345", "0", "abc"}) {
        amount->setText(bad);
        EXPECT_FALSE(sheet.canCreate()) << bad;
        EXPECT_FALSE(error->isHidden()) << bad;
    }
    // A space between thousands and a comma before the decimals are accepted. The amount is kept
    // in cents, so 1234.50 becomes "123450".
    amount->setText("1 234,5");
    EXPECT_TRUE(error->isHidden());
    ASSERT_TRUE(fields->value());
    EXPECT_EQ(fields->value()->target.amount, u"123450");
    // The first entry of the account list stands for no account; the scripted one follows at index
    // 1.
    EXPECT_FALSE(fields->value()->accountId);
    sheet.findChild<QComboBox*>("goal.money.account")->setCurrentIndex(1);
    EXPECT_EQ(fields->value()->accountId, u"acc-eur");

    service.answer("POST /api/v1/goals", 200, goalJson("g8"));
    // Counted before the press because the goals may have been loaded already; what matters is the
    // difference.
    const int piggies = service.count("GET /api/v1/goals");
    sheet.findChild<QPushButton*>("goalForm.confirm")->click();
    settle();
    const QJsonObject money = bodies("POST /api/v1/goals").last().value("money").toObject();
    EXPECT_EQ(money.value("target").toObject().value("amount").toString(), u"123450");
    EXPECT_EQ(money.value("accountId").toString(), u"acc-eur");
    EXPECT_EQ(service.count("GET /api/v1/goals") - piggies, 2);  // the model's reload and the piggy banks
}

TEST_F(GoalSheets, TheSavingsSheetSavesRemovesWithNullAndWaitsWhileOffline)
{
    finance();
    // Loaded before the sheet is built, so that the account named by the goal is known to it.
    runTask(data->finance().load());
    const QByteArray withMoney = goalJson("g1", R"("money":{"target":{"amount":"150050","asset":"EUR"},"accountId":"acc-eur","complete":false})");
    const Goal goal = Goal::fromJson(QJsonDocument::fromJson(withMoney).object());
    std::optional<Goal> saved;
    GoalMoneySheet sheet(*data, goal, [&saved](Goal changed) -> QCoro::Task<> {
        saved = changed;
        co_return;
    });
    sheet.show();
    settle();
    // 150050 cents are 1500.50, and the field shows them without the trailing zero.
    EXPECT_EQ(sheet.findChild<QLineEdit*>("goal.money.amount")->text(), u"1500.5");
    auto* save = sheet.findChild<QPushButton*>("goal.money.save");
    // Save is offered although nothing has been changed yet.
    ASSERT_TRUE(save->isEnabled());
    service.answer("PATCH /api/v1/goals/g1", 500, "{}");
    save->click();
    settle();
    EXPECT_FALSE(sheet.findChild<QLabel*>("goal.money.error")->isHidden());
    // A refusal shows its error in the sheet and hands nothing to the opener. The sheet stays
    // usable, and the removal below goes through on it.
    EXPECT_FALSE(saved);

    service.answer("PATCH /api/v1/goals/g1", 200, goalJson("g1"));
    sheet.findChild<QPushButton*>("goal.money.remove")->click();
    settle();
    ASSERT_TRUE(saved);
    const QList<QJsonObject> sent = bodies("PATCH /api/v1/goals/g1");
    // One body from the failed save and one from the removal. The failed save is counted too,
    // since a request is recorded whatever its answer.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].value("money").toObject().value("target").toObject().value("amount").toString(), u"150050");
    EXPECT_EQ(sent[0].value("money").toObject().value("accountId").toString(), u"acc-eur");
    // The key has to be present with an explicit null. Checking contains() as well keeps a body
    // that merely lacks the key from being taken for a removal.
    EXPECT_TRUE(sent[1].contains("money"));
    EXPECT_TRUE(sent[1].value("money").isNull());

    offline("GET /api/v1/finance");
    // The load fails without throwing out of runTask(); the failure shows in the state the next
    // sheet finds.
    runTask(data->finance().load());
    GoalMoneySheet waiting(*data, goal, [](Goal) -> QCoro::Task<> { co_return; });
    waiting.show();
    settle();
    EXPECT_FALSE(waiting.findChild<QPushButton*>("goal.money.save")->isEnabled());
    // Removing the savings stays possible while saving waits for finance.
    EXPECT_TRUE(waiting.findChild<QPushButton*>("goal.money.remove")->isEnabled());
}

// Cancel closes the savings sheet also while it saves; the save goes on
// and still hands the goal to the opener.
TEST_F(GoalSheets, TheSavingsSheetClosesOnCancelWhileItSaves)
{
    finance();
    runTask(data->finance().load());
    const Goal goal = Goal::fromJson(QJsonDocument::fromJson(goalJson("g1")).object());
    // Holds back the answer to the PATCH until resolve() is called, which keeps the sheet in the
    // middle of its save for as long as the case needs.
    SharedOutcome<bool> gate;
    service.held.insert("PATCH /api/v1/goals/g1", gate);
    service.answer("PATCH /api/v1/goals/g1", 200, goalJson("g1"));
    // Declared before the window and the host, so it outlives the sheet. The callback writes to it
    // after the sheet has closed.
    std::optional<Goal> saved;
    QWidget window;
    window.resize(700, 600);
    window.show();
    SheetHost host(&window);
    host.present("money", [&]() -> QWidget* {
        return new GoalMoneySheet(*data, goal, [&saved](Goal changed) -> QCoro::Task<> {
            saved = changed;
            co_return;
        });
    });
    ASSERT_NE(host.dialog(), nullptr);
    settle();
    // This goal has no savings yet, so an amount has to be typed before Save can be pressed.
    host.dialog()->findChild<QLineEdit*>("goal.money.amount")->setText("25");
    auto* save = host.dialog()->findChild<QPushButton*>("goal.money.save");
    ASSERT_TRUE(save->isEnabled());
    save->click();
    settle();
    // Shows that the request is already on its way, so the cancel that follows really falls into
    // the save.
    ASSERT_EQ(bodies("PATCH /api/v1/goals/g1").size(), 1);
    host.dialog()->findChild<QPushButton*>("goalMoney.cancel")->click();
    settle();
    EXPECT_FALSE(host.isPresented());
    // The answer arrives with the sheet already gone, so the rest of the save must not depend on
    // its widgets.
    gate.resolve(true);
    settle();
    EXPECT_TRUE(saved);
}

TEST_F(GoalSheets, TheSavingsProgressShowsWhatTheServiceCounted)
{
    // Builds the progress widget for a viewer and a piece of money JSON. An empty function stands
    // for "no action", which is what the widget goes by when it decides whether to ask if the goal
    // is reached.
    const auto progress = [](const char* viewer, const QByteArray& money, bool withReach) {
        const Goal goal = Goal::fromJson(QJsonDocument::fromJson(goalJson("g1", "\"money\":" + money, viewer)).object());
        return std::make_unique<GoalMoneyProgress>(goal, std::nullopt, false, withReach ? std::function<void()>([] {}) : nullptr);
    };
    // The target is complete but names no account, and two currencies have no rate, so one value
    // covers several notes at once.
    const QByteArray bare = R"({"target":{"amount":"100000","asset":"RUB"},"missing":["USD","EUR"],"complete":true})";
    auto owner = progress("owner", bare, true);
    EXPECT_TRUE(owner->findChild<QLabel*>("goal.money.noAccount"));
    // The currencies keep the order in which the service sent them.
    EXPECT_EQ(owner->findChild<QLabel*>("goal.money.noRate")->text(), u"No rate: USD, EUR");
    EXPECT_TRUE(owner->findChild<QPushButton*>("goal.money.reach"));
    auto member = progress("member", bare, false);
    // The note about the missing account is for the owner; a member looking at the same goal does
    // not get it.
    EXPECT_FALSE(member->findChild<QLabel*>("goal.money.noAccount"));
    EXPECT_FALSE(member->findChild<QPushButton*>("goal.money.reach"));  // no action, no question

    // A balance in overdraft reads below zero, as the finance screen writes it.
    const std::pair<const char*, QString> cases[] = {{"15050", QStringLiteral("150.50 ₽ of 1,000 ₽")},
                                                     {"-15050", QStringLiteral("−150.50 ₽ of 1,000 ₽")}};
    // Amounts are in hundredths: 15050 reads 150.50, while the target of 100000 drops its empty
    // decimals and reads 1,000. The negative one starts with a real minus sign, not a hyphen, so
    // the texts must match exactly.
    for (const auto& [saved, shown] : cases) {
        auto overdraft = progress(
            "owner", QByteArray(R"({"target":{"amount":"100000","asset":"RUB"},"saved":")") + saved + R"(","complete":false})",
            false);
        EXPECT_EQ(overdraft->findChild<QLabel*>("goal.money.amounts")->text(), shown) << saved;
    }
}

// The question whether the goal is reached keeps its button beside it, at
// the trailing end, while both fit; a narrow place puts the button under it
// at the leading edge, and the question wraps rather than being cut.
TEST_F(GoalSheets, TheReachQuestionPutsItsButtonBesideOrUnderIt)
{
    const Goal goal = Goal::fromJson(
        QJsonDocument::fromJson(
            goalJson("g1", R"("money":{"target":{"amount":"100000","asset":"RUB"},"saved":"100000","complete":true})"))
            .object());
    GoalMoneyProgress progress(goal, std::nullopt, false, [] {});
    auto* prompt = progress.findChild<QWidget*>("goal.money.prompt");
    auto* question = progress.findChild<QLabel*>("goal.money.question");
    auto* reach = progress.findChild<QPushButton*>("goal.money.reach");
    ASSERT_TRUE(prompt && question && reach);
    // Heights are measured in lines of the question's own font, so the checks do not depend on
    // which font is installed.
    const int line = question->fontMetrics().lineSpacing();
    // Gives the widget exactly the height it asks for at this width, then lets the pending layout
    // run. A wrong heightForWidth() would show up as a prompt that does not fit.
    const auto layOut = [&](int width) {
        progress.resize(width, progress.heightForWidth(width));
        progress.show();
        QApplication::processEvents();
    };

    layOut(600);
    // QRect::right() is the last pixel inside, one less than x plus width. In a prompt 600 wide
    // with an inset of 12 the button ends at 587.
    EXPECT_EQ(reach->geometry().right(), prompt->width() - 1 - 12);
    EXPECT_LT(question->geometry().right(), reach->x());
    // Under two line heights means that the question still stands on a single line.
    EXPECT_LT(question->height(), 2 * line);
    EXPECT_EQ(question->geometry().center().y(), reach->geometry().center().y());

    layOut(150);
    EXPECT_EQ(reach->x(), question->x());
    // bottom() is the last pixel too: adding 1 gives the first free row, and 8 is the gap before
    // the button.
    EXPECT_EQ(reach->y(), question->geometry().bottom() + 1 + 8);
    EXPECT_LE(question->geometry().right(), prompt->width() - 1 - 12);
    EXPECT_GE(question->height(), 2 * line);
    EXPECT_LE(prompt->geometry().bottom(), progress.height() - 1) << "the prompt keeps the room it needs";
}

}  // namespace goal_sheets_test
