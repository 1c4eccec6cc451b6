#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/dump/DumpCard.h"
#include "DozudOru/dump/DumpExampleChip.h"
#include "DozudOru/dump/DumpSheet.h"
#include "DozudOru/dump/DumpSpeakButton.h"
#include "DozudOru/dump/DumpUpgradeOffer.h"
#include "DozudOru/voice/DictateField.h"
#include "l10n/engine/L10n.h"
#include "store/LocalStore.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace dump_test {

using Components::Schemas::AiEnergy;

AiEnergy energy(QList<qint64> prices, bool active = false, qint64 left = 0)
{
    AiEnergy energy;
    for (int i = 0; i < prices.size(); ++i)
        energy.packs.append({qint64(10 * (i + 1)), prices.at(i)});
    energy.active = active;
    energy.left = left;
    return energy;
}

TEST(DumpUpgradeOfferTest, offersTurningOnOrTheCheapestPackWithWhatIsShort)
{
    using Offer = DumpUpgradeOffer;
    struct Case {
        std::optional<AiEnergy> energy;
        std::optional<qint64> balance;
        std::optional<Offer> offer;
    };
    const QList<Case> cases{
        {std::nullopt, 100, std::nullopt},
        {energy({}, false), 100, std::nullopt},
        {energy({20}, true, 3), std::nullopt, Offer{Offer::Kind::enable, 0, 0, 0}},
        {energy({20}, true, 0), 50, Offer{Offer::Kind::buy, 10, 20, 0}},
        {energy({20}, false, 5), 50, Offer{Offer::Kind::buy, 10, 20, 0}},
        {energy({30, 20, 20}), 50, Offer{Offer::Kind::buy, 20, 20, 0}},
        {energy({20}), 5, Offer{Offer::Kind::buy, 10, 20, 15}},
        {energy({20}), std::nullopt, Offer{Offer::Kind::buy, 10, 20, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Offer::of(c.energy, c.balance), c.offer);
    EXPECT_FALSE(Offer::needsBalance(energy({20}, true, 3)));
    EXPECT_TRUE(Offer::needsBalance(energy({20})));
}

TEST(DictateFieldTest, dictationFollowsTheOwnersTextAfterOneSpace)
{
    struct Case {
        QString current, dictated, merged;
    };
    const QList<Case> cases{
        {QString(), QStringLiteral("milk"), QStringLiteral("milk")},
        {QStringLiteral("  buy \t"), QStringLiteral("milk"), QStringLiteral("buy milk")},
        {QStringLiteral("buy\n"), QStringLiteral("milk"), QStringLiteral("buy\n milk")},
        {QStringLiteral(" \t "), QStringLiteral("milk"), QStringLiteral("milk")},
        {QStringLiteral("buy"), QString(), QStringLiteral("buy")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DictateField::merged(c.current, c.dictated), c.merged) << c.current.toStdString();
}

class DumpSheetTest : public ::testing::Test {
protected:
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }

    std::unique_ptr<LocalStore> store = LocalStore::open();
    AppRouter router{*store};
    int dismissed = 0;
};

TEST_F(DumpSheetTest, eachWayInClosesTheSheetThenAsksForListCaptureOnToday)
{
    QStringList started;
    AppAnalytics::setRecorder([&started](const QString& name, const QJsonObject& properties) {
        if (name == QLatin1String("dump:start"))
            started.append(properties.value(QStringLiteral("how")).toString());
    });
    for (const bool typing : {false, true}) {
        router.setTab(AppTab::calendar);
        const qint64 before = router.voiceRequest();
        DumpSheet sheet(router, [this] { ++dismissed; });
        if (typing)
            sheet.typeButton()->click();
        else
            sheet.speakButton()->click();
        // A second press of a closing sheet does nothing more.
        sheet.typeButton()->click();
        EXPECT_EQ(router.voiceRequest(), before);
        EXPECT_EQ(router.tab(), AppTab::calendar);
        QTest::qWait(DumpSheet::handOverMs + 100);
        EXPECT_EQ(router.voiceRequest(), before + 1);
        EXPECT_EQ(router.tab(), AppTab::today);
        EXPECT_TRUE(router.voiceIsList());
        EXPECT_EQ(router.voiceWaitsForInput(), typing);
    }
    AppAnalytics::setRecorder({});
    EXPECT_EQ(dismissed, 2);
    EXPECT_EQ(started, (QStringList{QStringLiteral("voice"), QStringLiteral("text")})) << "once per way in";
}

TEST_F(DumpSheetTest, laterOnlyClosesAndTwoExamplesShow)
{
    router.setTab(AppTab::calendar);
    const qint64 before = router.voiceRequest();
    {
        DumpSheet sheet(router, [this] { ++dismissed; });
        EXPECT_EQ(sheet.findChildren<DumpExampleChip*>().size(), 2);
        sheet.laterButton()->click();
    }
    QTest::qWait(DumpSheet::handOverMs + 100);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(router.voiceRequest(), before);
    EXPECT_EQ(router.tab(), AppTab::calendar);
}

TEST_F(DumpSheetTest, theTodayCardOpensTheSheetAtOnce)
{
    std::unique_ptr<QWidget> card(DumpCard::make(router));
    auto* open = card->findChild<QPushButton*>(QStringLiteral("today.dump"));
    ASSERT_NE(open, nullptr);
    open->click();
    EXPECT_TRUE(router.showsDump());
}

}  // namespace dump_test
