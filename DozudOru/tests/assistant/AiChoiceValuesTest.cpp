/*
 * Checks the small values behind the choice of an AI: display names, the stored form of a chat's
 * selection, the routing table, the offline policy, the moderation codes and the days a voice
 * recording is kept. Most tests are tables of inputs with literal expected results, walked by a
 * loop that names the failing row. No request is made and no assistant model is built. Apart from
 * the language set through LanguageScope and one settings file in a temporary folder, a test works
 * on values of its own, so the tests need no order among themselves.
 */
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/assistant/model/AiNames.h"
#include "DozudOru/models/AiChatSelection.h"
#include "DozudOru/models/AiOfflinePolicy.h"
#include "DozudOru/models/AiRoute.h"
#include "ZazorKit/models/DeviceStorage.h"
#include "DozudOru/models/ModerationFallback.h"
#include "api/client/JsonDecodingError.h"
#include "testing/LanguageScope.h"
#include "testing/TempDir.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QSettings>

#include <gtest/gtest.h>

namespace ai_choice_values_test {

// Text that does not parse, or that holds an array, gives an empty object. A typo in a row's JSON
// would therefore behave like the "{}" row instead of raising a parse error here.
QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

// Ids compare exactly: an unknown provider shows as it came, an unknown use
// as "Another feature"; the names follow the language of the moment.
TEST(AiNames, KnownIdsAreNamedAndOthersShowAsTheyCame)
{
    const LanguageScope english(QStringLiteral("en"));
    // "OpenAI" differs from the known "openai" in case alone and comes back as it is; a lookup
    // that ignored case would answer "OpenAI (ChatGPT)".
    const QList<std::pair<const char*, const char*>> providers{
        {"openai", "OpenAI (ChatGPT)"}, {"anthropic", "Anthropic (Claude)"}, {"yandex", "Yandex AI Studio"},
        {"OpenAI", "OpenAI"},           {"mistral", "mistral"},              {"", ""},
    };
    for (const auto& [id, name] : providers)
        EXPECT_EQ(AiNames::provider(QString::fromUtf8(id)), QString::fromUtf8(name)) << id;
    const QList<std::pair<const char*, const char*>> features{
        {"speech", "Voice to text"}, {"drafts", "Turning speech into tasks"}, {"chat", "Follow-up questions"},
        {"analysis", "Spending and habit insights"}, {"images", "Pictures"}, {"Images", "Another feature"},
        {" chat", "Another feature"}, {"", "Another feature"},
    };
    for (const auto& [id, name] : features)
        EXPECT_EQ(AiNames::feature(QString::fromUtf8(id)), QString::fromUtf8(name)) << id;
    EXPECT_EQ(AiNames::providerModel(QStringLiteral("anthropic"), QStringLiteral("opus")),
              QStringLiteral("Anthropic (Claude) \u00B7 opus"));

    const LanguageScope russian(QStringLiteral("ru"));
    // The same id is asked again after the language changed, so a name kept from the first lookup
    // would fail here. An unknown provider has no text to translate and stays as it came.
    EXPECT_EQ(AiNames::feature(QStringLiteral("images")), QStringLiteral("Картинки"));
    EXPECT_EQ(AiNames::provider(QStringLiteral("mistral")), QStringLiteral("mistral"));
}

TEST(AiChatSelection, EachCaseRoundTripsInItsStoredForm)
{
    // These texts are the stored format. A case with one unnamed value keeps it under "_0", while
    // a case with two values names both, so renaming a key would make selections stored earlier
    // unreadable.
    const QList<std::pair<AiChatSelection, const char*>> rows{
        {AiChatSelection::settings(), R"({"settings":{}})"},
        {AiChatSelection::agent("codex"), R"({"agent":{"_0":"codex"}})"},
        {AiChatSelection::agentModel("claude", "opus"), R"({"agentModel":{"agent":"claude","model":"opus"}})"},
        {AiChatSelection::device("apple"), R"({"device":{"_0":"apple"}})"},
        {AiChatSelection::remote("openai", "gpt-5"), R"({"remote":{"provider":"openai","model":"gpt-5"}})"},
    };
    for (const auto& [selection, json] : rows) {
        SCOPED_TRACE(json);
        // Writing and reading are each compared with the literal JSON. Writing and then reading
        // back alone would also pass if both directions shared the same mistake.
        EXPECT_EQ(selection.toJson(), object(json));
        EXPECT_EQ(AiChatSelection::fromJson(object(json)), selection);
    }
    // Unknown members are ignored, also inside the settings case.
    EXPECT_EQ(AiChatSelection::fromJson(object(R"({"device":{"_0":"m"},"x":1})")), AiChatSelection::device("m"));
    EXPECT_EQ(AiChatSelection::fromJson(object(R"({"settings":{"a":1}})")), AiChatSelection::settings());
}

TEST(AiChatSelection, AccessorsAndEqualityFollowTheCase)
{
    const AiChatSelection agentModel = AiChatSelection::agentModel("claude", "opus");
    EXPECT_EQ(agentModel.agentId(), QStringLiteral("claude"));
    EXPECT_EQ(agentModel.agentModel(), QStringLiteral("opus"));
    // A part that the case does not have reads as nullopt and not as an empty string, so a caller
    // can tell the case from the accessor.
    EXPECT_EQ(agentModel.deviceId(), std::nullopt);
    EXPECT_EQ(AiChatSelection::agent("codex").agentModel(), std::nullopt);
    EXPECT_EQ(AiChatSelection::device("m1").deviceId(), QStringLiteral("m1"));
    EXPECT_EQ(AiChatSelection::remote("p", "m").agentId(), std::nullopt);
    EXPECT_NE(AiChatSelection::remote("p", "GPT"), AiChatSelection::remote("p", "gpt"));
    // A selection that nobody set means "as in the settings".
    EXPECT_EQ(AiChatSelection(), AiChatSelection::settings());
}

TEST(AiChatSelection, MalformedFormsFail)
{
    // An empty key stands for an error that names no key; the keyNotFound rows carry the name of
    // the missing member.
    struct Row {
        const char* json;
        JsonDecodingError::Kind kind;
        const char* key;
    };
    // The first three rows fail on the number of known cases: none, none again because "other" is
    // not known, and two. The next two have one known case without a needed member. In the last
    // two the value has the wrong type, a number for a string and a string for an object.
    const QList<Row> rows{
        {R"({})", JsonDecodingError::Kind::typeMismatch, ""},
        {R"({"other":{}})", JsonDecodingError::Kind::typeMismatch, ""},
        {R"({"device":{"_0":"a"},"remote":{"provider":"p","model":"m"}})", JsonDecodingError::Kind::typeMismatch, ""},
        {R"({"remote":{"provider":"p"}})", JsonDecodingError::Kind::keyNotFound, "model"},
        {R"({"agent":{}})", JsonDecodingError::Kind::keyNotFound, "_0"},
        {R"({"device":{"_0":5}})", JsonDecodingError::Kind::typeMismatch, ""},
        {R"({"device":"apple"})", JsonDecodingError::Kind::typeMismatch, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        try {
            AiChatSelection::fromJson(object(row.json));
            // Without this line a row that decodes without an error would pass unnoticed.
            ADD_FAILURE() << "decoded";
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(error.kind(), row.kind);
            EXPECT_EQ(error.key(), QLatin1String(row.key));
        }
    }
    try {
        // Just the wording is compared here; that "{}" throws at all is held by the first row of
        // the table above.
        AiChatSelection::fromJson(object("{}"));
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("Invalid number of keys found, expected one."));
    }
}

// Every combination: the drafts and the chat route of each.
TEST(AiRoute, DraftsAndChatRoutesByNetworkRemoteModelAndPolicy)
{
    using AiRoute::Route;
    constexpr auto device = AiOfflinePolicy::device;
    constexpr auto wait = AiOfflinePolicy::waitForConnection;
    struct Row {
        bool network, remote, model;
        AiOfflinePolicy policy;
        Route drafts, chat;
    };
    // Online with the service usable, neither the model nor the policy matters. Online without it,
    // a model answers both, and without a model drafts still have the rules while a chat has
    // nothing. Offline, the waiting policy closes both routes even with a model installed, and the
    // device policy acts as if online without the service: {false, true, false, device} gives
    // rules for drafts and unavailable for the chat.
    const Row rows[] = {
        {true, true, true, device, Route::remote, Route::remote},
        {true, true, true, wait, Route::remote, Route::remote},
        {true, true, false, device, Route::remote, Route::remote},
        {true, true, false, wait, Route::remote, Route::remote},
        {true, false, true, device, Route::device, Route::device},
        {true, false, true, wait, Route::device, Route::device},
        {true, false, false, device, Route::rules, Route::unavailable},
        {true, false, false, wait, Route::rules, Route::unavailable},
        {false, true, true, device, Route::device, Route::device},
        {false, true, true, wait, Route::unavailable, Route::unavailable},
        {false, true, false, device, Route::rules, Route::unavailable},
        {false, true, false, wait, Route::unavailable, Route::unavailable},
        {false, false, true, device, Route::device, Route::device},
        {false, false, true, wait, Route::unavailable, Route::unavailable},
        {false, false, false, device, Route::rules, Route::unavailable},
        {false, false, false, wait, Route::unavailable, Route::unavailable},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.network << row.remote << row.model << int(row.policy));
        EXPECT_EQ(AiRoute::drafts(row.network, row.remote, row.model, row.policy), row.drafts);
        EXPECT_EQ(AiRoute::chat(row.network, row.remote, row.model, row.policy), row.chat);
    }
}

// Drafts fall back after any failure of the service but a moderation
// outcome; speech goes to the service only online and chosen.
TEST(AiRoute, FallbackAfterAServiceErrorAndSpeechThroughTheService)
{
    for (const char* code : {"moderation_consent_required", "moderation_unavailable", "moderation_blocked"})
        EXPECT_FALSE(AiRoute::allowsDraftFallback(QString::fromLatin1(code))) << code;
    // "blocked" and "moderation_" are parts of refused codes, so a test by prefix or by ending
    // would fail here. An empty code, an error without a name, also lets drafts fall back.
    for (const char* code : {"", "provider_failed", "blocked", "moderation_"})
        EXPECT_TRUE(AiRoute::allowsDraftFallback(QString::fromLatin1(code))) << code;
    // The policy is expected to make no difference: of the four pairs of flags only true with true
    // gives the service, under both policies.
    for (const AiOfflinePolicy policy : {AiOfflinePolicy::device, AiOfflinePolicy::waitForConnection}) {
        EXPECT_TRUE(AiOfflinePolicies::remoteSpeech(policy, true, true));
        EXPECT_FALSE(AiOfflinePolicies::remoteSpeech(policy, true, false));
        EXPECT_FALSE(AiOfflinePolicies::remoteSpeech(policy, false, true));
        EXPECT_FALSE(AiOfflinePolicies::remoteSpeech(policy, false, false));
    }
}

TEST(AiOfflinePolicy, RestoreAndTheOfflineModel)
{
    EXPECT_EQ(AiOfflinePolicies::restore(QStringLiteral("waitForConnection")), AiOfflinePolicy::waitForConnection);
    // A spelling that differs in case is unknown, and unknown, null and absent values all end in
    // the device policy, so a damaged setting does not leave requests waiting for a connection.
    EXPECT_EQ(AiOfflinePolicies::restore(QStringLiteral("WaitForConnection")), AiOfflinePolicy::device);
    EXPECT_EQ(AiOfflinePolicies::restore(QString()), AiOfflinePolicy::device);
    EXPECT_EQ(AiOfflinePolicies::restore(std::nullopt), AiOfflinePolicy::device);
    // Reading the raw value reports an unknown word as nullopt; the default is added by restore,
    // not by the enum's own conversion.
    EXPECT_EQ(fromRaw<AiOfflinePolicy>(QStringLiteral("other")), std::nullopt);

    const QSet<QString> installed{QStringLiteral("m1")};
    using AiOfflinePolicies::modelId;
    // The preferred id comes first, the selected one second. The selected one counts just when
    // nothing is preferred, and either must be among the installed ids: "m1" is, "m2" and "m3" are
    // not.
    EXPECT_EQ(modelId(QStringLiteral("m1"), QStringLiteral("m2"), installed, false), QStringLiteral("m1"));
    EXPECT_EQ(modelId(std::nullopt, QStringLiteral("m1"), installed, false), QStringLiteral("m1"));
    // A preferred model that cannot answer is not stood in for.
    EXPECT_EQ(modelId(QStringLiteral("m2"), QStringLiteral("m1"), installed, false), std::nullopt);
    EXPECT_EQ(modelId(QStringLiteral("apple"), QStringLiteral("m1"), installed, false), std::nullopt);
    EXPECT_EQ(modelId(std::nullopt, QStringLiteral("m3"), installed, false), std::nullopt);
    EXPECT_EQ(modelId(std::nullopt, QStringLiteral("apple"), installed, false), std::nullopt);
    // "apple" is not looked up among the installed ids: the set is empty here and the last flag
    // alone admits it, as the row before shows by refusing it with false.
    EXPECT_EQ(modelId(std::nullopt, QStringLiteral("apple"), {}, true), QStringLiteral("apple"));
    EXPECT_EQ(modelId(QStringLiteral("apple"), std::nullopt, installed, true), QStringLiteral("apple"));
    // With nothing preferred or selected no model is picked, although "m1" is installed and the
    // flag is true.
    EXPECT_EQ(modelId(std::nullopt, std::nullopt, installed, true), std::nullopt);
}

TEST(ModerationFallback, ServiceCodesAndTheConsentId)
{
    using ModerationFallbacks::fromErrorCode;
    EXPECT_EQ(fromErrorCode(QStringLiteral("moderation_consent_required")), ModerationFallback::consentRequired);
    EXPECT_EQ(fromErrorCode(QStringLiteral("moderation_unavailable")), ModerationFallback::unavailable);
    EXPECT_EQ(fromErrorCode(QStringLiteral("moderation_blocked")), ModerationFallback::blocked);
    // "consent_required" is the enum's own raw value, as checked below, but not a code of the
    // service, which needs the "moderation_" prefix. The two spellings must not be mixed.
    EXPECT_EQ(fromErrorCode(QStringLiteral("consent_required")), std::nullopt);
    EXPECT_EQ(fromErrorCode(QStringLiteral("moderation_")), std::nullopt);
    EXPECT_EQ(toRaw(ModerationFallback::consentRequired), QStringLiteral("consent_required"));
    EXPECT_EQ(ModerationFallbacks::consentId(), QStringLiteral("openai-moderation-v1"));
}

TEST(DeviceStorage, VoiceKeepDaysFromTheStoredSetting)
{
    // Declared before the settings, so the settings are destroyed first and can still write their
    // file while the folder object exists.
    TempDir folder;
    QSettings defaults(folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
    EXPECT_EQ(DeviceStorage::voiceKeepDays(defaults), 30);
    // 7, 0 and 30 are kept, any other value here falls back to 30. Turning "week" into a number
    // plainly would give 0, which is a valid choice of its own, so a failed conversion has to be
    // told from a stored 0.
    const QList<std::pair<QVariant, int>> rows{{7, 7}, {0, 0}, {14, 30}, {QStringLiteral("week"), 30}, {30, 30}};
    for (const auto& [stored, days] : rows) {
        defaults.setValue(QStringLiteral("storage.voice.keepDays"), stored);
        EXPECT_EQ(DeviceStorage::voiceKeepDays(defaults), days) << stored.toString().toStdString();
    }
}

}  // namespace ai_choice_values_test
