/*
 * Checks the shared-finance widgets by clicking and typing into them and reading what they show,
 * with the scripted service behind the account's model. A test registers answers, loads the model,
 * builds a view, sheet or panel on it and finds the children by object name, so renaming a widget
 * breaks the lookups here. The signed-in user is acc1, which decides what counts as one's own.
 * After a load or a click the tests call settle() before they look for the result.
 */
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceShareCreateSheet.h"
#include "DozudOru/finance/FinanceShareInviteSheet.h"
#include "DozudOru/finance/FinanceSharePanel.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/finance/FinanceShareSettingsSheet.h"
#include "design-system/ui/SheetHost.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/finance/FinanceView.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/finance/FinanceTogetherFixtures.h"
#include "api/client/NetworkError.h"
#include "testing/LanguageScope.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace finance_together_views_test {

using namespace app_data_fixture;
using namespace finance_together_fixtures;

class FinanceTogetherViews : public AppDataAccountTest {
protected:
    // Both sets of answers have to be in place before the load, because loading the finance model
    // also fills the shared lists. A test that changes only shared answers later can reload the
    // shared model alone.
    void load(const QList<QByteArray>& shares)
    {
        finance_fixtures::answerLoad(service);
        answerTogether(service, shares);
        runTask(data->finance().load());
        settle();
    }
    FinanceTogetherModel& together() { return data->finance().together(); }
};

TEST_F(FinanceTogetherViews, AnInvitationRefusedByTheServiceStaysWithTheReasonAndOfflineDisablesAnswers)
{
    const LanguageScope english(QStringLiteral("en"));
    // The view is built before the load, so the invitation can appear only if the view follows the
    // model's changes.
    FinanceView view(*data);
    // The user is invited and active nowhere, which is the state where the invitation and the hint
    // are shown together.
    load({shareJson("s2", "Trip", {memberJson("u2", "active"), memberJson("acc1", "invited")})});
    ASSERT_TRUE(view.findChild<QWidget*>("finance.share.invitation.s2"));
    EXPECT_TRUE(view.findChild<QLabel*>("finance.share.hint"));

    service.answer(QStringLiteral("POST /api/v1/finance/shares/s2/accept"), 409,
                   R"({"error":{"code":"share_full","message":"x"}})");
    // The click below needs a real button, so a missing one ends the test at the assertion instead
    // of crashing it.
    auto* accept = view.findChild<QPushButton*>("finance.share.accept");
    ASSERT_TRUE(accept);
    QTest::mouseClick(accept, Qt::LeftButton);
    settle();
    auto* failure = view.findChild<QLabel*>("finance.share.failure");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text(), u"The budget already has six people");
    // A refused answer leaves the invitation in place, with the reason shown beside it.
    EXPECT_TRUE(view.findChild<QWidget*>("finance.share.invitation.s2"));

    // From here the list of shares fails as a lost connection, not as a refusal with a status.
    service.routes.insert(QStringLiteral("GET /api/v1/finance/shares"), [](const ZazorClient::Request&) -> ZazorClient::Response {
        throw ZazorClient::NetworkError(NetworkFailure::hostNotFound, QStringLiteral("no route"));
    });
    runTask(together().load());
    settle();
    // Looked up again, since the reload may have replaced the button found earlier.
    EXPECT_FALSE(view.findChild<QPushButton*>("finance.share.accept")->isEnabled());
    EXPECT_FALSE(view.findChild<QPushButton*>("finance.share.new")->isEnabled());
}

TEST_F(FinanceTogetherViews, NewBudgetOpensTheFormWhichTrimsAndLimitsTheName)
{
    FinanceView view(*data);
    load({});
    QTest::mouseClick(view.findChild<QPushButton*>("finance.share.new"), Qt::LeftButton);
    settle();
    // Asserted because the next line reads through the optional sheet.
    ASSERT_TRUE(view.sheet());
    EXPECT_EQ(view.sheet()->kind, FinanceSheet::Kind::shareNew);

    // The form is built directly on the model, apart from the view, so that its fields can be
    // driven without a dialog around it.
    FinanceShareCreateSheet sheet(together());
    auto* name = sheet.findChild<QLineEdit*>("finance.share.name");
    auto* save = sheet.findChild<QPushButton*>("finance.share.save");
    // Only whitespace: nothing is left once it is trimmed, so saving stays disabled.
    QTest::keyClicks(name, QStringLiteral(" \t "));
    EXPECT_FALSE(save->isEnabled());
    name->clear();
    // The field has to cut the text down to the limit. The check compares with the constant, so it
    // holds for any limit up to seventy.
    QTest::keyClicks(name, QString(70, QLatin1Char('x')));
    EXPECT_EQ(name->text().size(), FinanceShareCreateSheet::nameLimit);
    name->clear();
    // The spaces stay in the typed text to show that they are removed from what is sent; the
    // request body below has "Home" alone.
    QTest::keyClicks(name, QStringLiteral("  Home  "));
    service.answer(QStringLiteral("POST /api/v1/finance/shares"), 201,
                   shareJson("s7", "Home", {memberJson("acc1", "active")}));
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::mouseClick(save, Qt::LeftButton);  // a double click sends one request
    settle();
    EXPECT_EQ(service.count(QStringLiteral("POST /api/v1/finance/shares")), 1);
    QJsonObject body;
    for (const ZazorClient::Request& request : service.requests) {
        // The last match wins, and the count above has shown that there is only one.
        if (ScriptedService::key(request) == u"POST /api/v1/finance/shares")
            body = QJsonDocument::fromJson(request.body.value_or(QByteArray())).object();
    }
    EXPECT_EQ(body.value(u"name").toString(), u"Home");
    // The test never touches the rule, so this is the one the form starts with.
    EXPECT_EQ(body.value(u"rule").toString(), u"equal");
    EXPECT_EQ(together().selected(), std::optional<QString>(QStringLiteral("s7")));
}

TEST_F(FinanceTogetherViews, ThePanelOffersTheOwnerInviteAndSettingsAndOthersALeaveThatAsksFirst)
{
    const LanguageScope english(QStringLiteral("en"));
    FinanceView view(*data);
    // The user is the owner here, and the other members cover the three statuses: u2 is active, u4
    // invited and u3 has left.
    load({shareJson("s1", "Home",
                    {memberJson("acc1", "active"), memberJson("u2", "active", "Dana"), memberJson("u4", "invited", "Marat"),
                     memberJson("u3", "left", "Ivan")},
                    "acc1")});
    ASSERT_TRUE(view.findChild<FinanceSharePanel*>());
    EXPECT_FALSE(view.findChild<QLabel*>("finance.share.hint"));
    // Invited members show in the header, those who left do not.
    EXPECT_TRUE(view.findChild<QWidget*>("finance.share.memberChip.u4"));
    EXPECT_FALSE(view.findChild<QWidget*>("finance.share.memberChip.u3"));
    EXPECT_FALSE(view.findChild<QPushButton*>("finance.share.leave"));
    QTest::mouseClick(view.findChild<QPushButton*>("finance.share.settings"), Qt::LeftButton);
    settle();
    ASSERT_TRUE(view.sheet());
    EXPECT_EQ(view.sheet()->kind, FinanceSheet::Kind::shareSettings);
    // The sheet carries the id of the share whose button was clicked, so the settings open for
    // that budget.
    EXPECT_EQ(view.sheet()->shareId, u"s1");
    ASSERT_TRUE(view.sheetHost().dialog());
    EXPECT_TRUE(view.sheetHost().dialog()->findChild<FinanceShareSettingsSheet*>());
    // Closed before the next click, so that the checks after it see the invite sheet and not this
    // one.
    view.setSheet(std::nullopt);
    QTest::mouseClick(view.findChild<QPushButton*>("finance.share.invite"), Qt::LeftButton);
    settle();
    EXPECT_EQ(view.sheet()->kind, FinanceSheet::Kind::shareInvite);
    ASSERT_TRUE(view.sheetHost().dialog());
    EXPECT_TRUE(view.sheetHost().dialog()->findChild<FinanceShareInviteSheet*>());
    view.setSheet(std::nullopt);

    // Somebody else's budget: Leave, which asks; a refusal is shown under
    // the header.
    answerTogether(service, {shareJson("s1", "Home", {memberJson("acc1", "active"), memberJson("u1", "active", "Dana")})});
    // The new answer names no owner, so it falls to u1. After this load acc1 is a plain member,
    // and the buttons change accordingly.
    runTask(together().load());
    settle();
    EXPECT_FALSE(view.findChild<QPushButton*>("finance.share.invite"));
    auto* leave = view.findChild<QPushButton*>("finance.share.leave");
    ASSERT_TRUE(leave);
    service.answer(QStringLiteral("POST /api/v1/finance/shares/s1/leave"), 403,
                   R"({"error":{"code":"share_owner_cannot_leave","message":"x"}})");
    QTest::mouseClick(leave, Qt::LeftButton);
    // Looked up straight after the click, without settling. The question has to be open by then
    // and must not block, or the test would never reach this line.
    auto* ask = view.findChild<QMessageBox*>("finance.share.leaveConfirm");
    ASSERT_TRUE(ask);
    // The question carries the budget's name in its title.
    EXPECT_EQ(ask->windowTitle(), u"Home");
    ask->findChild<QPushButton*>("finance.share.leaveConfirm.confirm")->click();
    settle();
    // The refusal counts as an answer: the request goes out once and is not repeated.
    EXPECT_EQ(service.count(QStringLiteral("POST /api/v1/finance/shares/s1/leave")), 1);
    auto* failure = view.findChild<QLabel*>("finance.share.panelFailure");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text(), u"Not saved — try again");  // that code takes the general text
}

TEST_F(FinanceTogetherViews, TabsNarrowTheRecordsAndTheSummaryToOnePerson)
{
    const LanguageScope english(QStringLiteral("en"));
    // Two others are active and u4 is only invited, so the four tabs are the whole budget, the
    // user's own, and one each for u2 and u3.
    const QList<QByteArray> members = {memberJson("acc1", "active"), memberJson("u2", "active", "Dana"),
                                       memberJson("u3", "active", "Aliya"), memberJson("u4", "invited", "Marat")};
    // The figures fit together: 3000000 and 1200000 paid make the total of 4200000, or 1400000 for
    // each of three. That leaves u2 owing 200000 and u3 owing 1400000, together the 1600000 that
    // acc1 paid beyond the share.
    answerTogether(service, {shareJson("s1", "Home", members)},
                   fullSummaryJson({summaryMemberJson("acc1", "Me", "3000000", "1400000"),
                                    summaryMemberJson("u2", "Dana", "1200000", "1400000"),
                                    summaryMemberJson("u3", "Aliya", "0", "1400000")},
                                   {transferJson("u2", "acc1", "200000"), transferJson("u3", "acc1", "1400000")},
                                   R"("USDT@TRC20","BTC")"));
    // One record is by acc1 and two are by u2, so the tabs can be told apart by count: three, two
    // and one. This and the next two answers replace the empty ones from answerTogether and so
    // must follow it.
    service.answer("GET /api/v1/finance/shares/s1/operations", 200,
                   finance_fixtures::pageJson({sharedOperationJson("o1", "acc1", "expense", "450000", "Groceries"),
                                               sharedOperationJson("o2", "u2", "income", "100000"),
                                               sharedOperationJson("o3", "u2", "transfer", "5000")}));
    service.answer("GET /api/v1/finance/shares/s1/accounts", 200, listJson({sharedAccountJson("a9", "u2", "Dana")}));
    service.answer("GET /api/v1/finance/shares/s1/settlements", 200, finance_fixtures::pageJson({settlementJson("st1")}));
    runTask(together().load());
    // The callback that would open a sheet does nothing, since this test opens none.
    FinanceSharePanel panel(together(), *together().current(), [](FinanceSheet) {});
    panel.show();
    settle();

    // Two other active members: four tabs, drawn as chips.
    EXPECT_EQ(FinanceSharePanel::tabs(*together().current(), QStringLiteral("acc1")).size(), 4);
    EXPECT_TRUE(panel.findChild<QWidget*>("finance.share.tabChips"));
    EXPECT_FALSE(panel.findChild<QWidget*>("finance.share.tabs"));
    // The whole budget: three people, so every transfer names both ends.
    QStringList owes;
    for (QLabel* line : panel.findChildren<QLabel*>("finance.share.owes"))
        owes.append(line->text());
    // Asserted because the first line is read by index below.
    ASSERT_EQ(owes.size(), 2);
    // Only the start is compared, which leaves the format of the amount open.
    EXPECT_TRUE(owes[0].startsWith(u"Dana → You: ")) << qPrintable(owes[0]);
    EXPECT_TRUE(panel.findChild<QPushButton*>("finance.share.settle"));
    EXPECT_EQ(panel.findChild<QLabel*>("finance.share.missing")->text(), u"No rate: USDT@TRC20, BTC");
    // The small lines are the ink at their opacities.
    const double ink = FinanceText::financeColors().ink.current().alphaF();
    const std::pair<const char*, double> faded[] = {{"finance.share.summaryRule", 0.85}, {"finance.share.figures.u2", 0.85},
                                                    {"finance.share.settleNote", 0.75}, {"finance.share.missing", 0.75},
                                                    {"finance.share.owes", 1.0}};
    for (const auto& [name, opacity] : faded) {
        auto* line = panel.findChild<QLabel*>(name);
        ASSERT_TRUE(line) << name;
        // The ink may have an alpha of its own, so the expected value is a product: at a full ink,
        // an opacity of 0.85 gives 0.85. The tolerance allows for rounding in the stored colour.
        EXPECT_NEAR(line->palette().color(QPalette::WindowText).alphaF(), ink * opacity, 0.01) << name;
    }
    EXPECT_TRUE(panel.findChild<QWidget*>("finance.share.accounts"));
    EXPECT_TRUE(panel.findChild<QWidget*>("finance.share.settlements"));
    // Every record's object name ends in its own id, so the records are counted by their common
    // prefix. The dots are escaped to match only dots.
    EXPECT_EQ(panel.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^finance\\.share\\.record\\."))).size(), 3);

    // Dana's tab: her records and her transfers only, no button, no
    // accounts, no settlements.
    panel.setTab(QStringLiteral("u2"));
    settle();
    EXPECT_EQ(panel.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^finance\\.share\\.record\\."))).size(), 2);
    EXPECT_FALSE(panel.findChild<QPushButton*>("finance.share.settle"));
    EXPECT_TRUE(panel.findChildren<QLabel*>("finance.share.owes").isEmpty());
    EXPECT_FALSE(panel.findChild<QWidget*>("finance.share.accounts"));
    EXPECT_FALSE(panel.findChild<QWidget*>("finance.share.settlements"));
    // A record without note or category reads by its kind.
    auto* income = panel.findChild<QWidget*>("finance.share.record.o2");
    ASSERT_TRUE(income);
    EXPECT_TRUE(income->accessibleName().startsWith(u"Income, +")) << qPrintable(income->accessibleName());
    // A transfer without a category does not get a word for its kind, unlike the income above.
    EXPECT_TRUE(panel.findChild<QWidget*>("finance.share.record.o3")->accessibleName().startsWith(u"No category, "));

    // Mine: the user's own records.
    panel.setTab(QStringLiteral("mine"));
    settle();
    EXPECT_EQ(panel.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^finance\\.share\\.record\\."))).size(), 1);
}

TEST_F(FinanceTogetherViews, BetweenTwoPeopleTheCardSaysWhoChipsInAndSettlingIsOneAtATime)
{
    const LanguageScope english(QStringLiteral("en"));
    // Only the direction of the transfer matters for the wording: acc1 pays u2. Its amount is not
    // worked out from the paid and due figures.
    answerTogether(service, {shareJson("s1", "Home", {memberJson("acc1", "active"), memberJson("u2", "active", "Dana")})},
                   fullSummaryJson({summaryMemberJson("acc1", "Me", "0", "100"), summaryMemberJson("u2", "Dana", "200", "100")},
                                   {transferJson("acc1", "u2", "10000")}));
    runTask(together().load());
    FinanceSharePanel panel(together(), *together().current(), [](FinanceSheet) {});
    panel.show();
    settle();
    // Three tabs: the segmented picker.
    EXPECT_TRUE(panel.findChild<QWidget*>("finance.share.tabs"));
    // With two people and the user as the payer, the line speaks to the user and does not name
    // both ends.
    auto* owes = panel.findChild<QLabel*>("finance.share.owes");
    ASSERT_TRUE(owes);
    EXPECT_TRUE(owes->text().startsWith(u"You chip in ")) << qPrintable(owes->text());

    int posted = 0;
    // Recording the settlement also changes the summary to one without transfers, so the reload
    // that follows finds nothing owed.
    service.routes.insert(QStringLiteral("POST /api/v1/finance/shares/s1/settlements"), [&](const ZazorClient::Request&) {
        ++posted;
        service.answer("GET /api/v1/finance/shares/s1/summary", 200,
                       fullSummaryJson({summaryMemberJson("acc1", "Me", "100", "100")}, {}));
        return ZazorClient::Response{201, settlementJson("st1")};
    });
    // The gate keeps the request from being answered, so the busy state lasts long enough to be
    // looked at.
    service.gate = SharedOutcome<bool>();
    auto* settleButton = panel.findChild<QPushButton*>("finance.share.settle");
    QTest::mouseClick(settleButton, Qt::LeftButton);
    settle();
    EXPECT_TRUE(panel.busy());
    // Looked up again and not read through the earlier pointer, as the panel may rebuild its
    // button when it turns busy.
    EXPECT_FALSE(panel.findChild<QPushButton*>("finance.share.settle")->isEnabled());
    // A second click while the first is under way; the count below shows that it sent nothing.
    QTest::mouseClick(panel.findChild<QPushButton*>("finance.share.settle"), Qt::LeftButton);
    service.gate->resolve(true);
    // Resolving lets the waiting request go on, and removing the gate then keeps the requests
    // after it, such as the new summary, from meeting it.
    service.gate.reset();
    settle();
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(panel.busy());
    // With no transfers left, the card shows this line in place of who owes whom.
    ASSERT_TRUE(panel.findChild<QLabel*>("finance.share.allSettled"));
    EXPECT_EQ(panel.findChild<QLabel*>("finance.share.allSettled")->text(), u"All square");
}

}  // namespace finance_together_views_test
