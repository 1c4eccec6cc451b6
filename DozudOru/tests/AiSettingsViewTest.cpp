/*
 * Drives the AI settings screen and its model against scripted service answers, and checks what a
 * guest and an account see, what is asked again after a subpage, how a pack purchase is reported
 * and what remains without a connection. The fixture registers the answers; a test then opens a
 * guest's or an account's state, builds a view or a bare model over it, and lets the started tasks
 * finish with settle, waitFor or runTask before it looks. Widgets are found by their object names,
 * so renaming one breaks the lookup here. A changed route has to be in place before the load that
 * is meant to meet it.
 */
#include "DozudOru/aisettings/AiSettingsModel.h"
#include "DozudOru/aisettings/AiSettingsRules.h"
#include "DozudOru/aisettings/AiSettingsView.h"
#include "DozudOru/aisettings/AiWayRow.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/calls/chatai/TalkPersonalAiProfileSection.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/voice/VoiceLanguagePicker.h"
#include "l10n/generated/Ai.h"
#include "speech-engine/WhisperSpeechRecognizer.h"
#include "design-system/ui/Animations.h"
#include "store/LocalStore.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace ai_settings_view_test {

using namespace app_data_fixture;
using namespace std::chrono_literals;

// The single provider is what the offline test counts when it reads the kept configuration back.
const QByteArray config = R"({"enabled":true,"remoteSurfaces":["macos"],"features":[{"id":"speech","onDevice":true},
    {"id":"drafts","onDevice":true},{"id":"chat","onDevice":false}],
    "providers":[{"id":"openai","crossBorder":true}]})";

class AiSettingsViewTest : public AppDataTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first; the answers below are added on top of what it prepares.
        AppDataTest::SetUp();
        service.answer("GET /api/v1/talk/ai/personal", 200, R"({"modelChoices":[]})");
        service.answer("GET /api/v1/ai/config", 200, config);
        service.answer("GET /api/v1/me/ai/assistant", 200, R"({"state":"ready","provider":"openai",
            "abilities":{"tools":false,"images":false,"pdf":false,"draw":false},"models":[],"drawModels":[],"speechModels":[]})");
        service.answer("GET /api/v1/me/ai/keys", 200, R"({"items":[{"provider":"openai","hint":"sk-…9f","state":"ok"}]})");
        // One remote choice for every use, together with the stored key in state ok, makes the own
        // key the way that answers. The account test reads this provider and model back from the
        // screen.
        service.answer("GET /api/v1/me/ai/prefs", 200, R"({"single":true,"all":{"kind":"remote","provider":"openai",
            "model":"gpt-4.1"},"features":{},"consents":{}})");
        // The pack's size, 50, ends up in the object name of its button, aiEnergy.pack.50, which
        // is how the tests find it.
        service.answer("GET /api/v1/me/ai/energy", 200, R"({"energy":{"packs":[{"size":50,"price":60}],"left":0,
            "total":0,"today":0,"dailyLimit":20,"active":false}})");
        service.answer("GET /api/v1/me/energy", 200, R"({"balance":50})");
        // Tests count the requests to this route to learn how many loads the screen has made.
        service.answer("GET /api/v1/me/ai/speech", 200, R"({"state":"off","providers":[],"maxSeconds":60})");
    }

    // A missing label gives an empty string, so comparing it with the expected words fails the
    // check instead of crashing the test.
    static QString text(const QWidget& view, const char* name)
    {
        const auto* label = view.findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }
};

// Every way in (a sheet of the voice button, the assistant, the AI lost
// card; a page of the settings) shows the settings of its application
// state, a guest's or an account's: never a page that says "later".
TEST_F(AiSettingsViewTest, EveryWayInShowsTheSettingsOfItsApplicationState)
{
    for (const bool visitor : {true, false}) {
        SCOPED_TRACE(visitor ? "guest" : "account");
        const std::unique_ptr<AppData> data = visitor ? guest() : account();
        bool done = false;
        // The unique_ptr owns the sheet because it is made without a parent. The callback writes
        // to a local of this loop turn, so the sheet must not outlive it; the reset below sees to
        // that.
        std::unique_ptr<QWidget> sheet(AiSettingsView::sheet(*data, nullptr, [&done] { done = true; }));
        sheet->show();
        settle();
        auto* view = sheet->findChild<AiSettingsView*>();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->showsSections());
        EXPECT_EQ(sheet->findChild<QWidget*>("aiSettings.empty"), nullptr);
        sheet->findChild<QPushButton*>("aiSettings.done")->click();
        EXPECT_TRUE(done);
        // The sheet goes before the page is built, so the page is checked as the only settings
        // view over this data.
        sheet.reset();
        AiSettingsView page(*data, nullptr);
        // The page is neither shown nor settled here: it must have its sections as soon as it is
        // constructed.
        EXPECT_TRUE(page.showsSections());
    }
}

// The fixture's answers describe an account with a working key of its own, so the key row must be
// the current one while the cloud's details stay closed until they are asked for.
TEST_F(AiSettingsViewTest, AnAccountSeesWhichWayAnswersAndItsPersonalChatModels)
{
    const std::unique_ptr<AppData> data = account();
    AiSettingsView view(*data, nullptr);
    view.show();
    // One request is the baseline for the counts further down: a return from the keys screen makes
    // it two, a return from agent access leaves it at two.
    ASSERT_TRUE(waitFor([&] { return service.count("GET /api/v1/me/ai/speech") == 1; }));
    settle();
    EXPECT_TRUE(view.showsSections());
    EXPECT_NE(view.findChild<TalkPersonalAiProfileSection*>(), nullptr);
    EXPECT_NE(view.findChild<QWidget*>("aiSettings.agentAccess"), nullptr);
    EXPECT_EQ(view.findChild<QWidget*>("aiSettings.start"), nullptr);
    EXPECT_EQ(text(view, "aiSettings.nowTitle"), L10n::Ai::Settings::key());
    // The line joins the provider's display name and the model from the preferences answer with a
    // middle dot.
    EXPECT_EQ(text(view, "aiSettings.nowLine"), QStringLiteral("OpenAI (ChatGPT) \u00B7 gpt-4.1"));
    EXPECT_TRUE(view.findChild<AiWayRow*>("aiSettings.keys")->isCurrent());
    // The own key answers, so no details show until the cloud's are opened.
    EXPECT_EQ(view.findChild<QPushButton*>("aiEnergy.pack.50"), nullptr);
    // Animations are on just for the click, because the fade is attached while the details open.
    // The graphics effect is still there to be checked after they are switched off again.
    Animations::setEnabled(true);
    view.findChild<AiWayRow*>("aiSettings.cloud")->click();
    Animations::setEnabled(false);
    EXPECT_NE(view.findChild<QWidget*>("aiSettings.details")->graphicsEffect(), nullptr) << "the cloud's details fade in";
    EXPECT_NE(view.findChild<QPushButton*>("aiEnergy.pack.50"), nullptr);
    // Checked and current are different things: the opened row is checked, while the key row was
    // the current one, the way that answers.
    EXPECT_TRUE(view.findChild<AiWayRow*>("aiSettings.cloud")->isChecked());
    // The configuration is kept for a start without a connection.
    EXPECT_TRUE(data->store().meta(QString::fromLatin1(AiSettingsModel::keptConfigKey)).has_value());
    // Speech is not recognised on this computer (and without a microphone
    // not allowed either); there is no system page to send anyone to.
    EXPECT_EQ(view.findChild<QWidget*>("aiFeature.speech.settings"), nullptr);
    // The label carries its state as an integer property, so the check compares enum values and
    // does not depend on the wording.
    const int speech = view.findChild<QWidget*>("aiFeature.speech.state")->property("state").toInt();
    EXPECT_TRUE(speech == int(AiDeviceStatus::State::unavailable) || speech == int(AiDeviceStatus::State::blocked))
        << speech;

    // Back from the keys screen of one use, its choices are asked again.
    view.openKeys(QStringLiteral("chat"));
    EXPECT_NE(view.findChild<QWidget*>("aiKeys"), nullptr);
    view.back();
    ASSERT_TRUE(waitFor([&] { return service.count("GET /api/v1/me/ai/speech") == 2; }));
    view.openAgentAccess();
    view.back();
    settle();
    // Settling first gives an unwanted request time to arrive; without it an unchanged count would
    // prove little.
    EXPECT_EQ(service.count("GET /api/v1/me/ai/speech"), 2);

    // The coding agents of this computer are a page of their own.
    view.findChild<QPushButton*>("aiSettings.localAgent")->click();
    EXPECT_NE(view.findChild<QWidget*>("localAgent"), nullptr);
    view.back();
}

// A copy built without whisper.cpp (or packaged without its module) says
// that it has no speech engine, and offers no speech model to download.
TEST_F(AiSettingsViewTest, WithoutTheSpeechEngineTheSettingsSaySo)
{
    // Whether the module is there is found out at run time, so the same test program skips on one
    // installation and runs on another.
    if (WhisperSpeechRecognizer::moduleInstalled())
        GTEST_SKIP() << "this build has the speech module";
    const std::unique_ptr<AppData> data = account();
    AiSettingsView view(*data, nullptr);
    view.show();
    ASSERT_TRUE(waitFor([&] { return service.count("GET /api/v1/me/ai/speech") == 1; }));
    settle();
    EXPECT_EQ(text(view, "aiSpeech.noEngine"), L10n::Ai::Speech::noEngine());
    EXPECT_EQ(view.findChild<QWidget*>("aiSpeech.find"), nullptr);
    const int speech = view.findChild<QWidget*>("aiFeature.speech.state")->property("state").toInt();
    // The state needsModel would ask for a download that nothing here could use, so some other
    // state has to be reported.
    EXPECT_NE(speech, int(AiDeviceStatus::State::needsModel));
}

// The speech language's picker shows its hint in the AI settings as it
// does everywhere else.
TEST_F(AiSettingsViewTest, TheLanguageHintIsShownInsideTheAiSettingsToo)
{
    const std::unique_ptr<AppData> data = guest();
    AiSettingsView view(*data, nullptr);
    view.show();
    settle();
    auto* picker = view.findChild<QWidget*>("aiSettings.language");
    ASSERT_NE(picker, nullptr);
    auto* hint = picker->findChild<QLabel*>("voice.languageHint");
    ASSERT_NE(hint, nullptr);
    // isHidden tells whether the hint itself was hidden, whereas isVisible would also depend on
    // the widgets around it.
    EXPECT_FALSE(hint->isHidden());
}

// The real purchase is replaced by a coroutine that succeeds the first time and is refused after
// that, so one view goes through both outcomes.
TEST_F(AiSettingsViewTest, APackIsBoughtOnceAndAShortBalanceIsSaid)
{
    const std::unique_ptr<AppData> data = account();
    int bought = 0;
    AiSettingsEnvironment environment = AiSettingsEnvironment::of(*data, nullptr);
    environment.buy = [&bought](qint64 size, bool enable) -> QCoro::Task<Components::Schemas::AiEnergyBuyResult> {
        EXPECT_EQ(size, 50);
        EXPECT_FALSE(enable);
        // The first call returns 50 units and a balance of 10; the second ends in a 409 with the
        // code energy_short, which the model has to turn into words.
        if (++bought > 1)
            throw ZazorClient::APIError(409, QStringLiteral("energy_short"), QStringLiteral("short"));
        Components::Schemas::AiEnergyBuyResult result;
        result.energy.packs = {{50, 60}};
        result.energy.left = 50;
        result.energy.total = 50;
        result.energy.dailyLimit = 20;
        result.energy.active = true;
        result.balance = 10;
        co_return result;
    };
    AiSettingsView view(*data, environment);
    view.show();
    // The own key is the current way, so the cloud's details must be opened before any pack button
    // exists.
    view.model().openWay(AiSettingsState::Way::cloud);
    ASSERT_TRUE(waitFor([&] { return view.findChild<QPushButton*>("aiEnergy.pack.50") != nullptr; }));
    // Taken before the click, so that the check below can demand a rise of exactly one for one
    // purchase.
    const qint64 revision = data->revision(AppData::Revision::energy);
    // Opening the screen may have recorded events; clearing them leaves the purchase's own to be
    // counted.
    events.clear();
    view.findChild<QPushButton*>("aiEnergy.pack.50")->click();
    ASSERT_TRUE(waitFor([&] { return !view.model().state().buyingPack; }));
    EXPECT_EQ(data->revision(AppData::Revision::energy), revision + 1);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.first().first, QStringLiteral("ai:energy_buy"));
    // The size travels as the string "50", not as a number.
    EXPECT_EQ(events.first().second.value("size"), QJsonValue("50"));
    EXPECT_EQ(view.model().state().energyNotice, L10n::Ai::Energy::bought());
    // The pack was bought with enable false, so the key goes on answering even though the cloud
    // now has 50 units left.
    EXPECT_EQ(AiSettingsRules::currentWay(view.model().state()), AiSettingsState::Way::key);

    settle();
    // The button is looked up afresh after settling, since the first purchase may have rebuilt the
    // details.
    view.findChild<QPushButton*>("aiEnergy.pack.50")->click();
    // The first purchase's notice is still showing, so the second outcome is recognised by that
    // text being replaced.
    ASSERT_TRUE(waitFor([&] { return view.model().state().energyNotice != L10n::Ai::Energy::bought(); }));
    EXPECT_EQ(view.model().state().energyNotice, L10n::Ai::Energy::short_("50"));
    // The refused purchase adds no event: the one counted here is from the first click.
    EXPECT_EQ(events.size(), 1);
}

TEST_F(AiSettingsViewTest, WithoutAConnectionTheKeptConfigurationServes)
{
    const std::unique_ptr<AppData> data = account();
    {
        // This load leaves the configuration in the store. The block ends the model's life, so the
        // next one shares with it nothing but the application state.
        AiSettingsModel online(AiSettingsEnvironment::of(*data, nullptr));
        runTask(online.load());
    }
    service.routes.clear();
    // With the routes gone, the provider counted below can come only from the copy the first load
    // kept.
    AiSettingsModel offline(AiSettingsEnvironment::of(*data, nullptr));
    runTask(offline.load());
    const AiSettingsState state = offline.state();
    ASSERT_TRUE(state.config);
    EXPECT_EQ(state.config->providers.size(), 1);
    // What is tied to the account's answers is not carried over: no ready remote way, key,
    // preferences or remote speech is claimed while the service is out of reach.
    EXPECT_FALSE(state.remoteReady);
    EXPECT_FALSE(state.ownKey);
    EXPECT_FALSE(state.prefs);
    EXPECT_FALSE(state.remoteSpeech);
}

// A guest and an account read the same of an empty model list, whether
// the service's list came or not: no model is available yet.
TEST_F(AiSettingsViewTest, AnEmptyModelListSaysTheSameForAGuestAndAnAccount)
{
    struct Case {
        const char* name;
        bool visitor;
        bool online;
        QString shown;
    };
    const QList<Case> cases{
        {"guest, offline", true, false, L10n::Ai::Device::none()},
        {"account, offline", false, false, L10n::Ai::Device::none()},
        {"guest, nothing fits", true, true, L10n::Ai::Device::none()},
        {"account, nothing fits", false, true, L10n::Ai::Device::none()},
    };
    // Throwing a network error stands for a host that cannot be found, which is a different
    // failure from an answer with an error status.
    const auto unreachable = [](const ZazorClient::Request&) -> ZazorClient::Response {
        throw ZazorClient::NetworkError(NetworkFailure::hostNotFound, QStringLiteral("no route"));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings left by one case would otherwise be read by the next.
        defaults->clear();
        // Routes outlive a turn of the loop, so both branches set the same two before the state is
        // opened.
        if (c.online) {
            service.answer("GET /api/v1/ai/config", 200,
                           R"({"enabled":true,"features":[],"providers":[],"deviceModels":[]})");
            service.answer("GET /api/v1/ai/device-catalog", 200, R"({"models":[],"custom":false})");
        } else {
            service.routes.insert(QStringLiteral("GET /api/v1/ai/config"), unreachable);
            service.routes.insert(QStringLiteral("GET /api/v1/ai/device-catalog"), unreachable);
        }
        const std::unique_ptr<AppData> data = c.visitor ? guest() : account();
        AiSettingsView view(*data, nullptr);
        view.show();
        // The label about missing models belongs to this way's details, so they are opened first.
        view.model().openWay(AiSettingsState::Way::phone);
        // The screen's own load runs as it shows; one more, awaited, has
        // brought whatever the service and the guest's copy give.
        runTask(view.model().load());
        settle();
        EXPECT_EQ(text(view, "aiDevice.none"), c.shown);
    }
}

// A guest gets the start card in place of the account's sections, and signing in goes through the
// router once the settings have been dismissed.
TEST_F(AiSettingsViewTest, AGuestStartsOnThisComputerAndSignsInForTheCloud)
{
    const std::unique_ptr<AppData> visitor = guest();
    bool dismissed = false;
    AiSettingsView view(*visitor, nullptr);
    view.setDismiss([&dismissed] { dismissed = true; });
    view.show();
    settle();
    EXPECT_NE(view.findChild<QWidget*>("aiSettings.start"), nullptr);
    EXPECT_EQ(view.findChild<QWidget*>("aiSettings.agentAccess"), nullptr);
    EXPECT_EQ(view.findChild<TalkPersonalAiProfileSection*>(), nullptr);
    EXPECT_EQ(view.findChild<QWidget*>("aiEnergy"), nullptr);
    view.findChild<QPushButton*>("aiSettings.signIn")->click();
    EXPECT_TRUE(dismissed);
    // The dismissal is immediate but the guest moment is not: it is due 450 ms later on the
    // fixture's clock, so at this point the router must still have none.
    EXPECT_FALSE(visitor->router().guestMoment());
    clock.advance(450ms);
    // Advancing the clock only makes the delay due; the wait lets the event loop deliver the
    // moment.
    ASSERT_TRUE(waitFor([&] { return visitor->router().guestMoment().has_value(); }));
    EXPECT_EQ(visitor->router().guestMoment(), GuestMoment::cloud);
}

}  // namespace ai_settings_view_test
