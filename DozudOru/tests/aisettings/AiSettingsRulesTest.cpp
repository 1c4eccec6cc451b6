/*
 * Feeds hand-built settings states and model offers to AiSettingsRules and AiChoiceRules and
 * compares the way chosen, the texts shown and the values parsed. Most tests are tables: a state
 * is built by copying an earlier one and changing a few fields, so a case shows what those fields
 * alone decide, and editing a base state shifts the cases derived from it. No network, widget or
 * stored setting takes part. Expected texts come largely from the same L10n calls the rules are
 * meant to use, which is why the fixture sets the language before a test body runs.
 */
#include "DozudOru/aisettings/AiChoiceRules.h"
#include "DozudOru/aisettings/AiSettingsRules.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/AiKeys.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ai_settings_rules_test {

using Way = AiSettingsState::Way;
using State = AiDeviceStatus::State;

// The order of the two providers matters: where no model is chosen, the key hint is expected to
// name them in this order, separated by a comma.
AiConfig cloudConfig()
{
    AiConfig config;
    config.enabled = true;
    config.remoteSurfaces = QStringList{QStringLiteral("macos")};
    config.providers = {{QStringLiteral("openai"), true, std::nullopt, std::nullopt},
                        {QStringLiteral("yandex"), false, std::nullopt, true}};
    return config;
}

// A single remote choice held in `all`. The feature table expects both drafts and chat to name
// this model, though neither gets a choice of its own.
AiPrefs remotePrefs()
{
    AiPrefs prefs;
    prefs.single = true;
    prefs.all = {QStringLiteral("remote"), QStringLiteral("openai"), QStringLiteral("gpt-4.1")};
    return prefs;
}

// Four neighbouring arguments share one type, so swapping two still compiles. energy(30, 50, 5,
// 20, true) means 30 left of 50, with 5 used today out of a daily 20.
Components::Schemas::AiEnergy energy(qint64 left, qint64 total, qint64 today, qint64 dailyLimit, bool active)
{
    Components::Schemas::AiEnergy value;
    value.left = left;
    value.total = total;
    value.today = today;
    value.dailyLimit = dailyLimit;
    value.active = active;
    return value;
}

class AiSettingsRulesTest : public ::testing::Test {
protected:
    // Runs before the test body, and so before the case tables call L10n to build their expected
    // texts.
    void SetUp() override { L10n::configure(QStringLiteral("en"), {}); }
};

// The screen's state for the people who open it: the rows say which way
// answers, the header's two lines and the own-key row's hint.
TEST_F(AiSettingsRulesTest, TheStateOfEachKindOfUser)
{
    // An empty `way` means that nothing answers. `who` is printed on a mismatch, since the loop's
    // line number is the same for every row.
    struct Case {
        const char* who;
        AiSettingsState state;
        std::optional<Way> way;
        QString title;
        QString line;
        QString keyHint;
    };
    AiSettingsState signedOut;
    signedOut.hasAccount = false;

    // A guest has the same providers as the cloud cases but an empty surface list: nothing
    // answers, yet the key hint still names the providers.
    AiSettingsState guest;
    guest.isLocal = true;
    guest.config = cloudConfig();
    guest.config->remoteSurfaces = QStringList();

    AiSettingsState noKeys;
    noKeys.config = cloudConfig();
    noKeys.remoteReady = false;

    // Readiness, the user's key and the saved choice are set together. The choice is what turns
    // the key hint from a list of providers into "OpenAI (ChatGPT) · gpt-4.1".
    AiSettingsState keys = noKeys;
    keys.remoteReady = true;
    keys.ownKey = true;
    keys.prefs = remotePrefs();

    // A revoked key: the service still says ready through its own packs, but
    // no working key of the user's serves the assistant.
    AiSettingsState revoked = keys;
    // Readiness and the saved choice stay as they were, so losing the key moves the answer from
    // the key to the cloud while the hint keeps naming the model. The 12 left here is the number
    // in the header's second line.
    revoked.ownKey = false;
    revoked.aiEnergy = energy(12, 50, 3, 20, true);

    // remoteReady is still true, so readiness by itself does not keep the cloud as the answer:
    // with 0 left and the day's 20 used, the ready device model takes over, and its own name
    // becomes the title.
    AiSettingsState spent = revoked;
    spent.aiEnergy = energy(0, 50, 20, 20, true);
    spent.deviceModelReady = true;
    spent.selectedModelTitle = QStringLiteral("qwen-1.5b");

    // A key and a ready service are both present, to show that the config's switch outranks them.
    // No choice is saved, so the hint lists the providers again.
    AiSettingsState disabled;
    disabled.config = cloudConfig();
    disabled.config->enabled = false;
    disabled.ownKey = true;
    disabled.remoteReady = true;

    // Built on the state with a working key, so the agent must rank above that key. Having to log
    // in does not take it out of the running; the state's name only picks the text of the second
    // line.
    AiSettingsState agent = keys;
    agent.agentConsent = true;
    agent.agentTitle = QStringLiteral("Codex \u00B7 Automatic");
    agent.agentState = QStringLiteral("login_required");

    // Each row holds its own copy of the state, so changing noKeys after the loop cannot alter a
    // case.
    const QList<Case> cases{
        {"signed out", signedOut, std::nullopt, L10n::Ai::Settings::nowNone(), L10n::Ai::Settings::nowNoneLine(), ""},
        {"guest", guest, std::nullopt, L10n::Ai::Settings::nowNone(), L10n::Ai::Settings::nowNoneLine(),
         "OpenAI (ChatGPT), Yandex AI Studio"},
        {"no keys", noKeys, std::nullopt, L10n::Ai::Settings::nowNone(), L10n::Ai::Settings::nowNoneLine(),
         "OpenAI (ChatGPT), Yandex AI Studio"},
        {"keys", keys, Way::key, L10n::Ai::Settings::key(), "OpenAI (ChatGPT) \u00B7 gpt-4.1",
         "OpenAI (ChatGPT) \u00B7 gpt-4.1"},
        {"revoked key", revoked, Way::cloud, L10n::Ai::Settings::cloud(), L10n::Ai::Settings::nowPack("12"),
         "OpenAI (ChatGPT) \u00B7 gpt-4.1"},
        {"packs spent", spent, Way::phone, "qwen-1.5b", L10n::Ai::Settings::phoneHint(),
         "OpenAI (ChatGPT) \u00B7 gpt-4.1"},
        {"cloud off", disabled, std::nullopt, L10n::Ai::Settings::nowNone(), L10n::Ai::Start::offIntro(),
         "OpenAI (ChatGPT), Yandex AI Studio"},
        {"agent", agent, Way::agent, "Codex \u00B7 Automatic",
         L10n::string("ai.localAgent.state.login_required", {}), "OpenAI (ChatGPT) \u00B7 gpt-4.1"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, so one run reports
    // every kind of user that broke.
    for (const Case& c : cases) {
        EXPECT_EQ(AiSettingsRules::currentWay(c.state), c.way) << c.who;
        EXPECT_EQ(AiSettingsRules::nowTitle(c.state), c.title) << c.who;
        EXPECT_EQ(AiSettingsRules::nowLine(c.state), c.line) << c.who;
        EXPECT_EQ(AiSettingsRules::keyHint(c.state), c.keyHint) << c.who;
    }
    // Nothing answers: the cloud's row is the one marked, until a row is opened.
    EXPECT_EQ(AiSettingsRules::shownWay(noKeys), Way::cloud);
    // Opening a row moves the mark without making that way answer: the phone is shown as marked
    // although no device model is ready in this state.
    noKeys.openWay = Way::phone;
    EXPECT_EQ(AiSettingsRules::shownWay(noKeys), Way::phone);
}

TEST_F(AiSettingsRulesTest, AnOwnKeyServesTheAssistantsProviderOrAnyWithoutOne)
{
    // Pairs of provider and key state, of which "ok" is the one that counts here. With no provider
    // named, one good key is enough; with "anthropic" named, the good OpenAI key does not help.
    const QList<QPair<QString, QString>> keys{{"openai", "ok"}, {"anthropic", "invalid"}};
    EXPECT_TRUE(AiSettingsRules::hasOwnKey(keys, std::nullopt));
    EXPECT_TRUE(AiSettingsRules::hasOwnKey(keys, QStringLiteral("openai")));
    EXPECT_FALSE(AiSettingsRules::hasOwnKey(keys, QStringLiteral("anthropic")));
    EXPECT_FALSE(AiSettingsRules::hasOwnKey({{"openai", "invalid"}}, std::nullopt));
    EXPECT_FALSE(AiSettingsRules::hasOwnKey({}, std::nullopt));
}

// The lines under the packs: what is left, how many more today (never
// below zero, never above what is left) and the daily limit.
TEST_F(AiSettingsRulesTest, UsageAtAndOverTheDailyLimit)
{
    // The order of `lines` is part of what is checked: the balance, then the inactive notice if
    // there is one, then the daily limit.
    struct Case {
        const char* what;
        Components::Schemas::AiEnergy energy;
        QStringList lines;
    };
    // The third number in the balance is the daily limit minus today's use, held between zero and
    // what is left. 20 - 5 gives 15; 10 - 12 would be -2 and becomes 0; 100 - 10 would be 90 but
    // only 5 are left, so 5. With a total of 0 the hint replaces the balance, and no inactive
    // notice appears although `active` is false.
    const QList<Case> cases{
        {"none bought", energy(0, 0, 0, 20, false), {L10n::Ai::Energy::hint(), L10n::Ai::Energy::limit("20")}},
        {"under", energy(30, 50, 5, 20, true), {L10n::Ai::Energy::left({"30", "50", "15"}), L10n::Ai::Energy::limit("20")}},
        {"at the limit", energy(30, 50, 20, 20, true),
         {L10n::Ai::Energy::left({"30", "50", "0"}), L10n::Ai::Energy::limit("20")}},
        {"over the limit", energy(5, 50, 12, 10, true),
         {L10n::Ai::Energy::left({"5", "50", "0"}), L10n::Ai::Energy::limit("10")}},
        {"fewer left than the day allows", energy(5, 50, 10, 100, true),
         {L10n::Ai::Energy::left({"5", "50", "5"}), L10n::Ai::Energy::limit("100")}},
        {"waiting", energy(3, 3, 0, 10, false),
         {L10n::Ai::Energy::left({"3", "3", "3"}), L10n::Ai::Energy::inactive(), L10n::Ai::Energy::limit("10")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AiSettingsRules::energySummary(c.energy, std::nullopt), c.lines) << c.what;
    // An extra message, when passed, goes after the daily limit as the last line.
    EXPECT_EQ(AiSettingsRules::energySummary(energy(3, 3, 0, 10, true), QStringLiteral("Pack bought")).last(),
              QStringLiteral("Pack bought"));
    // Usage is printed as it stands, even past the total. The shortfall is need minus balance and
    // stops at zero: 60 - 50 is 10, 60 - 70 gives 0, and an unknown balance counts as nothing,
    // leaving the full 60.
    EXPECT_EQ(AiSettingsRules::usage(52, 50), QStringLiteral("52 / 50"));
    EXPECT_EQ(AiSettingsRules::shortfall(60, 50), 10);
    EXPECT_EQ(AiSettingsRules::shortfall(60, 70), 0);
    EXPECT_EQ(AiSettingsRules::shortfall(60, std::nullopt), 60);
}

TEST_F(AiSettingsRulesTest, EachUseSaysHowItWorksNow)
{
    struct Case {
        const char* use;
        AiSettingsState state;
        State expected;
        QString text;
    };
    // The bare starting point. The same state gives a different answer for each use: speech is
    // unavailable, drafts are ready, chat needs a model.
    AiSettingsState plain;
    plain.config = cloudConfig();
    // No choice is saved in this state, so the provider and model in the expected text can come
    // only from the speech status.
    AiSettingsState remoteSpeech = plain;
    remoteSpeech.remoteSpeechOn = true;
    remoteSpeech.remoteSpeech = AiSpeechStatus{QStringLiteral("ready"), {}, QStringLiteral("openai"),
                                               QStringLiteral("whisper-1"), 60};
    // Remote speech is still on and ready, so this row proves that a denied microphone comes
    // first.
    AiSettingsState noMicrophone = remoteSpeech;
    noMicrophone.microphoneDenied = true;
    // remoteReady is left at its default: drafts already count as remote through their own switch
    // and the saved choice. The chat state below adds readiness.
    AiSettingsState drafts = plain;
    drafts.remoteDrafts = true;
    drafts.prefs = remotePrefs();
    AiSettingsState chat = drafts;
    chat.remoteReady = true;
    // The speech engine is here; its model is not downloaded yet, or is.
    AiSettingsState speechModelToFetch = plain;
    speechModelToFetch.speechNeedsModel = true;
    // Speech on the device is expected to be ready with both the engine present and access
    // authorized.
    AiSettingsState speechHere = plain;
    speechHere.speechOnDevice = true;
    speechHere.access = AiDeviceStatus::SpeechAccess::authorized;
    const QList<Case> cases{
        {"speech", plain, State::unavailable, L10n::Ai::States::unavailable()},
        {"speech", speechModelToFetch, State::needsModel, L10n::Ai::States::needsModel()},
        {"speech", speechHere, State::ready, L10n::Ai::States::ready()},
        {"speech", remoteSpeech, State::remote, L10n::Ai::States::remoteModel("OpenAI (ChatGPT) \u00B7 whisper-1")},
        {"speech", noMicrophone, State::blocked, L10n::Ai::States::blocked()},
        {"drafts", plain, State::ready, L10n::Ai::States::ready()},
        {"drafts", drafts, State::remote, L10n::Ai::States::remoteModel("OpenAI (ChatGPT) \u00B7 gpt-4.1")},
        {"chat", plain, State::needsModel, L10n::Ai::States::needsModel()},
        {"chat", chat, State::remote, L10n::Ai::States::remoteModel("OpenAI (ChatGPT) \u00B7 gpt-4.1")},
        {"images", plain, State::needsRemote, L10n::Ai::States::needsRemote()},
        {"maps", plain, State::later, L10n::Ai::States::later()},
    };
    for (const Case& c : cases) {
        const AiSettingsRules::FeatureState state = AiSettingsRules::featureState(QString::fromLatin1(c.use), c.state);
        EXPECT_EQ(state.state, c.expected) << c.use;
        EXPECT_EQ(state.text, c.text) << c.use;
        // This platform has no settings page to send anyone to.
        EXPECT_FALSE(state.opensSettings) << c.use;
    }
}

// A choice the user saved for a cloud model that is no longer offered (a
// key revoked, the catalogue changed) still sends text there: it is named
// with its provider and marked unavailable, never shown as on this device.
TEST_F(AiSettingsRulesTest, ASavedRemoteChoiceNoLongerOfferedIsNamedNotShownAsOnDevice)
{
    // `catalog` lists the known models and `models` those offered per provider. They are separate
    // so that the test can withdraw the offer while the catalogue stays.
    AiChoiceRules::Offer offer;
    offer.catalog = QList<AiConfig::CatalogModel>{{"openai", "gpt-4.1", "", {}}, {"openai", "whisper-1", "", {}}};
    offer.models = {{QStringLiteral("openai"), {"gpt-4.1", "whisper-1"}}};
    const QList<AiChoiceRules::Option> text = AiChoiceRules::options(QStringLiteral("chat"), offer);
    EXPECT_EQ(AiChoiceRules::selectedLabel(QStringLiteral("openai|gpt-4.1"), text), QStringLiteral("OpenAI (ChatGPT) \u00B7 gpt-4.1"));

    // With no option left to take a label from, the name has to be rebuilt from the saved value
    // "openai|gpt-4.1" itself.
    offer.models.clear();
    const QList<AiChoiceRules::Option> revoked = AiChoiceRules::options(QStringLiteral("chat"), offer);
    const QString label = AiChoiceRules::selectedLabel(QStringLiteral("openai|gpt-4.1"), revoked);
    EXPECT_EQ(label, L10n::Ai::Offline::unavailable("OpenAI (ChatGPT) \u00B7 gpt-4.1"));
    EXPECT_NE(label, L10n::AiKeys::device());
    // The chooser lists what is offered and nothing more: no row for it.
    EXPECT_TRUE(std::none_of(revoked.cbegin(), revoked.cend(),
                             [](const AiChoiceRules::Option& o) { return o.value == QLatin1String("openai|gpt-4.1"); }));
    EXPECT_EQ(AiChoiceRules::selectedLabel(QStringLiteral("device"), revoked), L10n::AiKeys::device());
}

TEST_F(AiSettingsRulesTest, ChoiceValuesAndOptions)
{
    struct Case {
        const char* value;
        AiPrefs::Choice choice;
    };
    // A value is split at its first bar, so "openai|a|b" keeps "a|b" as the model. An empty side,
    // a word without a bar, or "device" before the bar gives the plain device choice.
    const QList<Case> cases{
        {"openai|gpt-4.1", {"remote", QString("openai"), QString("gpt-4.1")}},
        {"openai|a|b", {"remote", QString("openai"), QString("a|b")}},
        {"device", {"device", std::nullopt, std::nullopt}},
        {"device|qwen", {"device", std::nullopt, std::nullopt}},
        {"openai|", {"device", std::nullopt, std::nullopt}},
        {"|gpt", {"device", std::nullopt, std::nullopt}},
        {"auto", {"device", std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AiChoiceRules::choice(QString::fromLatin1(c.value)), c.choice) << c.value;
    // The way back has the same fallback: a remote choice without a model cannot be written as a
    // pair, so it becomes "device".
    EXPECT_EQ(AiChoiceRules::value({"remote", QString("openai"), std::nullopt}), QStringLiteral("device"));

    // qwen is known but not installed, llama is both installed and in effect. The three cloud
    // models are listed out of order for the uses, and each should turn up under one use.
    AiChoiceRules::Offer offer;
    offer.catalog = QList<AiConfig::CatalogModel>{
        {"openai", "gpt-image-1", "", {}}, {"openai", "whisper-1", "", {}}, {"openai", "gpt-4.1", "fast", {}}};
    offer.models = {{QStringLiteral("openai"), {"gpt-4.1", "whisper-1", "gpt-image-1"}}};
    offer.deviceModels = {"qwen", "llama"};
    offer.installed = {"llama"};
    offer.localInEffect = QStringLiteral("llama");
    auto values = [](const QList<AiChoiceRules::Option>& options) {
        QStringList found;
        for (const AiChoiceRules::Option& option : options)
            found.append(option.value);
        return found;
    };
    // Chat starts with the device and adds a row for the installed llama, none for qwen. Speech
    // and images start with "auto" instead and get no local model rows.
    EXPECT_EQ(values(AiChoiceRules::options("chat", offer)), (QStringList{"device", "device|llama", "openai|gpt-4.1"}));
    EXPECT_EQ(values(AiChoiceRules::options("speech", offer)), (QStringList{"auto", "device", "openai|whisper-1"}));
    EXPECT_EQ(values(AiChoiceRules::options("images", offer)), (QStringList{"auto", "device", "openai|gpt-image-1"}));
    // On the device, a text use shows the local model in effect.
    EXPECT_EQ(AiChoiceRules::selected("chat", "device", std::nullopt, offer), QStringLiteral("device|llama"));
    EXPECT_EQ(AiChoiceRules::selected("speech", "device", std::nullopt, offer), QStringLiteral("device"));
    // A local model named explicitly but not installed has no row, so the selection falls back to
    // plain "device", not to llama.
    EXPECT_EQ(AiChoiceRules::selected("chat", "device", QStringLiteral("qwen"), offer), QStringLiteral("device"));
    // Entries with an empty note are left out, so one line comes from three models.
    EXPECT_EQ(AiChoiceRules::catalogueNotes(offer), (QStringList{"OpenAI (ChatGPT) \u00B7 gpt-4.1 \u2014 fast"}));
    // A model listed twice has a line for each entry, with that entry's note.
    offer.catalog->append({"openai", "gpt-4.1", "listed again", {}});
    EXPECT_EQ(AiChoiceRules::catalogueNotes(offer), (QStringList{"OpenAI (ChatGPT) \u00B7 gpt-4.1 \u2014 fast",
                                                                 "OpenAI (ChatGPT) \u00B7 gpt-4.1 \u2014 listed again"}));
}

}  // namespace ai_settings_rules_test
