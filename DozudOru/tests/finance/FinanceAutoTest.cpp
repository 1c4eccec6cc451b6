#include "DozudOru/finance/FinanceAutoSection.h"
#include "DozudOru/finance/FinanceAutoWizard.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/ParseBankNotificationIntent.h"
#include "DozudOru/finance/RecordPaymentIntent.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/finance/FinanceAutoStore.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/finance/FinanceFixtures.h"
#include "design-system/ui/SheetHost.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QLabel>

namespace finance_auto_test {

using namespace app_data_fixture;
namespace f = finance_fixtures;

// Three active accounts (the first with the cards 1234 and 5678) and an
// archived one.
QByteArray overview(const char* autoAccount)
{
    QByteArray kaspi = f::accountJson("a1", "Kaspi Gold", "KZT", "0");
    kaspi.insert(kaspi.size() - 1, R"(,"cards":["1234","5678"])");
    QByteArray json = f::overviewJson({kaspi, f::accountJson("a2", "Wallet", "USD", "0"),
                                       f::accountJson("a4", "Halyk", "KZT", "0"),
                                       f::accountJson("a3", "Old card", "KZT", "0", true)});
    if (autoAccount)
        json.replace(R"("monthStart":1})", QByteArray(R"("monthStart":1,"autoAccountId":")") + autoAccount + "\"}");
    return json;
}

class FinanceAuto : public AppDataAccountTest {
protected:
    void load(const char* autoAccount = nullptr)
    {
        f::answerLoad(service, overview(autoAccount));
        runTask(data->finance().load());
        settle();
    }
    int patches(const char* id) const
    {
        return service.count(QStringLiteral("PATCH /api/v1/finance/accounts/") + QString::fromLatin1(id));
    }
};

TEST_F(FinanceAuto, TheDefaultAccountIsNamedOnlyWhileItIsActive)
{
    FinanceAutoSection section(*data);
    EXPECT_EQ(section.defaultAccountName(), std::nullopt);
    EXPECT_EQ(section.findChild<QLabel*>("finance.auto.defaultAccount")->text(), u"Not set");
    for (const auto& [chosen, shown] : {std::pair{"a2", "Wallet"}, std::pair{"a3", "Not set"}, std::pair{"a9", "Not set"}}) {
        SCOPED_TRACE(chosen);
        load(chosen);
        EXPECT_EQ(section.findChild<QLabel*>("finance.auto.defaultAccount")->text(), QString::fromUtf8(shown));
    }
}

TEST_F(FinanceAuto, ClosingTheReviewReloadsTheFinancesAndClosingTheWizardDoesNot)
{
    load();
    FinanceAutoSection section(*data);
    const int loads = service.count("GET /api/v1/finance");
    section.openWizard();
    ASSERT_TRUE(SheetHost::dismissSheet(section.sheetHost().dialog()->findChild<FinanceAutoWizard*>()));
    settle();
    EXPECT_EQ(service.count("GET /api/v1/finance"), loads);
    section.openReview();
    EXPECT_EQ(section.sheetHost().identity(), u"auto-review");
    ASSERT_TRUE(SheetHost::dismissSheet(section.sheetHost().dialog()->findChild<QWidget*>("finance.review")));
    settle();
    EXPECT_EQ(service.count("GET /api/v1/finance"), loads + 1);
}

TEST_F(FinanceAuto, TheDefaultAccountIsSentOnEveryChoice)
{
    load("a1");
    service.answer("PATCH /api/v1/finance/profile", 200, R"({"baseAsset":"KZT","monthStart":1,"autoAccountId":"a1"})");
    FinanceAutoWizard wizard(*data);
    wizard.prepare();
    runTask(wizard.chooseAccount(QStringLiteral("a1")));
    runTask(wizard.chooseAccount(std::nullopt));
    EXPECT_EQ(service.count("PATCH /api/v1/finance/profile"), 2);
    EXPECT_EQ(service.requests.last().method, "GET");
    service.answer("PATCH /api/v1/finance/profile", 409, R"({"error":{"code":"conflict","message":"x"}})");
    runTask(wizard.chooseAccount(QStringLiteral("a2")));
    EXPECT_EQ(wizard.failure(), u"Changed on another device — refresh");
    EXPECT_FALSE(wizard.busy());
    // Next on the first page only moves on; Back keeps what was typed.
    runTask(wizard.advance());
    EXPECT_EQ(wizard.step(), FinanceAutoWizard::Step::cards);
    wizard.setCards("a2", "1111");
    wizard.back();
    EXPECT_EQ(wizard.step(), FinanceAutoWizard::Step::account);
    EXPECT_EQ(wizard.cards().value("a2"), u"1111");
    EXPECT_EQ(FinanceAutoWizard::stepFromRaw(5), std::nullopt);
}

TEST_F(FinanceAuto, CardDigitsAreSentOnlyForTheAccountsTheyChange)
{
    struct Case {
        const char* name;
        QString kaspi, wallet;
        bool saved;
        int kaspiPatches, walletPatches;
        QString failure;
    };
    const QList<Case> cases = {
        {"the stored list again", "1234,5678", "", true, 0, 0, {}},
        {"reordered", "5678, 1234", "", true, 1, 0, {}},
        {"emptied", "", "", true, 1, 0, {}},
        {"a new card on the second", "1234 5678", "4321; 4321", true, 0, 1, {}},
        {"the second invalid", "9999", "123", false, 0, 0, "Use 4 digits: 1234, 5678"},
    };
    load();
    service.answer("PATCH /api/v1/finance/accounts/a1", 200, f::accountJson("a1", "Kaspi Gold", "KZT", "0"));
    service.answer("PATCH /api/v1/finance/accounts/a2", 200, f::accountJson("a2", "Wallet", "USD", "0"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinanceAutoWizard wizard(*data);
        wizard.prepare();
        EXPECT_EQ(wizard.cards().value("a1"), u"1234, 5678");
        const int kaspi = patches("a1");
        const int wallet = patches("a2");
        wizard.setCards("a1", c.kaspi);
        wizard.setCards("a2", c.wallet);
        EXPECT_EQ(runTask(wizard.saveCards()), c.saved);
        EXPECT_EQ(patches("a1") - kaspi, c.kaspiPatches);
        EXPECT_EQ(patches("a2") - wallet, c.walletPatches);
        EXPECT_EQ(wizard.failure().value_or(QString()), c.failure);
    }
    const QList<ZazorClient::Request> sent = service.requests;
    bool found = false;
    for (const auto& request : sent) {
        if (request.url.path() == u"/api/v1/finance/accounts/a2") {
            EXPECT_EQ(QJsonDocument::fromJson(request.body.value_or(QByteArray())).object(),
                      QJsonObject({{"expectedVersion", 1}, {"cards", QJsonArray({"4321"})}}));
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(FinanceAuto, AFailedSaveKeepsTheEarlierAccountsAndSendsNoLaterOne)
{
    load();
    service.answer("PATCH /api/v1/finance/accounts/a1", 200, f::accountJson("a1", "Kaspi Gold", "KZT", "0"));
    service.answer("PATCH /api/v1/finance/accounts/a2", 500, "{}");
    FinanceAutoWizard wizard(*data);
    wizard.prepare();
    runTask(wizard.advance());
    wizard.setCards("a1", "1111");
    wizard.setCards("a2", "2222");
    wizard.setCards("a4", "3333");
    runTask(wizard.advance());
    EXPECT_EQ(wizard.step(), FinanceAutoWizard::Step::cards);
    EXPECT_EQ(wizard.failure(), u"Not saved — try again");
    EXPECT_EQ(patches("a1"), 1);
    EXPECT_EQ(patches("a2"), 1);
    EXPECT_EQ(patches("a4"), 0);
    EXPECT_FALSE(wizard.busy());
    // A pasted text is held to 60 characters.
    wizard.setCards("a4", QString(70, u'1'));
    EXPECT_EQ(wizard.cards().value("a4").size(), 60);
}

}  // namespace finance_auto_test

namespace finance_auto_test {

TEST_F(FinanceAuto, ThePaymentEntryPointsSayTheyAreSetUpOnThePhoneAndRecordNothing)
{
    load();
    data->finance().publishAutoSettings();
    RecordPaymentIntent payment;
    payment.amount = QStringLiteral("1 250 ₸");
    payment.merchant = QStringLiteral("Magnum");
    ParseBankNotificationIntent notification;
    notification.text = QStringLiteral("Покупка 1250 ₸ Magnum, карта *1234");
    EXPECT_EQ(payment.summary(), u"Записать 1 250 ₸ — Magnum");
    for (const QString& answer : {payment.perform(), notification.perform()})
        EXPECT_EQ(answer, u"Wallet and bank notifications are set up on iPhone");
    EXPECT_TRUE(FinanceAutoStore::pending(QStringLiteral("acc1"), WidgetShared::folder()).isEmpty());
}

}  // namespace finance_auto_test
