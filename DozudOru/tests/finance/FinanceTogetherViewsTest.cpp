#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceShareCreateSheet.h"
#include "DozudOru/finance/FinanceTogetherModel.h"
#include "DozudOru/finance/FinanceView.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/finance/FinanceTogetherFixtures.h"
#include "api/client/NetworkError.h"
#include "testing/LanguageScope.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace finance_together_views_test {

using namespace app_data_fixture;
using namespace finance_together_fixtures;

class FinanceTogetherViews : public AppDataAccountTest {
protected:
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
    FinanceView view(*data);
    load({shareJson("s2", "Trip", {memberJson("u2", "active"), memberJson("acc1", "invited")})});
    ASSERT_TRUE(view.findChild<QWidget*>("finance.share.invitation.s2"));
    EXPECT_TRUE(view.findChild<QLabel*>("finance.share.hint"));

    service.answer(QStringLiteral("POST /api/v1/finance/shares/s2/accept"), 409,
                   R"({"error":{"code":"share_full","message":"x"}})");
    auto* accept = view.findChild<QPushButton*>("finance.share.accept");
    ASSERT_TRUE(accept);
    QTest::mouseClick(accept, Qt::LeftButton);
    settle();
    auto* failure = view.findChild<QLabel*>("finance.share.failure");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text(), u"The budget already has six people");
    EXPECT_TRUE(view.findChild<QWidget*>("finance.share.invitation.s2"));

    service.routes.insert(QStringLiteral("GET /api/v1/finance/shares"), [](const ZazorClient::Request&) -> ZazorClient::Response {
        throw ZazorClient::NetworkError(QNetworkReply::HostNotFoundError, QStringLiteral("no route"));
    });
    runTask(together().load());
    settle();
    EXPECT_FALSE(view.findChild<QPushButton*>("finance.share.accept")->isEnabled());
    EXPECT_FALSE(view.findChild<QPushButton*>("finance.share.new")->isEnabled());
}

TEST_F(FinanceTogetherViews, NewBudgetOpensTheFormWhichTrimsAndLimitsTheName)
{
    FinanceView view(*data);
    load({});
    QTest::mouseClick(view.findChild<QPushButton*>("finance.share.new"), Qt::LeftButton);
    settle();
    ASSERT_TRUE(view.sheet());
    EXPECT_EQ(view.sheet()->kind, FinanceSheet::Kind::shareNew);

    FinanceShareCreateSheet sheet(together());
    auto* name = sheet.findChild<QLineEdit*>("finance.share.name");
    auto* save = sheet.findChild<QPushButton*>("finance.share.save");
    QTest::keyClicks(name, QStringLiteral(" \t "));
    EXPECT_FALSE(save->isEnabled());
    name->clear();
    QTest::keyClicks(name, QString(70, QLatin1Char('x')));
    EXPECT_EQ(name->text().size(), FinanceShareCreateSheet::nameLimit);
    name->clear();
    QTest::keyClicks(name, QStringLiteral("  Home  "));
    service.answer(QStringLiteral("POST /api/v1/finance/shares"), 201,
                   shareJson("s7", "Home", {memberJson("acc1", "active")}));
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::mouseClick(save, Qt::LeftButton);  // a double click sends one request
    settle();
    EXPECT_EQ(service.count(QStringLiteral("POST /api/v1/finance/shares")), 1);
    QJsonObject body;
    for (const ZazorClient::Request& request : service.requests) {
        if (ScriptedService::key(request) == u"POST /api/v1/finance/shares")
            body = QJsonDocument::fromJson(request.body.value_or(QByteArray())).object();
    }
    EXPECT_EQ(body.value(u"name").toString(), u"Home");
    EXPECT_EQ(body.value(u"rule").toString(), u"equal");
    EXPECT_EQ(together().selected(), std::optional<QString>(QStringLiteral("s7")));
}

}  // namespace finance_together_views_test
