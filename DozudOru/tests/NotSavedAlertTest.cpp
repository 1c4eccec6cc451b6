#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/today/NotSavedAlert.h"
#include "DozudOru/today/NotSavedAlertView.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace app_data_fixture;

namespace not_saved_alert_test {

class NotSavedAlertTest : public AppDataTest {
protected:
    // A dropped change as the sync leaves it: the notice and its text.
    void reject(AppData& data, const QString& notice, const QString& text)
    {
        data.store().setMeta(QStringLiteral("syncLastRejection"), notice);
        data.store().setMeta(QStringLiteral("rejectedText"), text);
        engine->outcomes.push_back(ScriptedSyncEngine::offline());
        runTask(data.sync());
    }
};


TEST_F(NotSavedAlertTest, FollowsTheNoticeAndOffersCopyOnlyWithUnsavedText)
{
    auto data = account();
    NotSavedAlert alert(*data);
    NotSavedAlertView view(alert);
    auto* copy = view.findChild<QPushButton*>(QStringLiteral("notSaved.copy"));
    EXPECT_FALSE(alert.isShown());

    data->setNotice(QString());
    EXPECT_TRUE(alert.isShown());
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("notSaved.message"))->text(), QString());
    EXPECT_TRUE(copy->isHidden());

    data->setNotice(std::nullopt);
    EXPECT_FALSE(alert.isShown());

    data->setNotice(QStringLiteral("first"));
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("notSaved.gotIt")), Qt::LeftButton);
    EXPECT_FALSE(alert.isShown());
    EXPECT_EQ(data->notice(), std::nullopt);
}

// The offered text survives the notice being cleared elsewhere and a newer
// dropped text; copying puts all of it on the clipboard and closes.
TEST_F(NotSavedAlertTest, NeverLosesTheTextItOffers)
{
    auto data = account();
    NotSavedAlert alert(*data);
    NotSavedAlertView view(alert);
    reject(*data, QStringLiteral("Not saved: too long"), QStringLiteral("Buy milk"));
    ASSERT_TRUE(alert.isShown());
    EXPECT_EQ(alert.unsavedText(), QStringLiteral("Buy milk"));
    EXPECT_FALSE(view.findChild<QPushButton*>(QStringLiteral("notSaved.copy"))->isHidden());

    data->setNotice(std::nullopt);
    EXPECT_TRUE(alert.isShown());
    reject(*data, QStringLiteral("Not saved again"), QStringLiteral("Call Anna"));
    EXPECT_EQ(alert.message(), QStringLiteral("Not saved again"));
    EXPECT_EQ(alert.unsavedText(), QStringLiteral("Buy milk\n\nCall Anna"));

    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("notSaved.copy")), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Buy milk\n\nCall Anna"));
    EXPECT_FALSE(alert.isShown());
    EXPECT_EQ(data->notice(), std::nullopt);
}

}  // namespace not_saved_alert_test
