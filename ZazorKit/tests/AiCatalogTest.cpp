/*
 * Covers the rules behind the AI settings: which catalogue models may be picked, what is
 * recommended for each use, which remote model a use resolves to, and what state the device
 * reports for it. The catalogue tests build small catalogues with entry() and compare results with
 * choices made by remote() and device(). The last test stands apart and maps a model file's
 * address to its page on the Hugging Face hub.
 */
#include "ZazorKit/models/AiCatalog.h"
#include "ZazorKit/models/AiDeviceStatus.h"
#include "ZazorKit/models/HuggingFaceModels.h"

#include <gtest/gtest.h>

namespace ai_catalog_test {

using Choice = AiPrefs::Choice;

// The note comes last here, unlike in the record, so that entries can leave it out and get an
// empty one.
AiConfig::CatalogModel entry(const char* provider, const char* model, QStringList uses, const char* note = "")
{
    return {QString::fromLatin1(provider), QString::fromLatin1(model), QString::fromLatin1(note), uses};
}

Choice remote(const char* provider, const char* model)
{
    return {QStringLiteral("remote"), QString::fromLatin1(provider), QString::fromLatin1(model)};
}

Choice device()
{
    return {QStringLiteral("device"), std::nullopt, std::nullopt};
}

TEST(AiCatalog, ModelKindsAreReadFromTheIdInAnyCase)
{
    EXPECT_TRUE(AiCatalog::isSpeechModel(QStringLiteral("gpt-4o-TRANSCRIBE")));
    EXPECT_TRUE(AiCatalog::isSpeechModel(QStringLiteral("Whisper-1")));
    EXPECT_TRUE(AiCatalog::isSpeechModel(QStringLiteral("speechkit-v3")));
    EXPECT_FALSE(AiCatalog::isSpeechModel(QStringLiteral("gpt-4.1")));
    EXPECT_TRUE(AiCatalog::isDrawModel(QStringLiteral("GPT-Image-1")));
    EXPECT_TRUE(AiCatalog::isDrawModel(QStringLiteral("dall-e-3")));
    EXPECT_FALSE(AiCatalog::isDrawModel(QStringLiteral("claude-sonnet")));
}

TEST(AiCatalog, AllowedKeepsCatalogueOrderAndOnlyOfferedModels)
{
    const AiCatalog::Catalog catalog = QList{entry("openai", "gpt-4.1", {}), entry("anthropic", "claude", {}),
                                             entry("openai", "gpt-4o-mini", {}), entry("openai", "gone", {})};
    // The result follows the catalogue and not the offered list: gpt-4.1 comes first although it
    // is offered second. The model gone drops out because it is not offered, and extra because the
    // catalogue lacks it.
    EXPECT_EQ(AiCatalog::allowed(catalog, QStringLiteral("openai"), {"gpt-4o-mini", "gpt-4.1", "extra"}),
              (QStringList{"gpt-4.1", "gpt-4o-mini"}));
    // Without a catalogue nothing is allowed, whatever is offered.
    EXPECT_TRUE(AiCatalog::allowed(std::nullopt, QStringLiteral("openai"), {"gpt-4.1"}).isEmpty());
    EXPECT_EQ(AiCatalog::models(catalog, QStringLiteral("anthropic")).size(), 1);
}

// The first entry of a pair decides its note, an empty one too.
TEST(AiCatalog, TheFirstEntryOfAModelGivesItsNote)
{
    const AiCatalog::Catalog catalog = QList{entry("openai", "gpt-4.1", {}, "Fast"), entry("openai", "gpt-4.1", {}, "Slow"),
                                             entry("openai", "mini", {}), entry("openai", "mini", {}, "Late"),
                                             entry("anthropic", "gpt-4.1", {}, "Other")};
    EXPECT_EQ(AiCatalog::note(catalog, QStringLiteral("openai"), QStringLiteral("gpt-4.1")), QStringLiteral("Fast"));
    // The first mini entry has an empty note, which reads as no note; the search does not go on to
    // Late.
    EXPECT_EQ(AiCatalog::note(catalog, QStringLiteral("openai"), QStringLiteral("mini")), std::nullopt);
    EXPECT_EQ(AiCatalog::note(catalog, QStringLiteral("openai"), QStringLiteral("absent")), std::nullopt);
    EXPECT_EQ(AiCatalog::note(std::nullopt, QStringLiteral("openai"), QStringLiteral("gpt-4.1")), std::nullopt);
}

TEST(AiCatalog, TheRecommendationIsOneChoiceWhenTheTextUsesAgree)
{
    const AiCatalog::Catalog catalog =
        QList{entry("openai", "whisper-1", {"speech"}), entry("openai", "gpt-4.1", {"drafts", "chat", "analysis"}),
              entry("openai", "gpt-image-1", {"images"}), entry("anthropic", "claude", {"chat"})};
    const QMap<QString, QStringList> offered{{"openai", {"whisper-1", "gpt-4.1", "gpt-image-1"}}};
    const AiCatalog::Recommendation same = AiCatalog::recommended(catalog, offered);
    // Only openai is offered, so claude is out and drafts, chat and analysis all come to gpt-4.1.
    // That shared choice becomes all, while speech and images keep their own models in features.
    EXPECT_TRUE(same.single);
    EXPECT_EQ(same.all, remote("openai", "gpt-4.1"));
    EXPECT_EQ(same.features, (QMap<QString, Choice>{{"speech", remote("openai", "whisper-1")},
                                                    {"images", remote("openai", "gpt-image-1")}}));
    EXPECT_TRUE(AiCatalog::hasAdvice(catalog, offered));

    // Claude offered too: chat takes the first offered entry recommended for it.
    const AiCatalog::Catalog chatFirst = QList{entry("anthropic", "claude", {"chat"}), entry("openai", "gpt-4.1", {"drafts"})};
    const AiCatalog::Recommendation mixed =
        AiCatalog::recommended(chatFirst, {{"openai", {"gpt-4.1"}}, {"anthropic", {"claude"}}});
    // Here chat goes to claude, drafts to gpt-4.1 and analysis, which no entry covers, to the
    // device. As the three differ, single is false and all falls back to the device.
    EXPECT_FALSE(mixed.single);
    EXPECT_EQ(mixed.all, device());
    EXPECT_EQ(mixed.features.value("chat"), remote("anthropic", "claude"));
    EXPECT_EQ(mixed.features.value("drafts"), remote("openai", "gpt-4.1"));
    EXPECT_EQ(mixed.features.value("analysis"), device());

    // Advice needs an offered model, not just a catalogue that recommends some.
    EXPECT_FALSE(AiCatalog::hasAdvice(catalog, {}));
}

TEST(AiCatalog, TheRemoteChoiceOfAUse)
{
    AiPrefs prefs;
    prefs.single = true;
    prefs.all = remote("openai", "gpt-4.1");
    prefs.features = {{"speech", remote("openai", "whisper-1")}, {"chat", remote("anthropic", "claude")},
                      {"images", device()}};
    using Pair = std::optional<std::pair<QString, QString>>;
    // In single mode chat takes the shared choice and its own claude entry is ignored, but speech
    // and images still use their entries. The entry for images is the device, so it has no remote
    // choice.
    EXPECT_EQ(AiCatalog::remoteChoice("chat", prefs), Pair({"openai", "gpt-4.1"}));
    EXPECT_EQ(AiCatalog::remoteChoice("speech", prefs), Pair({"openai", "whisper-1"}));
    EXPECT_EQ(AiCatalog::remoteChoice("images", prefs), std::nullopt);
    prefs.single = false;
    EXPECT_EQ(AiCatalog::remoteChoice("chat", prefs), Pair({"anthropic", "claude"}));
    // Drafts have no entry of their own, and outside single mode the shared choice does not stand
    // in for it.
    EXPECT_EQ(AiCatalog::remoteChoice("drafts", prefs), std::nullopt);
    EXPECT_EQ(AiCatalog::remoteChoice("drafts", std::nullopt), std::nullopt);
}

TEST(AiDeviceStatus, TheStateOfEachUse)
{
    using Access = AiDeviceStatus::SpeechAccess;
    using State = AiDeviceStatus::State;
    struct Case {
        const char* use;
        bool speechOnDevice;
        Access access;
        bool deviceModel;
        bool remote;
        bool remoteDrafts;
        State expected;
    };
    // Which flags count depends on the use. Denied access blocks speech even when the device can
    // recognise it, but does not hold back drafts or chat. With both a device model and a remote
    // one chat reports remote, whereas images get nothing from a device model and need a remote
    // one. The use maps is later even with everything available.
    const QList<Case> cases{
        {"speech", true, Access::denied, false, false, false, State::blocked},
        {"speech", false, Access::authorized, false, false, false, State::unavailable},
        {"speech", true, Access::authorized, false, false, false, State::ready},
        {"speech", true, Access::notDetermined, false, false, false, State::needsPermission},
        {"drafts", false, Access::denied, false, false, true, State::remote},
        {"drafts", false, Access::denied, false, true, false, State::ready},
        {"chat", false, Access::denied, true, true, false, State::remote},
        {"analysis", false, Access::denied, true, false, false, State::ready},
        {"chat", false, Access::denied, false, false, false, State::needsModel},
        {"images", false, Access::denied, true, false, false, State::needsRemote},
        {"images", false, Access::denied, false, true, false, State::remote},
        {"maps", true, Access::authorized, true, true, true, State::later},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AiDeviceStatus::state(QString::fromLatin1(c.use), c.speechOnDevice, c.access, c.deviceModel, c.remote,
                                        c.remoteDrafts),
                  c.expected)
            << c.use;
    }
    // No configuration at all still gives speech and drafts, while a default-constructed one gives
    // no uses.
    EXPECT_EQ(AiDeviceStatus::features(std::nullopt), (QStringList{"speech", "drafts"}));
    AiConfig config;
    EXPECT_TRUE(AiDeviceStatus::features(config).isEmpty());
}

TEST(HuggingFaceModels, OnlySecureAddressesOfTheHubHaveAPage)
{
    // The host matches in any case and the path is cut to its first two parts, so a file's address
    // leads to the page of its model.
    EXPECT_EQ(HuggingFaceModels::sourceURL(QUrl("https://HuggingFace.co/org/model-GGUF/resolve/main/m.gguf")),
              QUrl("https://huggingface.co/org/model-GGUF"));
    EXPECT_EQ(HuggingFaceModels::sourceURL(QUrl("http://huggingface.co/org/model/resolve/main/m.gguf")), std::nullopt);
    EXPECT_EQ(HuggingFaceModels::sourceURL(QUrl("https://example.com/org/model/m.gguf")), std::nullopt);
    // A path with a single part cannot name a model's page, so even the right host gives nothing.
    EXPECT_EQ(HuggingFaceModels::sourceURL(QUrl("https://huggingface.co/m.gguf")), std::nullopt);
}

}  // namespace ai_catalog_test
