/*
 * Drives the invite sheet and the settings sheet of a shared budget against a scripted service,
 * checking both what the user sees and which requests go out. Apart from the pure weight checks, a
 * test first loads the share list into the model, then builds a sheet over that same model and
 * works it with clicks, typed keys or direct calls. Replies are scripted per route before the
 * action that needs them, and settle() has to run before the outcome is read. Requests stay
 * recorded in the service, so they are counted or parsed afterwards. To look at a sheet in
 * mid-request, a test puts an unresolved gate in the service, then resolves and clears it.
 */
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceShareInviteSheet.h"
#include "DozudOru/finance/FinanceShareSettingsSheet.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/finance/FinanceTogetherFixtures.h"
#include "api/client/NetworkError.h"
#include "design-system/ZazorButtonRole.h"
#include "testing/LanguageScope.h"

#include <QtCore/QJsonArray>
#include <QtCore/QUrlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace finance_share_sheets_test {

using namespace app_data_fixture;
using namespace finance_together_fixtures;
using Sheet = FinanceShareSettingsSheet;

class FinanceShareSheets : public AppDataAccountTest {
protected:
    // Hands out the live model by reference, so a reload made through it also reaches a sheet
    // built earlier.
    FinanceTogetherModel& together() { return data->finance().together(); }
    // The user's own budget: Dana and Aliya active, Ivan gone, Marat invited.
    void loadHome(const char* rule = "equal")
    {
        // Later expectations spell out these values: weights acc1=2, u2=3 and u5=1, with none
        // given for u3 and u4. The null name makes u5 the nameless member.
        answerTogether(service, {shareJson("s1", "Home",
                                           {memberJson("acc1", "active", "Me", 2), memberJson("u2", "active", "Dana", 3),
                                            memberJson("u3", "left", "Ivan"), memberJson("u4", "invited", "Marat"),
                                            memberJson("u5", "active", nullptr, 1)},
                                           "acc1", rule)});
        // Has to finish before the caller builds a sheet, which looks for its budget in the model
        // by id.
        runTask(together().load());
    }
    // Parsed bodies of the requests on one route, in the order they were sent. A request without a
    // body becomes an empty object and still takes its place, so the list's size is also the
    // request count.
    QList<QJsonObject> bodies(const QString& route) const
    {
        QList<QJsonObject> result;
        for (const ZazorClient::Request& request : service.requests) {
            if (ScriptedService::key(request) == route)
                result.append(QJsonDocument::fromJson(request.body.value_or(QByteArray())).object());
        }
        return result;
    }
    // Finds a widget by object name at any depth. A miss fails the test but still returns null,
    // because the ASSERT macros need a void function; wrap the call in ASSERT_TRUE where the test
    // must stop there. Where absence is the expected result, call findChild directly, as this
    // helper would report it as a failure.
    template <typename T>
    static T* child(QWidget& parent, const QString& name)
    {
        T* found = parent.findChild<T*>(name);
        EXPECT_TRUE(found) << qPrintable(name);
        return found;
    }
    // Replaces the field's text through real key events, so input handling runs as it does for a
    // user. Empty text produces no key clicks, so Backspace has to delete the selection instead.
    static void type(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        QTest::keyClicks(field, text);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
    }
};

TEST_F(FinanceShareSheets, InvitePeopleCaptionsRefusalsAndOneInvitationAtATime)
{
    // The labels below are compared with English text, so the language has to be fixed before the
    // sheet is built.
    const LanguageScope english(QStringLiteral("en"));
    loadHome();
    // u2 is both an active member and closed to finance, so its caption shows which reason wins.
    // u3 is known to the budget as having left.
    service.answer(QStringLiteral("GET /api/v1/finance/shares/people"), 200,
                   listJson({personJson("u2", "Dana", false), personJson("u3", "Ivan"), personJson("u6", "Saule", false),
                             personJson("u7", nullptr)}));
    FinanceShareInviteSheet sheet(together(), QStringLiteral("s1"));
    // Nobody known yet: the footer says who may be invited.
    EXPECT_EQ(child<QLabel>(sheet, "finance.share.inviteFooter")->text(), u"You can only invite people from your circles.");
    sheet.show();
    settle();
    // The test never asks for people itself, so this one request comes from the sheet.
    EXPECT_EQ(service.count(QStringLiteral("GET /api/v1/finance/shares/people")), 1);
    EXPECT_EQ(child<QLabel>(sheet, "finance.share.inviteFooter")->text(), u"People from your circles.");

    // In the budget wins over finance being closed; a member who left can
    // come back; a nameless person is "Member" and named by id.
    const auto caption = [&](const char* user) {
        // A row without a caption label yields an empty string, which is what u3, who can be
        // invited, is expected to give.
        QWidget* row = child<QWidget>(sheet, QStringLiteral("finance.share.person.") + user);
        auto* label = row ? row->findChild<QLabel*>("finance.share.personCaption") : nullptr;
        return label ? label->text() : QString();
    };
    EXPECT_EQ(caption("u2"), u"in budget");
    EXPECT_EQ(caption("u3"), QString());
    EXPECT_EQ(caption("u6"), u"Finance not enabled");
    EXPECT_FALSE(child<QPushButton>(sheet, "finance.share.invite.Dana")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(sheet, "finance.share.invite.Saule")->isEnabled());
    ASSERT_TRUE(child<QPushButton>(sheet, "finance.share.invite.u7"));

    // A refusal keeps the sheet open with its reason, and buttons wake up;
    // while the request runs every button rests.
    service.answer(QStringLiteral("POST /api/v1/finance/shares/s1/invite"), 409,
                   R"({"error":{"code":"share_full","message":"x"}})");
    // With the gate unresolved, settle() returns while the invitation is still unanswered, so the
    // busy state can be examined.
    service.gate = SharedOutcome<bool>();
    QTest::mouseClick(child<QPushButton>(sheet, "finance.share.invite.Ivan"), Qt::LeftButton);
    settle();
    EXPECT_EQ(sheet.busy(), std::optional<QString>(QStringLiteral("u3")));
    EXPECT_FALSE(child<QPushButton>(sheet, "finance.share.invite.u7")->isEnabled());
    // A second click on the same person while the first invitation runs; the count of 1 below
    // shows that it sends nothing.
    QTest::mouseClick(child<QPushButton>(sheet, "finance.share.invite.Ivan"), Qt::LeftButton);
    // Resolve first, then clear: once the gate is cleared there is nothing left to resolve, and
    // the held request could not go on.
    service.gate->resolve(true);
    service.gate.reset();
    settle();
    EXPECT_EQ(service.count(QStringLiteral("POST /api/v1/finance/shares/s1/invite")), 1);
    // The text is chosen by the error code share_full; the service's own message, "x", is not
    // shown.
    EXPECT_EQ(child<QLabel>(sheet, "finance.share.error")->text(), u"The budget already has six people");
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(child<QPushButton>(sheet, "finance.share.invite.Ivan")->isEnabled());

    service.answer(QStringLiteral("POST /api/v1/finance/shares/s1/invite"), 200,
                   shareJson("s1", "Home", {memberJson("acc1", "active")}, "acc1"));
    QTest::mouseClick(child<QPushButton>(sheet, "finance.share.invite.u7"), Qt::LeftButton);
    settle();
    // The refused invitation of u3 is still recorded on this route, so only the last body belongs
    // to this click.
    EXPECT_EQ(bodies(QStringLiteral("POST /api/v1/finance/shares/s1/invite")).last().value(u"userId").toString(), u"u7");
    EXPECT_FALSE(sheet.isVisible());
}

TEST_F(FinanceShareSheets, InviteIntoABudgetThatIsGoneOrOfflineDoesNothing)
{
    loadHome();
    service.answer(QStringLiteral("GET /api/v1/finance/shares/people"), 200, listJson({personJson("u3", "Ivan")}));
    runTask(together().loadPeople());
    // s9 is not among the loaded shares, so this sheet has no budget to invite into.
    FinanceShareInviteSheet gone(together(), QStringLiteral("s9"));
    gone.invite(together().people().first());
    FinanceShareInviteSheet offline(together(), QStringLiteral("s1"));
    // The return type must be written out: the body only throws, so it would otherwise be deduced
    // as void and not fit the route.
    service.routes.insert(QStringLiteral("GET /api/v1/finance/shares"), [](const ZazorClient::Request&) -> ZazorClient::Response {
        throw ZazorClient::NetworkError(NetworkFailure::hostNotFound, QStringLiteral("no route"));
    });
    runTask(together().load());
    settle();
    EXPECT_FALSE(child<QPushButton>(offline, "finance.share.invite.Ivan")->isEnabled());
    // Calling invite() directly goes past the disabled button, so the refusal has to come from the
    // method itself.
    offline.invite(together().people().first());
    settle();
    EXPECT_EQ(service.count(QStringLiteral("POST /api/v1/finance/shares/s9/invite")), 0);
    EXPECT_EQ(service.count(QStringLiteral("POST /api/v1/finance/shares/s1/invite")), 0);
}

TEST_F(FinanceShareSheets, WeightRules)
{
    struct Case {
        const char* typed;
        const char* kept;
        qint64 weight;
    };
    // Number characters only, three at most; read as a whole number.
    const Case cases[] = {{"12a5", "125", 125}, {"4000", "400", 400}, {"007", "007", 7}, {"", "", 0},
                          {"١٢", "١٢", 0},      {"1", "1", 1},       {"100", "100", 100}};
    // Filtering comes before cutting: "12a5" loses the letter and keeps 125, whereas cutting to
    // three first would leave 12. The Arabic-Indic digits count as number characters and stay in
    // the field, yet they read as 0.
    for (const Case& c : cases) {
        const QString kept = Sheet::weightInput(QString::fromUtf8(c.typed));
        EXPECT_EQ(kept, QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(Sheet::readWeight(kept), c.weight) << c.typed;
    }
    // These texts go straight to readWeight, without the input filter. It reports no error but
    // returns 0, as for the twenty-digit number that does not fit qint64, and 0 is below the valid
    // range, so unreadable text ends as an invalid weight.
    EXPECT_EQ(Sheet::readWeight(QStringLiteral("+5")), 5);
    EXPECT_EQ(Sheet::readWeight(QStringLiteral("5\n")), 0);
    EXPECT_EQ(Sheet::readWeight(QStringLiteral("99999999999999999999")), 0);

    // Every entry gets the same user id, so the weights alone decide the result.
    const auto valid = [](std::initializer_list<qint64> weights) {
        QList<Sheet::Weight> entries;
        for (qint64 weight : weights)
            entries.append({QStringLiteral("u"), weight});
        return Sheet::weightsValid(entries);
    };
    // The range is 1 to 100 with both ends included. An empty list passes, and a single bad weight
    // fails the whole list.
    EXPECT_TRUE(valid({}));
    EXPECT_TRUE(valid({1, 100}));
    EXPECT_FALSE(valid({1, 0}));
    EXPECT_FALSE(valid({101}));
}

TEST_F(FinanceShareSheets, SettingsAreFilledOnceAndSaveSendsTheActiveMembersWeights)
{
    const LanguageScope english(QStringLiteral("en"));
    // The weights rule is needed here because the weight fields exist only under it.
    loadHome("weights");
    Sheet sheet(together(), QStringLiteral("s1"));
    sheet.show();
    settle();
    auto* name = child<QLineEdit>(sheet, "finance.share.name");
    auto* save = child<QPushButton>(sheet, "finance.share.settingsSave");
    EXPECT_EQ(name->text(), u"Home");
    // Emptied, the field reads its title, not the creation sheet's example.
    EXPECT_EQ(name->placeholderText(), u"Name");
    // The user reads "You" and cannot remove themself; the one who left is
    // not listed; the invited one has no weight; the nameless one is "Member".
    EXPECT_FALSE(sheet.findChild<QWidget*>("finance.share.member.u3"));
    EXPECT_FALSE(sheet.findChild<QPushButton*>("finance.share.remove.acc1"));
    EXPECT_FALSE(sheet.findChild<QLineEdit*>("finance.share.weight.u4"));
    ASSERT_TRUE(child<QWidget>(sheet, "finance.share.member.u4"));
    EXPECT_TRUE(child<QWidget>(sheet, "finance.share.member.u4")->findChild<QLabel*>()->text().endsWith(u" · invited"));
    EXPECT_EQ(child<QWidget>(sheet, "finance.share.member.u5")->findChild<QLabel*>()->text(), u"Member");
    EXPECT_EQ(child<QWidget>(sheet, "finance.share.member.acc1")->findChild<QLabel*>()->text(), u"You");
    EXPECT_EQ(child<QLineEdit>(sheet, "finance.share.weight.u2")->text(), u"3");

    // A weight out of range or cleared stops Save; the equal rule ignores it.
    auto* dana = child<QLineEdit>(sheet, "finance.share.weight.u2");
    type(dana, QStringLiteral("0"));
    EXPECT_FALSE(save->isEnabled());
    type(dana, QString());
    EXPECT_EQ(dana->text(), QString());
    EXPECT_FALSE(save->isEnabled());
    QTest::mouseClick(child<QPushButton>(sheet, "finance.share.rules.equal"), Qt::LeftButton);
    EXPECT_FALSE(sheet.findChild<QLineEdit*>("finance.share.weight.u2"));
    EXPECT_TRUE(save->isEnabled());
    QTest::mouseClick(child<QPushButton>(sheet, "finance.share.rules.weights"), Qt::LeftButton);
    // Switching the rule took the old field away, so it must be looked up again; the earlier
    // pointer must not be used.
    dana = child<QLineEdit>(sheet, "finance.share.weight.u2");
    EXPECT_EQ(dana->text(), QString());  // what was typed stays
    type(dana, QStringLiteral("4000"));
    EXPECT_EQ(dana->text(), u"400");
    // A valid weight goes in first, so that the blank name is the only thing left that can stop
    // Save.
    type(dana, QStringLiteral("7"));
    type(name, QStringLiteral("   "));
    EXPECT_FALSE(save->isEnabled());
    type(name, QString(70, QLatin1Char('n')));
    EXPECT_EQ(name->text().size(), Sheet::nameLimit);
    // The padding stays in the field while editing and is trimmed only in the request, which
    // carries "Flat".
    type(name, QStringLiteral("  Flat  "));

    // A reload meanwhile does not overwrite the edits.
    runTask(together().load());
    settle();
    EXPECT_EQ(name->text(), u"  Flat  ");

    service.answer(QStringLiteral("PATCH /api/v1/finance/shares/s1"), 200, shareJson("s1", "Flat", {}, "acc1"));
    QTest::mouseClick(save, Qt::LeftButton);
    // Clicked again before anything settles: one Save must give one PATCH, since sent.size() is
    // asserted to be 1.
    QTest::mouseClick(save, Qt::LeftButton);
    settle();
    const QList<QJsonObject> sent = bodies(QStringLiteral("PATCH /api/v1/finance/shares/s1"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value(u"expectedVersion").toInt(), 3);
    EXPECT_EQ(sent[0].value(u"name").toString(), u"Flat");
    EXPECT_EQ(sent[0].value(u"rule").toString(), u"weights");
    // The key must be absent altogether; a null value would still count as contained.
    EXPECT_FALSE(sent[0].contains(u"baseAsset"));
    QStringList weights;
    for (const QJsonValue& entry : sent[0].value(u"weights").toArray())
        weights.append(entry[u"userId"].toString() + u'=' + QString::number(entry[u"weight"].toInteger()));
    // Only u2 was edited, from 3 to 7; acc1 and u5 keep their loaded weights. u3, who left, and
    // u4, who is only invited, are not sent. The order is compared too.
    EXPECT_EQ(weights, (QStringList{"acc1=2", "u2=7", "u5=1"}));
    EXPECT_FALSE(sheet.isVisible());
}

TEST_F(FinanceShareSheets, RemoveActsAtOnceDissolveAsksFirstAndAFailureKeepsTheSheet)
{
    const LanguageScope english(QStringLiteral("en"));
    loadHome();
    Sheet sheet(together(), QStringLiteral("s1"));
    sheet.show();
    settle();
    const auto confirmation = [&](const char* name) { return sheet.findChild<QMessageBox*>(name); };

    // A member's Remove is borderless, in the danger colour, not a red fill.
    EXPECT_EQ(ZazorButtonRoles::of(child<QPushButton>(sheet, "finance.share.remove.u2")),
              ZazorButtonRole::plainDestructive);

    // Remove asks nothing: it goes to the service at once, and a refusal
    // says why and leaves the sheet open.
    service.answer(QStringLiteral("DELETE /api/v1/finance/shares/s1/members/u2"), 409,
                   R"({"error":{"code":"conflict","message":"x"}})");
    QTest::mouseClick(child<QPushButton>(sheet, "finance.share.remove.u2"), Qt::LeftButton);
    settle();
    // Searched without a name, so a message box of any kind under the sheet would fail this.
    EXPECT_FALSE(sheet.findChild<QMessageBox*>());
    EXPECT_EQ(service.count(QStringLiteral("DELETE /api/v1/finance/shares/s1/members/u2")), 1);
    EXPECT_EQ(child<QLabel>(sheet, "finance.share.error")->text(), u"Changed on another device — refresh");
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(sheet.busy());

    // Cancel in the dissolve question changes nothing.
    QTest::mouseClick(child<QPushButton>(sheet, "finance.share.dissolve"), Qt::LeftButton);
    // Looked up straight after the click, so the question must open without blocking; a box run
    // with exec() would hold the test at the click.
    QMessageBox* ask = confirmation("finance.share.dissolveConfirm");
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->button(QMessageBox::Cancel)->text(), u"Cancel");
    ask->button(QMessageBox::Cancel)->click();
    settle();
    EXPECT_EQ(service.count(QStringLiteral("DELETE /api/v1/finance/shares/s1")), 0);

    // Dissolving at the budget's version closes the sheet.
    service.answer(QStringLiteral("DELETE /api/v1/finance/shares/s1"), 200, R"({"ok":true})");
    QTest::mouseClick(child<QPushButton>(sheet, "finance.share.dissolve"), Qt::LeftButton);
    child<QPushButton>(*confirmation("finance.share.dissolveConfirm"), "finance.share.dissolveConfirm.confirm")->click();
    settle();
    ASSERT_EQ(service.count(QStringLiteral("DELETE /api/v1/finance/shares/s1")), 1)
        << qPrintable(child<QLabel>(sheet, "finance.share.error")->text());
    for (const ZazorClient::Request& request : service.requests) {
        // The key leaves out the query string, so the version has to be read from the request's
        // URL.
        if (ScriptedService::key(request) == u"DELETE /api/v1/finance/shares/s1") {
            EXPECT_EQ(QUrlQuery(request.url).queryItemValue(QStringLiteral("expectedVersion")), u"3");
        }
    }
    EXPECT_FALSE(sheet.isVisible()) << qPrintable(child<QLabel>(sheet, "finance.share.error")->text());
}

TEST_F(FinanceShareSheets, ASheetClosedWhileItsRequestRunsLeavesTheRequestToFinish)
{
    loadHome();
    // Held by pointer so that the test can destroy the sheet while its request is still running.
    auto sheet = std::make_unique<Sheet>(together(), QStringLiteral("s1"));
    sheet->show();
    settle();
    service.answer(QStringLiteral("PATCH /api/v1/finance/shares/s1"), 200, shareJson("s1", "Home", {}, "acc1"));
    service.gate = SharedOutcome<bool>();
    sheet->save();
    settle();
    EXPECT_TRUE(sheet->busy());
    // Taken before the sheet goes, as the baseline for the single list reload expected after the
    // save completes.
    const int reloads = service.count(QStringLiteral("GET /api/v1/finance/shares"));
    sheet.reset();  // Cancel, or the screen going away
    service.gate->resolve(true);
    service.gate.reset();
    settle();
    EXPECT_EQ(service.count(QStringLiteral("PATCH /api/v1/finance/shares/s1")), 1);
    // The save still ends in a reload of the list although the sheet no longer exists, so neither
    // step may depend on the sheet being alive.
    EXPECT_EQ(service.count(QStringLiteral("GET /api/v1/finance/shares")), reloads + 1);
}

}  // namespace finance_share_sheets_test
