#include "DozudOru/app/AppRouter.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceOperationForm.h"
#include "DozudOru/finance/FinanceOperationSheet.h"
#include "DozudOru/finance/FinanceRouteText.h"
#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/finance/FinanceRowRules.h"
#include "DozudOru/finance/FinanceSheet.h"
#include "DozudOru/finance/FinanceView.h"
#include "DozudOru/finance/TodayFinanceCard.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/finance/FinanceFixtures.h"
#include "ZazorKit/finance/Money.h"
#include "design-system/ZazorButtonRole.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace finance_views_test {

using namespace app_data_fixture;
namespace f = finance_fixtures;
using Components::Schemas::FinanceOperation;
using Components::Schemas::FinanceOperationKind;
using Components::Schemas::FinanceOverview;

FinanceOperation operation(const QByteArray& json)
{
    return FinanceOperation::fromJson(QJsonDocument::fromJson(json).object());
}

FinanceOverview overview(const QList<QByteArray>& accounts = {f::accountJson("a1", "Kaspi Gold", "KZT", "25000000", false, "kaspi"),
                                                              f::accountJson("a2", "Wallet", "USD", "120050"),
                                                              f::accountJson("a3", "Old card", "KZT", "0", true)})
{
    return FinanceOverview::fromJson(QJsonDocument::fromJson(f::overviewJson(accounts)).object());
}

class FinanceViews : public AppDataAccountTest {
protected:
    void load()
    {
        f::answerLoad(service);
        runTask(data->finance().load());
        settle();
    }
    static QString text(QWidget& root, const char* name)
    {
        auto* label = root.findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
};

// A list's last row asks for the next page when it scrolls into view, not
// when it is built below the fold; and only once.
TEST(FinanceRowsTest, TheLastRowAsksWhenItComesIntoView)
{
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    QWidget* last = nullptr;
    for (int i = 0; i < 30; ++i) {
        last = FinanceRows::row(i < 29);
        last->setMinimumHeight(40);
        rows->addWidget(last);
    }
    int asked = 0;
    FinanceRows::onFirstInView(last, [&asked] { ++asked; });
    scroll.setWidget(column);
    scroll.resize(320, 200);
    scroll.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scroll));
    QTest::qWait(20);
    EXPECT_EQ(asked, 0) << "built and laid out, but below the fold";
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked == 1; }));
    scroll.verticalScrollBar()->setValue(0);
    QTest::qWait(20);
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
    QTest::qWait(20);
    EXPECT_EQ(asked, 1);
}

TEST_F(FinanceViews, TheScreenGoesFromLoadingToUnavailableToItsContent)
{
    FinanceView view(*data);
    EXPECT_TRUE(view.findChild<QWidget*>("finance.loading"));

    service.answer("GET /api/v1/finance", 500, "{}");
    runTask(data->finance().load());
    settle();
    ASSERT_TRUE(view.findChild<QWidget*>("finance.unavailable"));
    auto* retry = view.findChild<QPushButton*>("finance.retry");
    ASSERT_TRUE(retry);

    f::answerLoad(service);
    QTest::mouseClick(retry, Qt::LeftButton);
    settle();
    EXPECT_FALSE(view.findChild<QWidget*>("finance.unavailable"));
    // 250,000 ₸ and 1,200.50 $ at 512.5; the archived card counts nothing.
    EXPECT_EQ(text(view, "finance.total.amount"), u"865,256.25 ₸");
    EXPECT_FALSE(view.findChild<QLabel*>("finance.total.noRate"));
    EXPECT_TRUE(view.findChild<QWidget*>("finance.account.Kaspi Gold"));
    EXPECT_FALSE(view.findChild<QWidget*>("finance.account.Old card"));
    EXPECT_TRUE(view.findChild<QPushButton*>("finance.transfer"));
    EXPECT_TRUE(view.findChild<QWidget*>("finance.operation.o1"));

    // A failed refresh keeps the content and says so above it.
    service.answer("GET /api/v1/finance", 500, "{}");
    runTask(data->finance().load());
    settle();
    EXPECT_TRUE(view.findChild<QWidget*>("finance.failure"));
    EXPECT_TRUE(view.findChild<QWidget*>("finance.total"));

    // The sections kept across rebuilds stay in the column shown.
    view.resize(640, 900);
    view.show();
    settle();
    for (const char* kept : {"finance.together", "finance.auto", "finance.import"}) {
        auto* section = view.findChild<QWidget*>(kept);
        ASSERT_TRUE(section) << kept;
        EXPECT_TRUE(section->isVisible()) << kept;
        EXPECT_EQ(section->parentWidget()->objectName(), QStringLiteral("finance.column")) << kept;
    }
}

TEST_F(FinanceViews, AGuestsScreenSaysWhyAndAsksNothing)
{
    auto local = guest();
    FinanceView view(*local);
    view.show();
    settle();
    runTask(local->finance().load());
    runTask(local->finance().importAndLoad());
    EXPECT_TRUE(view.findChild<QWidget*>("finance.noAccount"));
    EXPECT_EQ(service.count("GET /api/v1/finance"), 0);
}

TEST_F(FinanceViews, OneAccountWithoutARateOffersNoTransferAndNamesTheMissingRate)
{
    f::answerLoad(service, f::overviewJson({f::accountJson("a1", "Cash", "EUR", "1000")}));
    service.answer("GET /api/v1/finance/rates", 200, R"({"base":"KZT","rates":{}})");
    runTask(data->finance().load());
    settle();
    FinanceView view(*data);
    EXPECT_TRUE(view.findChild<QPushButton*>("finance.record"));
    EXPECT_FALSE(view.findChild<QPushButton*>("finance.transfer"));
    EXPECT_EQ(text(view, "finance.total.noRate"), u"no rate: EUR");
}

TEST_F(FinanceViews, WithoutAccountsTheEmptyCardStandsForTheAccountSections)
{
    f::answerLoad(service, f::overviewJson({f::accountJson("a3", "Old card", "KZT", "0", true)}));
    runTask(data->finance().load());
    settle();
    FinanceView view(*data);
    EXPECT_TRUE(view.findChild<QWidget*>("finance.empty"));
    EXPECT_FALSE(view.findChild<QWidget*>("finance.total"));
    EXPECT_FALSE(view.findChild<QWidget*>("finance.routes"));
    EXPECT_TRUE(view.findChild<QWidget*>("finance.settings"));
    EXPECT_TRUE(view.findChild<QWidget*>("finance.categories.expense"));
}

TEST_F(FinanceViews, ThePendingNoticeFollowsWaitingEntriesOnlyAndARefusedOneCanBeRemoved)
{
    load();
    service.answer("POST /api/v1/finance/operations", 503, "{}");
    runTask(data->finance().createOperation(f::draft()));
    settle();
    FinanceView view(*data);
    EXPECT_TRUE(view.findChild<QWidget*>("finance.pendingNotice"));
    const QString id = data->finance().outbox().entries().first().id;
    EXPECT_TRUE(view.findChild<QWidget*>("finance.pending." + id));
    EXPECT_FALSE(view.findChild<QPushButton*>("finance.pending.remove"));

    service.answer("POST /api/v1/finance/operations", 422, "{}");
    runTask(data->finance().load());
    settle();
    EXPECT_FALSE(view.findChild<QWidget*>("finance.pendingNotice"));
    auto* remove = view.findChild<QPushButton*>("finance.pending.remove");
    ASSERT_TRUE(remove);
    QTest::mouseClick(remove, Qt::LeftButton);
    settle();
    EXPECT_TRUE(data->finance().outbox().entries().isEmpty());
    EXPECT_FALSE(view.findChild<QWidget*>("finance.pending." + id));
}

TEST_F(FinanceViews, RowsNameTheirRecordsAndSignTheirAmounts)
{
    const FinanceOverview known = overview();
    struct Case {
        const char* name;
        QByteArray json;
        QString title;
        QString meta;
        QString amount;
    };
    QByteArray noted = f::operationJson("o1", "expense", "150000", "actual", "c1");
    noted.insert(noted.size() - 1, R"(,"note":"Lunch","objectIds":["ob1"])");
    noted.replace(R"("objectIds":[],)", "");
    QByteArray bank = f::operationJson("o2", "income", "0", "actual", "zz");
    bank.replace(R"("source":"manual")", R"("source":"bank_push")");
    QByteArray planned = f::operationJson("o3", "expense", "100", "actual", "c2");
    planned.insert(planned.size() - 1, R"(,"plannedAmount":"250")");
    QByteArray stranger = f::operationJson("o4", "transfer", "500", "actual", nullptr, "x1");
    stranger.replace(R"("accountId":"a2")", R"("accountId":"x2")");
    const QList<Case> cases = {
        {"a note titles, the category leads the line", noted, "Lunch", "Food · Car · Kaspi Gold · Mar 5", "−1,500 ₸"},
        {"an unknown category of an income", bank, "Income", "Kaspi Gold · Mar 5 · Bank notification", "0 ₸"},
        {"a planned amount ends the line", planned, "Cafe", "Kaspi Gold · Mar 5 · plan 2.50 ₸", "−1 ₸"},
        {"a transfer between strangers", stranger, " → ", "Transfer · Mar 5", "5 ₸"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const FinanceOperation op = operation(test.json);
        EXPECT_EQ(FinanceRowRules::title(op, known), test.title);
        EXPECT_EQ(FinanceRowRules::meta(op, known), test.meta);
        EXPECT_EQ(FinanceRowRules::amount(op.kind, op.from.amount, op.from.asset).text, test.amount);
    }
    // The most negative amount cannot be negated and still shows.
    EXPECT_FALSE(FinanceRowRules::amount(FinanceOperationKind::expense, Money::minorText(Money::minAmount), "KZT")
                     .text.isEmpty());
}

TEST_F(FinanceViews, ARouteCardSumsItsTotalsAndShowsEachLegAsItCame)
{
    using Components::Schemas::FinanceRoute;
    FinanceRoute route = FinanceRoute::fromJson(QJsonDocument::fromJson(f::routeJson("r1", "To cash")).object());
    route.totalFeesInBase = QStringLiteral("500");
    route.totalRateLossInBase = QStringLiteral("-200");
    route.unknownLegs = 2;
    FinanceRoute::LegsPayloadPayload leg;
    leg.at = QDateTime::fromString("2026-03-05T10:00:00Z", Qt::ISODate);
    leg.sent = {QStringLiteral("USD"), QStringLiteral("10000")};
    leg.received = {QStringLiteral("KZT"), QStringLiteral("x")};
    leg.referenceRate = QStringLiteral("1");
    leg.rateLossInBase = QStringLiteral("-200");
    leg.approximate = true;
    route.legs = {leg, leg};
    EXPECT_EQ(FinanceRouteText::totalText(route), u"Lost in total: 3 ₸");
    EXPECT_EQ(FinanceRouteText::legLine(leg), u"$100 → x KZT");
    EXPECT_EQ(FinanceRouteText::legDetails(leg, route.base), u"Mar 5 · On the rate: −2 ₸");
    EXPECT_EQ(FinanceRouteText::footer(route),
              u"Fees: 5 ₸ · On the rate: −2 ₸ (gained on the rate) · USDT and USDC at the dollar rate · no reference rate: 2");
    route.totalFeesInBase = QStringLiteral("?");
    EXPECT_EQ(FinanceRouteText::total(route), Money::Amount(-200));
    route.totalFeesInBase = Money::minorText(Money::maxAmount);
    route.totalRateLossInBase = QStringLiteral("1");
    EXPECT_EQ(FinanceRouteText::total(route), Money::maxAmount);
}

TEST_F(FinanceViews, SheetIdentitiesFollowTheirCaseAndRecord)
{
    FinanceOperation edited = operation(f::operationJson("o7", "income", "1"));
    Components::Schemas::FinanceAccount account;
    account.id = QStringLiteral("a1");
    FinanceSheet invite = FinanceSheet::plain(FinanceSheet::Kind::shareInvite);
    invite.shareId = QStringLiteral("s1");
    FinanceSheet settings = FinanceSheet::plain(FinanceSheet::Kind::shareSettings);
    settings.shareId = QStringLiteral("s1");
    const QList<std::pair<FinanceSheet, QString>> cases = {
        {FinanceSheet::newOperation(FinanceOperationKind::expense), "op-expense"},
        {FinanceSheet::newOperation(FinanceOperationKind::transfer), "op-transfer"},
        {FinanceSheet::editOperation(edited), "op-o7"},
        {FinanceSheet::forAccount(std::nullopt), "account-new"},
        {FinanceSheet::forAccount(account), "account-a1"},
        {FinanceSheet::plain(FinanceSheet::Kind::category), "category"},
        {FinanceSheet::plain(FinanceSheet::Kind::shareNew), "share-new"},
        {invite, "share-invite-s1"},
        {settings, "share-settings-s1"},
        {FinanceSheet::plain(FinanceSheet::Kind::debt), "debt-new"},
        {FinanceSheet::plain(FinanceSheet::Kind::budget), "budget-new"},
    };
    for (const auto& [sheet, id] : cases)
        EXPECT_EQ(sheet.id(), id);
}

TEST_F(FinanceViews, TheFormPreparesFromDefaultsOrTheEditedRecord)
{
    const QDateTime now = QDateTime::fromString("2026-03-05T10:00:00Z", Qt::ISODate);
    const FinanceOperationForm::Inputs none;
    const FinanceOperationForm empty = FinanceOperationForm::prepared(none, std::nullopt, FinanceOperationKind::expense, now);
    EXPECT_TRUE(empty.accountId.isEmpty());
    EXPECT_EQ(empty.asset, u"RUB");
    EXPECT_EQ(empty.toAsset, u"RUB");

    const FinanceOperationForm::Inputs in{overview(), {}, {}};
    const FinanceOperationForm transfer =
        FinanceOperationForm::prepared(in, std::nullopt, FinanceOperationKind::transfer, now);
    EXPECT_EQ(transfer.accountId, u"a1");
    EXPECT_EQ(transfer.toId, u"a2");
    EXPECT_EQ(transfer.toAsset, u"USD");
    EXPECT_EQ(transfer.feeAccountId, u"a1");

    // An archived account the record uses is offered while it is edited.
    QByteArray json = f::operationJson("o1", "expense", "1250", "planned", "c4", "a3");
    json.insert(json.size() - 1, R"(,"note":"Gift","original":{"asset":"EUR","amount":"1000"})");
    const FinanceOperationForm edited = FinanceOperationForm::prepared(in, operation(json), FinanceOperationKind::income, now);
    EXPECT_EQ(edited.kind, FinanceOperationKind::expense);
    EXPECT_EQ(edited.amount, u"12.5");
    EXPECT_TRUE(edited.planned);
    EXPECT_EQ(edited.categoryId, u"c4");
    EXPECT_EQ(edited.originalAmount, u"10");
    EXPECT_EQ(edited.feeAccountId, u"a3");
    EXPECT_TRUE(edited.account(in, QStringLiteral("a3")).has_value());
    EXPECT_FALSE(transfer.account(in, QStringLiteral("a3")).has_value());

    // The sheet shows the archived category the record holds, and offers it
    // for no other record.
    load();
    FinanceOperationSheet sheet(data->finance(), operation(json), FinanceOperationKind::expense);
    EXPECT_EQ(sheet.findChild<QComboBox*>("finance.form.category")->currentText(), u"Taxi");
    FinanceOperationSheet fresh(data->finance(), std::nullopt, FinanceOperationKind::expense);
    EXPECT_EQ(fresh.findChild<QComboBox*>("finance.form.category")->findText("Taxi"), -1);
}

TEST_F(FinanceViews, TheFormReadsTransfersRatesFeesAndItsChecks)
{
    const QDateTime now = QDateTime::fromString("2026-03-05T10:00:00Z", Qt::ISODate);
    const FinanceOperationForm::Inputs in{overview(), {}, {}};
    FinanceOperationForm form = FinanceOperationForm::prepared(in, std::nullopt, FinanceOperationKind::transfer, now);
    form.amount = QStringLiteral("100");
    EXPECT_EQ(form.problem(in), u"Check the amount: digits only, no more decimals than the currency has");
    form.toAmount = QStringLiteral("0,2");
    EXPECT_FALSE(form.problem(in).has_value());
    EXPECT_EQ(form.rateText(), u"0.002");
    form.fee = QStringLiteral("5");
    const auto preview = form.balancePreview(in);
    ASSERT_EQ(preview.size(), 2);
    EXPECT_EQ(Money::minorText(preview[0].after), u"24989500");
    EXPECT_EQ(Money::minorText(preview[1].after), u"120070");
    form.fee = QStringLiteral("0");
    EXPECT_TRUE(form.problem(in).has_value());
    form.fee.clear();

    // A same-asset transfer receives what it sent.
    form.chooseToAccount(in, QStringLiteral("a1"));
    form.toAmount.clear();
    EXPECT_EQ(form.toAmountMinor(), u"10000");
    EXPECT_FALSE(form.rateText().has_value());

    FinanceOperationForm expense = FinanceOperationForm::prepared(in, std::nullopt, FinanceOperationKind::expense, now);
    expense.amount = QStringLiteral("1 234,5");
    expense.setOriginalAsset(QStringLiteral(" usd"));
    expense.originalAmount = QStringLiteral("2.5");
    expense.setNote(QStringLiteral("  \n "));
    expense.routeId = FinanceOperationForm::newRoute;
    const FinanceOperationDraft draft = expense.draft(in, QStringLiteral("r9"), now);
    EXPECT_EQ(draft.from.amount, u"123450");
    ASSERT_TRUE(draft.original.has_value());
    EXPECT_EQ(draft.original->asset, u"USD");
    EXPECT_EQ(draft.original->amount, u"250");
    EXPECT_FALSE(draft.note.has_value());
    EXPECT_EQ(draft.routeId, u"r9");
    EXPECT_EQ(draft.at, now);
    expense.chooseKind(FinanceOperationKind::income);
    EXPECT_FALSE(expense.draft(in, QStringLiteral("r9"), now).routeId.has_value());
}

TEST_F(FinanceViews, ASheetSavesOnceAndARouteMadeBeforeAFailureIsNotMadeAgain)
{
    load();
    FinanceOperationSheet sheet(data->finance(), std::nullopt, FinanceOperationKind::expense);
    auto* amount = sheet.findChild<QLineEdit*>("finance.form.amount");
    QTest::keyClicks(amount, "12.5");
    auto* route = sheet.findChild<QComboBox*>("finance.form.route");
    route->setCurrentIndex(route->count() - 1);
    Q_EMIT route->activated(route->count() - 1);
    QTest::keyClicks(sheet.findChild<QLineEdit*>("finance.form.routeName"), "Card to cash");
    service.answer("POST /api/v1/finance/routes", 200, f::routeJson("r1", "Card → cash"));
    service.answer("POST /api/v1/finance/operations", 422, "{}");
    auto* save = sheet.findChild<QPushButton*>("finance.form.save");
    service.gate = SharedOutcome<bool>();
    SharedOutcome<bool> gate = *service.gate;
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(save->isEnabled());
    service.gate.reset();
    gate.resolve(true);
    settle();
    EXPECT_EQ(service.count("POST /api/v1/finance/routes"), 1);
    EXPECT_EQ(service.count("POST /api/v1/finance/operations"), 1);
    EXPECT_EQ(text(sheet, "finance.form.error"), u"The account, currency or category doesn’t fit this record");
    EXPECT_EQ(amount->text(), u"12.5");

    service.answer("POST /api/v1/finance/operations", 200, f::operationJson("n1", "expense", "1250"));
    QSignalSpy finished(&sheet, &FinanceOperationSheet::finished);
    QTest::mouseClick(save, Qt::LeftButton);
    settle();
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(service.count("POST /api/v1/finance/routes"), 1);
}

TEST_F(FinanceViews, TheTodayCardShowsOnlyWithFinancesAndOpensTheScreen)
{
    load();
    TodayFinanceCard card(*data);
    EXPECT_EQ(card.height(), 0);
    data->setModules({QStringLiteral("finance")});
    EXPECT_EQ(text(card, "today.finance.spent"), u"50 ₸ this month");
    QTest::mouseClick(card.findChild<QPushButton*>("today.finance.all"), Qt::LeftButton);
    const QList<Route> path = data->router().path(data->router().tab());
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(path.last(), Route::finance());

    f::answerLoad(service, f::overviewJson({f::accountJson("a3", "Old card", "KZT", "0", true)}));
    runTask(data->finance().load());
    settle();
    EXPECT_TRUE(card.findChild<QWidget*>("today.finance.addAccount"));
}

// The screen's borderless text buttons (section adds, list switches, the
// new budget, Today's "All") read as links, in the primary colour; only
// the refusals keep the danger colour.
TEST_F(FinanceViews, BorderlessTextButtonsReadAsLinks)
{
    load();
    data->setModules({QStringLiteral("finance")});
    FinanceView view(*data);
    TodayFinanceCard card(*data);
    settle();
    QStringList links;
    for (QWidget* root : {static_cast<QWidget*>(&view), static_cast<QWidget*>(&card)}) {
        for (const QPushButton* button : root->findChildren<QPushButton*>()) {
            if (!button->isFlat() || button->text().isEmpty())
                continue;
            const ZazorButtonRole role = ZazorButtonRoles::of(button);
            if (role == ZazorButtonRole::link)
                links << button->objectName();
            EXPECT_TRUE(role == ZazorButtonRole::link || role == ZazorButtonRole::plainDestructive)
                << button->objectName().toStdString();
        }
    }
    for (const char* name : {"finance.share.new", "finance.debts.add", "finance.budgets.add", "today.finance.all"})
        EXPECT_TRUE(links.contains(QLatin1String(name))) << name << " among " << links.join(' ').toStdString();
}

}  // namespace finance_views_test
