/*
 * Drives the debt section, the debt sheet and the finance screen over a scripted service, and
 * checks both the texts shown and the JSON sent. A test scripts its answers, loads through
 * loadDebts(), acts on widgets found by object name, and calls settle() before it reads what came
 * of a request. service.requests keeps growing through a test, so counts and indexes into bodies()
 * include the earlier sends. Amounts travel as strings of minor units.
 */
#include "DozudOru/finance/FinanceDebtSheet.h"
#include "DozudOru/finance/FinanceDebtsSection.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/finance/FinanceView.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/finance/FinanceTogetherFixtures.h"
#include "testing/LanguageScope.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace finance_debt_views_test {

using namespace app_data_fixture;
using namespace finance_together_fixtures;
using finance_fixtures::pageJson;

class FinanceDebtViews : public AppDataAccountTest {
protected:
    FinanceTogetherModel& together() { return data->finance().together(); }
    // Scripts the answers for the load before load() starts. `open` becomes one page of debts
    // without a cursor, so an empty list gives {"items":[]}.
    void loadDebts(const QList<QByteArray>& open)
    {
        finance_fixtures::answerLoad(service);
        answerTogether(service, {});
        service.answer("GET /api/v1/finance/debts", 200, pageJson(open));
        runTask(data->finance().load());
        settle();
    }
    // Bodies of the requests sent to one route, oldest first. A request without a body adds an
    // empty object instead of being skipped, so the size of the list is also the number of sends.
    QList<QJsonObject> bodies(const QString& route) const
    {
        QList<QJsonObject> result;
        for (const ZazorClient::Request& request : service.requests) {
            if (ScriptedService::key(request) == route)
                result.append(QJsonDocument::fromJson(request.body.value_or(QByteArray())).object());
        }
        return result;
    }
    static void type(QLineEdit* field, const QString& text)
    {
        // Selecting first makes the keys replace the old text. An empty `text` presses no key and
        // leaves the old text in place, so a caller who wants a blank field has to clear it.
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so it is emitted by hand. A missing id makes findData() return -1; the ASSERT then leaves
    // this helper only, and the test runs on with the old choice.
    static void choose(QComboBox* box, const QString& userId)
    {
        const int index = box->findData(userId);
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
};

TEST_F(FinanceDebtViews, TheSectionSwitchesListsMarksRepaidAndSaysWhyAChangeFailed)
{
    const LanguageScope english(QStringLiteral("en"));
    loadDebts({fullDebtJson("d1", "Dana", "owed_to_me", "500000"),
               fullDebtJson("d2", "Ivan", "i_owe", "120000", "Dinner", true)});
    QList<FinanceSheet> opened;
    FinanceDebtsSection section(together(), [&](FinanceSheet sheet) { opened.append(sheet); });
    section.show();
    settle();
    auto* dana = section.findChild<QWidget*>("finance.debt.d1");
    ASSERT_TRUE(dana);
    EXPECT_EQ(FinanceDebtsSection::subtitle(together().debts()[0]), u"Owed to me");
    // d2 has a note and a due day, so its line has three parts; d1 has neither and shows the
    // direction alone.
    EXPECT_EQ(FinanceDebtsSection::subtitle(together().debts()[1]), u"I owe · Dinner · by Apr 10");

    // Repaid: the version and the flag only; a conflict is said and the row stays.
    service.answer(QStringLiteral("PATCH /api/v1/finance/debts/d1"), 409, R"({"error":{"code":"conflict","message":"x"}})");
    QTest::mouseClick(section.findChild<QPushButton*>("finance.debts.settle.Dana"), Qt::LeftButton);
    settle();
    const QList<QJsonObject> sent = bodies(QStringLiteral("PATCH /api/v1/finance/debts/d1"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], (QJsonObject{{"expectedVersion", 4}, {"settled", true}}));
    ASSERT_TRUE(section.findChild<QLabel*>("finance.debts.failure"));
    EXPECT_EQ(section.findChild<QLabel*>("finance.debts.failure")->text(), u"Changed on another device — refresh");
    EXPECT_TRUE(section.findChild<QWidget*>("finance.debt.d1"));
    EXPECT_FALSE(section.busy());

    // The repaid list is fetched on every switch to it; a repaid row has no
    // checkmark and still opens its form, from its name and line only.
    service.answer("GET /api/v1/finance/debts", 200, pageJson({fullDebtJson("d3", "Aliya", "i_owe", "9900", nullptr, false, true)}));
    // The first switch reads the repaid list, the second goes back to the open one, the third
    // reads the repaid list again. Nothing settles between the last two, so the third comes while
    // work started by the second may still be pending.
    section.toggle();
    settle();
    section.toggle();
    section.toggle();
    settle();
    int settledReads = 0;
    for (const ZazorClient::Request& request : service.requests)
        settledReads += request.url.query().contains(u"status=settled") ? 1 : 0;
    EXPECT_EQ(settledReads, 2);
    EXPECT_FALSE(section.findChild<QPushButton*>("finance.debts.settle.Aliya"));
    QWidget* repaid = section.findChild<QWidget*>("finance.debt.d3");
    ASSERT_TRUE(repaid);
    // Qt passes a click that a label ignores up to its parents, so this also covers the row around
    // the amount.
    QTest::mouseClick(repaid->findChild<QLabel*>("finance.debts.amount"), Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty()) << "the amount";
    QTest::mouseClick(repaid->findChild<QWidget*>("finance.debt.open"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].kind, FinanceSheet::Kind::debt);
    EXPECT_EQ(opened[0].debt->id, u"d3");
    EXPECT_TRUE(section.findChild<QLabel*>("finance.debts.amount")->font().strikeOut());
}

TEST_F(FinanceDebtViews, TheScreenShowsTheDebtsAndAddOpensANewDebt)
{
    const LanguageScope english(QStringLiteral("en"));
    // The screen is built before anything is loaded, so it has to pick the result up on its own.
    FinanceView view(*data);
    loadDebts({});
    ASSERT_TRUE(view.findChild<QLabel*>("finance.debts.empty"));
    EXPECT_EQ(view.findChild<QLabel*>("finance.debts.empty")->text(), u"No debts.");
    QTest::mouseClick(view.findChild<QPushButton*>("finance.debts.add"), Qt::LeftButton);
    settle();
    ASSERT_TRUE(view.sheet());
    EXPECT_EQ(view.sheet()->kind, FinanceSheet::Kind::debt);
    EXPECT_FALSE(view.sheet()->debt);
}

TEST_F(FinanceDebtViews, ANewDebtNeedsAnAmountAndSomebodyAndIsSentAsTyped)
{
    const LanguageScope english(QStringLiteral("en"));
    loadDebts({});
    service.answer(QStringLiteral("GET /api/v1/finance/shares/people"), 200, listJson({personJson("u2", "Dana")}));
    FinanceDebtSheet sheet(data->finance(), std::nullopt);
    sheet.show();
    settle();
    auto* amount = sheet.findChild<QLineEdit*>("finance.debts.amount");
    auto* name = sheet.findChild<QLineEdit*>("finance.debts.name");
    auto* save = sheet.findChild<QPushButton*>("finance.debts.save");
    EXPECT_EQ(sheet.findChild<QComboBox*>("finance.debts.asset")->currentText(), u"KZT");

    struct Case {
        const char* amount;
        const char* name;
        bool saves;
    };
    // A positive amount the asset can hold and a name that is not blank.
    const Case cases[] = {{"1500", "", false}, {"1500", "   ", false}, {"0", "Dana", false},
                          {"-5", "Dana", false}, {"1,255", "Dana", false}, {"1 500,5", "Dana", true}};
    // The cases share one sheet, each typing over the one before. The order matters: the checks
    // after the loop use the amount that the last case leaves. 1,255 is refused for its third
    // decimal, one more than KZT takes.
    for (const Case& c : cases) {
        type(amount, QString::fromUtf8(c.amount));
        type(name, QString::fromUtf8(c.name));
        if (!*c.name)
            name->clear();
        EXPECT_EQ(save->isEnabled(), c.saves) << c.amount << " / " << c.name;
    }
    // The space groups digits and the comma starts the decimals: 1 500,5 is 1500.50, or 150050
    // minor units.
    EXPECT_EQ(sheet.minorAmount(), std::optional<QString>(QStringLiteral("150050")));

    // A person chosen hides the name and is sent by id alone.
    name->clear();
    choose(sheet.findChild<QComboBox*>("finance.debts.person"), QStringLiteral("u2"));
    EXPECT_FALSE(name->isVisible());
    // The name is blank by now, so the chosen person alone satisfies Save.
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(sheet.findChild<QCheckBox*>("finance.debts.hasDue")->property("zazorSwitch").toBool());
    sheet.findChild<QCheckBox*>("finance.debts.hasDue")->setChecked(true);
    sheet.findChild<QDateEdit*>("finance.debts.dueDate")->setDate(QDate(2026, 5, 1));
    service.answer(QStringLiteral("POST /api/v1/finance/debts"), 201, fullDebtJson("d9", "Dana", "owed_to_me", "150050"));
    QTest::mouseClick(save, Qt::LeftButton);
    // The second click comes before settle(), with the first send still open; the single body
    // below shows that it made no second debt.
    QTest::mouseClick(save, Qt::LeftButton);
    settle();
    const QList<QJsonObject> sent = bodies(QStringLiteral("POST /api/v1/finance/debts"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value(u"counterparty").toObject(), (QJsonObject{{"userId", "u2"}}));
    EXPECT_EQ(sent[0].value(u"amount").toString(), u"150050");
    EXPECT_EQ(sent[0].value(u"direction").toString(), u"owed_to_me");
    // For a new debt an empty note is left out; a change to a saved debt sends null instead.
    EXPECT_FALSE(sent[0].contains(u"note"));
    EXPECT_EQ(sent[0].value(u"id").toString().size(), 24);
    // Compared in local time, so the check holds in whatever zone the test runs: the day picked,
    // at 12:00.
    EXPECT_EQ(QDateTime::fromString(sent[0].value(u"dueAt").toString(), Qt::ISODateWithMs).toLocalTime(),
              QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
    EXPECT_FALSE(sheet.isVisible());
}

TEST_F(FinanceDebtViews, AnOpenedDebtKeepsItsPersonAndAssetAndItsChangesAreSentAsPatches)
{
    const LanguageScope english(QStringLiteral("en"));
    loadDebts({});
    // The person is no longer offered and no account holds the asset.
    service.answer(QStringLiteral("GET /api/v1/finance/shares/people"), 200, listJson({}));
    const auto debt = FinanceTogetherModel::Debt::fromJson(QJsonDocument::fromJson(
        fullDebtJson("d5", "Old friend", "i_owe", "1250", "Taxi", true, true, "u8")).object());
    // The copy alone gets the other asset; `debt` stays as it was for the second sheet below.
    FinanceDebtSheet sheet(data->finance(), [&] {
        auto copy = debt;
        copy.asset = QStringLiteral("GEL");
        return copy;
    }());
    sheet.show();
    settle();
    auto* person = sheet.findChild<QComboBox*>("finance.debts.person");
    EXPECT_EQ(person->currentText(), u"Old friend");
    EXPECT_EQ(sheet.findChild<QComboBox*>("finance.debts.asset")->currentText(), u"GEL");
    // 1250 minor units, shown without the trailing zero of 12.50.
    EXPECT_EQ(sheet.findChild<QLineEdit*>("finance.debts.amount")->text(), u"12.5");

    // Clearing the note and the due day clears them at the service.
    sheet.findChild<QLineEdit*>("finance.debts.noteField")->clear();
    sheet.findChild<QCheckBox*>("finance.debts.hasDue")->setChecked(false);
    service.answer(QStringLiteral("PATCH /api/v1/finance/debts/d5"), 200, fullDebtJson("d5", "Old friend", "i_owe", "1250"));
    QTest::mouseClick(sheet.findChild<QPushButton*>("finance.debts.save"), Qt::LeftButton);
    settle();
    QList<QJsonObject> sent = bodies(QStringLiteral("PATCH /api/v1/finance/debts/d5"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value(u"counterparty").toObject(), (QJsonObject{{"userId", "u8"}, {"name", "Old friend"}}));
    EXPECT_EQ(sent[0].value(u"asset").toString(), u"GEL");
    // isNull() is false for a key that is absent, so this line and the next prove that null was
    // sent.
    EXPECT_TRUE(sent[0].value(u"note").isNull());
    EXPECT_TRUE(sent[0].value(u"dueAt").isNull());
    EXPECT_FALSE(sent[0].contains(u"settled"));

    // Reopening sends the version and the flag alone.
    FinanceDebtSheet again(data->finance(), debt);
    again.show();
    settle();
    QTest::mouseClick(again.findChild<QPushButton*>("finance.debts.reopen"), Qt::LeftButton);
    settle();
    // Both patches went to this route, so the first is still at index 0 and the new one follows.
    sent = bodies(QStringLiteral("PATCH /api/v1/finance/debts/d5"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1], (QJsonObject{{"expectedVersion", 4}, {"settled", false}}));
}

TEST_F(FinanceDebtViews, AssetChoicesStartWithTheBaseAndHoldEachOnce)
{
    const auto accounts = [] {
        QList<Components::Schemas::FinanceAccount> list;
        for (const char* asset : {"KZT", "USD", "KZT"})
            list.append(Components::Schemas::FinanceAccount::fromJson(
                QJsonDocument::fromJson(finance_fixtures::accountJson("a", "A", asset, "0")).object()));
        return list;
    }();
    // With neither a base nor an account the list falls back to RUB.
    EXPECT_EQ(FinanceDebtSheet::assetOptions(std::nullopt, {}, std::nullopt), QStringList{"RUB"});
    EXPECT_EQ(FinanceDebtSheet::assetOptions(QStringLiteral("KZT"), accounts, std::nullopt), (QStringList{"KZT", "USD"}));
    // Clocks go forward in much of Europe on this day. In such a zone midnight plus twelve hours
    // would read 13:00, so noon has to be set as a time of day.
    EXPECT_EQ(FinanceDebtSheet::dueAtNoon(QDate(2026, 3, 29)).toLocalTime().time(), QTime(12, 0));
}

}  // namespace finance_debt_views_test
