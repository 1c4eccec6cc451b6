#include "DozudOru/aisettings/AiLostCard.h"
#include "DozudOru/aisettings/AiLostModel.h"
#include "DozudOru/aisettings/AiLostRules.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/discovery/DiscoveryCard.h"
#include "DozudOru/energy/EnergyHistoryView.h"
#include "DozudOru/energy/EnergyModel.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodayView.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Dump.h"
#include "testing/WaitFor.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <gtest/gtest.h>

namespace ai_lost_card_test {

using namespace app_data_fixture;
using Cloud = Components::Schemas::AiCloud;

const QString cloudRequest = QStringLiteral("GET /api/v1/me/ai/cloud");
const QByteArray lost = R"({"state":"lost","pack":{"size":50,"price":60}})";

std::optional<Cloud> cloud(const char* json)
{
    if (!json)
        return std::nullopt;
    return Cloud::fromJson(QJsonDocument::fromJson(json).object());
}

TEST(AiLostRules, ShowsOnlyALostStateOutsideTheThreeDaysOfNotNow)
{
    const double now = 1'800'000'000;
    struct Case {
        const char* what;
        double laterAt;
        const char* state;
        bool shows;
    };
    const Case cases[] = {
        {"never put off", 0, R"({"state":"lost","pack":{"size":50,"price":60}})", true},
        {"lost without a pack", 0, R"({"state":"lost"})", true},
        {"ok", 0, R"({"state":"ok"})", false},
        {"none", 0, R"({"state":"none"})", false},
        {"no state loaded", 0, nullptr, false},
        {"put off just now", now, R"({"state":"lost"})", false},
        {"a moment before three days", now - 259199.5, R"({"state":"lost"})", false},
        {"exactly three days", now - 259200, R"({"state":"lost"})", true},
        {"put off in the future", now + 100, R"({"state":"lost"})", false},
        {"three days after a future time less a moment", now - 259199, R"({"state":"lost"})", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AiLostRules::shows(now, c.laterAt, cloud(c.state)), c.shows) << c.what;
    // A stored time ahead of the clock keeps the card away until three days after it.
    EXPECT_TRUE(AiLostRules::postponed(now + 259199, now + 100));
    EXPECT_FALSE(AiLostRules::postponed(now + 259300, now + 100));
}

TEST(AiLostRules, TheShortfallAndTheCaption)
{
    L10n::configure(QStringLiteral("en"), {});
    struct Case {
        const char* state;
        std::optional<qint64> balance;
        bool failed;
        qint64 shortfall;
        QString caption;
    };
    const Case cases[] = {
        {R"({"state":"lost","pack":{"size":50,"price":5}})", 3, false, 2, L10n::Dump::Upgrade::short_("2")},
        {R"({"state":"lost","pack":{"size":50,"price":5}})", 5, false, 0, L10n::Dump::Upgrade::note()},
        {R"({"state":"lost","pack":{"size":50,"price":5}})", 9, false, 0, L10n::Dump::Upgrade::note()},
        {R"({"state":"lost","pack":{"size":50,"price":5}})", std::nullopt, false, 0, L10n::Dump::Upgrade::note()},
        {R"({"state":"lost"})", 0, false, 0, L10n::Dump::Upgrade::note()},
        {R"({"state":"lost","pack":{"size":50,"price":5}})", 3, true, 2, L10n::Dump::Upgrade::failed()},
    };
    for (const Case& c : cases) {
        const qint64 shortfall = AiLostRules::shortfall(cloud(c.state), c.balance);
        EXPECT_EQ(shortfall, c.shortfall) << c.state;
        EXPECT_EQ(AiLostRules::caption(c.failed, shortfall), c.caption) << c.state;
    }
    EXPECT_EQ(L10n::Dump::Upgrade::short_("2"), QStringLiteral("2 ⚡ short"));
}

class AiLostCardTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<AppPreferences> preferences;
    EnergyModel energy;
    int bought = 0;
    // The next purchase fails when set.
    bool refuse = false;
    std::optional<SharedOutcome<bool>> purchaseGate;

    void SetUp() override
    {
        AppDataTest::SetUp();
        service.answer(cloudRequest, 200, lost);
        data = account();
        preferences = std::make_unique<AppPreferences>(*defaults, clock);
        data->setPreferences(preferences.get());
    }
    void TearDown() override
    {
        data.reset();
        preferences.reset();
        AppDataTest::TearDown();
    }
    // Today as the board, where its AI card stands.
    void showTodaysBoard() { useTodaysBoard(*data); }

    AiSettingsEnvironment environment()
    {
        AiSettingsEnvironment environment = AiSettingsEnvironment::of(*data, nullptr);
        environment.buy = [this](qint64 size, bool enable) -> QCoro::Task<Components::Schemas::AiEnergyBuyResult> {
            EXPECT_EQ(size, 50);
            EXPECT_TRUE(enable);
            ++bought;
            if (purchaseGate) {
                const SharedOutcome<bool> waiting = *purchaseGate;
                co_await waiting;
            }
            if (refuse)
                throw ZazorClient::APIError(401, QStringLiteral("account_required"), QStringLiteral("no"));
            co_return Components::Schemas::AiEnergyBuyResult{};
        };
        return environment;
    }
    void setBalance(qint64 balance)
    {
        service.answer("GET /api/v1/me/energy", 200, QByteArray(R"({"balance":)") + QByteArray::number(balance) + "}");
        runTask(energy.refresh(data->client(), QStringLiteral("acc1")));
    }
    // A card on screen whose first load has come back.
    std::unique_ptr<AiLostCard> shown(QWidget* fallback = nullptr)
    {
        auto card = std::make_unique<AiLostCard>(environment(), fallback);
        card->setEnergy(&energy);
        card->resize(420, 300);
        card->show();
        EXPECT_TRUE(waitFor([&] { return service.count(cloudRequest) == 1 && card->model().cloud(); }));
        settle();
        return card;
    }
    static QPushButton* button(const AiLostCard& card, const char* name)
    {
        return card.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QString caption(const AiLostCard& card)
    {
        return card.findChild<QLabel*>(QStringLiteral("today.aiLost.caption"))->text();
    }
};

TEST_F(AiLostCardTest, ALostStateShowsTheCardAndNotNowPutsItAwayForThreeDays)
{
    auto* fallback = new QLabel(QStringLiteral("discovery"));
    std::unique_ptr<AiLostCard> card = shown(fallback);
    QWidget* body = card->findChild<QWidget*>(QStringLiteral("today.aiLost"));
    EXPECT_TRUE(body->isVisible());
    EXPECT_FALSE(fallback->isVisible());
    EXPECT_TRUE(button(*card, "today.aiLost.buy")->isVisible());
    EXPECT_EQ(button(*card, "today.aiLost.buy")->text(), QStringLiteral("Extend · 60 ⚡"));
    EXPECT_TRUE(button(*card, "today.aiLost.buy")->isEnabled());
    EXPECT_EQ(caption(*card), L10n::Dump::Upgrade::note());

    // Short of points: Extend waits and the caption says how many are missing.
    setBalance(45);
    EXPECT_FALSE(button(*card, "today.aiLost.buy")->isEnabled());
    EXPECT_EQ(caption(*card), L10n::Dump::Upgrade::short_("15"));
    setBalance(60);
    EXPECT_TRUE(button(*card, "today.aiLost.buy")->isEnabled());

    const double pressed = double(clock.now().toMSecsSinceEpoch()) / 1000.0;
    button(*card, "today.aiLost.later")->click();
    EXPECT_EQ(UserDefaults::standard().value(QLatin1String(AiLostModel::laterKey)).toDouble(), pressed);
    EXPECT_FALSE(body->isVisible());
    EXPECT_TRUE(fallback->isVisible());
    // It comes back at the first look after three days, with no new request.
    clock.advance(std::chrono::seconds(259200));
    card->hide();
    card->show();
    EXPECT_TRUE(body->isVisible());
    EXPECT_EQ(service.count(cloudRequest), 1);
}

TEST_F(AiLostCardTest, OtherStatesAndALostStateWithoutAPack)
{
    service.answer(cloudRequest, 200, R"({"state":"ok"})");
    std::unique_ptr<AiLostCard> card = shown();
    EXPECT_FALSE(card->showsCard());
    // Without a fallback the slot draws nothing.
    EXPECT_FALSE(card->findChild<QWidget*>(QStringLiteral("today.aiLost"))->isVisible());
    EXPECT_LE(card->sizeHint().height(), 0);

    service.answer(cloudRequest, 200, R"({"state":"lost"})");
    runTask(card->model().load());
    EXPECT_TRUE(card->showsCard());
    EXPECT_FALSE(button(*card, "today.aiLost.buy")->isVisible());
    EXPECT_TRUE(button(*card, "today.aiLost.later")->isVisible());
    EXPECT_EQ(caption(*card), L10n::Dump::Upgrade::note());

    // A failed load hides a card that was showing.
    service.answer(cloudRequest, 500, R"({"error":{"code":"boom","message":"Boom"}})");
    runTask(card->model().load());
    EXPECT_FALSE(card->showsCard());
    EXPECT_EQ(card->model().cloud(), std::nullopt);
}

TEST_F(AiLostCardTest, APurchaseRecordsItsSizeTurnsCloudDraftsOnAndReloads)
{
    std::unique_ptr<AiLostCard> card = shown();
    service.answer(cloudRequest, 200, R"({"state":"ok"})");
    events.clear();
    purchaseGate = SharedOutcome<bool>();
    button(*card, "today.aiLost.buy")->click();
    // A double click buys once; Not now still acts while it runs.
    button(*card, "today.aiLost.buy")->click();
    EXPECT_TRUE(card->model().working());
    EXPECT_FALSE(button(*card, "today.aiLost.buy")->isEnabled());
    EXPECT_TRUE(button(*card, "today.aiLost.later")->isEnabled());
    purchaseGate->resolve(true);
    ASSERT_TRUE(waitFor([&] { return !card->model().working(); }));
    EXPECT_EQ(bought, 1);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.first().first, QStringLiteral("ai:energy_buy"));
    EXPECT_EQ(events.first().second, (QJsonObject{{"size", "50"}}));
    EXPECT_TRUE(preferences->aiRemoteDrafts());
    EXPECT_EQ(service.count(cloudRequest), 2);
    EXPECT_FALSE(card->showsCard());
}

TEST_F(AiLostCardTest, AFailedPurchaseSaysSoAndReloadsNothing)
{
    std::unique_ptr<AiLostCard> card = shown();
    setBalance(10);
    refuse = true;
    card->model().setEnergy(nullptr);
    button(*card, "today.aiLost.buy")->click();
    ASSERT_TRUE(waitFor([&] { return card->model().failed(); }));
    EXPECT_FALSE(card->model().working());
    EXPECT_EQ(caption(*card), L10n::Dump::Upgrade::failed());
    // Even while points are missing, until the next purchase starts.
    card->setEnergy(&energy);
    EXPECT_EQ(caption(*card), L10n::Dump::Upgrade::failed());
    EXPECT_FALSE(button(*card, "today.aiLost.buy")->isEnabled());
    EXPECT_TRUE(card->showsCard());
    EXPECT_FALSE(preferences->aiRemoteDrafts());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(service.count(cloudRequest), 1);
}

TEST_F(AiLostCardTest, AGuestAsksNothingAndNeverSeesTheCard)
{
    data = guest();
    data->setPreferences(preferences.get());
    AiLostCard card(environment());
    card.show();
    settle();
    runTask(card.model().load());
    EXPECT_EQ(service.count(cloudRequest), 0);
    EXPECT_FALSE(card.showsCard());
}

TEST_F(AiLostCardTest, ClosingTheSettingsSheetReloadsOnce)
{
    std::unique_ptr<AiLostCard> card = shown();
    button(*card, "today.aiLost.other")->click();
    ASSERT_TRUE(waitFor([&] { return card->settingsHost()->isPresented(); }));
    service.answer(cloudRequest, 500, R"({"error":{"code":"boom","message":"Boom"}})");
    card->model().setShowsOther(false);
    ASSERT_TRUE(waitFor([&] { return service.count(cloudRequest) == 2; }));
    settle();
    EXPECT_EQ(service.count(cloudRequest), 2);
    EXPECT_FALSE(card->settingsHost()->isPresented());
    EXPECT_FALSE(card->showsCard());
}

// A load or a purchase that comes back after the card has gone touches
// nothing of it; the purchase still ends as it should.
TEST_F(AiLostCardTest, TheCardGoesWhileItsWorkWaits)
{
    std::unique_ptr<AiLostCard> card = shown();
    purchaseGate = SharedOutcome<bool>();
    button(*card, "today.aiLost.buy")->click();
    service.gate = SharedOutcome<bool>();
    QCoro::Task<> loading = card->model().load();
    card.reset();
    purchaseGate->resolve(true);
    service.gate->resolve(true);
    settle();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.first().first, QStringLiteral("ai:energy_buy"));
    EXPECT_TRUE(preferences->aiRemoteDrafts());
}

// Today's slot holds one card across the board's rebuilds: it asks the
// service once however often Today lays out its board.
TEST_F(AiLostCardTest, TodayKeepsOneCardAcrossItsRebuilds)
{
    for (const char* path : {"GET /api/v1/me/presence/around", "GET /api/v1/me/activity", "GET /api/v1/circles"})
        service.answer(QString::fromLatin1(path), 200, R"({"items":[],"people":[]})");
    service.answer("GET /api/v1/calendar", 200, R"({"entries":[],"external":[]})");
    service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");
    showTodaysBoard();
    TodayModel model(*data, Calendar::utc());
    TodayView view(model);
    view.resize(460, 800);
    view.show();
    ASSERT_TRUE(waitFor([&] { return service.count(cloudRequest) == 1; }));
    settle();
    auto* list = view.findChild<QScrollArea*>(QStringLiteral("today.list"));
    AiLostCard* card = list->widget()->findChild<AiLostCard*>();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(waitFor([&] { return card->showsCard(); }));
    for (int i = 0; i < 3; ++i) {
        view.refreshNow();
        settle();
    }
    EXPECT_EQ(list->widget()->findChild<AiLostCard*>(), card);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(service.count(cloudRequest), 1);

    // With nothing to say the slot gives way to Today's discovery card,
    // across rebuilds too, until the state is lost again; without a hint
    // the slot takes no room, not even the column's spacing, and asks
    // again when Today comes back on screen.
    const QString discoveryRequest = QStringLiteral("GET /api/v1/me/discovery");
    service.answer(discoveryRequest, 200, R"({"hint":null})");
    service.answer(cloudRequest, 200, R"({"state":"ok"})");
    runTask(card->model().load());
    auto* discovery = card->findChild<DiscoveryCard*>();
    ASSERT_NE(discovery, nullptr);
    EXPECT_FALSE(card->showsCard());
    ASSERT_TRUE(waitFor([&] { return !card->isVisible(); }));
    EXPECT_FALSE(discovery->showsCard());
    view.refreshNow();
    settle();
    EXPECT_FALSE(card->isVisible());
    const int asked = service.count(discoveryRequest);
    view.hide();
    view.show();
    ASSERT_TRUE(waitFor([&] { return service.count(discoveryRequest) == asked + 1; }));
    ASSERT_TRUE(waitFor([&] { return !card->isVisible(); }));
    service.answer(cloudRequest, 200, lost);
    runTask(card->model().load());
    EXPECT_TRUE(card->isVisible());
}

}  // namespace ai_lost_card_test

namespace ai_lost_card_test {

// With nothing to say the card gives its place to Today's discovery hint,
// whose action opens the energy history on Today.
TEST_F(AiLostCardTest, TodaysDiscoveryHintOpensTheEnergyHistory)
{
    for (const char* path : {"GET /api/v1/me/presence/around", "GET /api/v1/me/activity", "GET /api/v1/circles"})
        service.answer(QString::fromLatin1(path), 200, R"({"items":[],"people":[]})");
    service.answer("GET /api/v1/calendar", 200, R"({"entries":[],"external":[]})");
    service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");
    service.answer(cloudRequest, 200, R"({"state":"ok"})");
    service.answer("GET /api/v1/me/discovery", 200, R"({"hint":{"id":"energy","place":"today"}})");
    service.answer("POST /api/v1/me/discovery/energy", 200, "{}");
    service.answer("GET /api/v1/me/energy/history", 200, R"({"items":[]})");
    showTodaysBoard();
    TodayModel model(*data, Calendar::utc());
    TodayView view(model);
    view.resize(460, 800);
    view.show();
    DiscoveryCard* discovery = nullptr;
    ASSERT_TRUE(waitFor([&] {
        discovery = view.findChild<DiscoveryCard*>();
        // A click lands on the button only once it is laid out and shown.
        return discovery && discovery->showsCard() && discovery->actionButton()->isVisible()
               && !discovery->actionButton()->size().isEmpty();
    }));
    QTest::mouseClick(discovery->actionButton(), Qt::LeftButton);
    EXPECT_FALSE(discovery->showsCard());
    auto* sheet = view.findChild<SheetHost*>(QStringLiteral("today.sheet.energyHistory"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitFor([&] { return sheet->dialog() && sheet->dialog()->findChild<EnergyHistoryView*>(); }));
    EXPECT_EQ(service.count("POST /api/v1/me/discovery/energy"), 2) << "shown, then done";
    SheetHost::dismissSheet(sheet->dialog());
}

}  // namespace ai_lost_card_test
