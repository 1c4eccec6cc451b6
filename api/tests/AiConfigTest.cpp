/*
 * Reads AI configuration, key, preference and usage records from JSON, writes them back, and
 * checks that broken input is refused with an error naming its place. The tests start from a small
 * valid literal, change one key through with, and compare either the written text or the string
 * that failureOf returns. Comparing text works because QJsonObject keeps its keys sorted, so an
 * expected literal has to list its keys alphabetically. The records share no state, and the tests
 * can run in any order.
 */
#include "api/records/AiConfig.h"
#include "api/records/AiKey.h"
#include "api/records/AiPrefs.h"
#include "api/records/AiUsage.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

namespace ai_config_test {

// Keys are sorted at each level because the first test compares this text directly with what
// toJson writes. Reordering them would leave the JSON equivalent but break that check.
const char* const bareConfig =
    R"({"enabled":true,"features":[{"id":"speech","onDevice":true}],"providers":[{"crossBorder":true,"id":"openai"}]})";

TEST(AiConfigJson, OptionalListsAndSwitchesStayAbsentOrEmptyAsGiven)
{
    const AiConfig bare = AiConfig::fromJson(objectOf(bareConfig));
    EXPECT_EQ(bare.remoteSurfaces, std::nullopt);
    EXPECT_EQ(bare.catalog, std::nullopt);
    EXPECT_EQ(bare.deviceModels, std::nullopt);
    EXPECT_EQ(bare.systemModels, std::nullopt);
    EXPECT_EQ(bare.providers.first().acceptsKey, std::nullopt);
    EXPECT_EQ(text(bare.toJson()), bareConfig);

    // An empty array and a null are read differently: the array becomes a present, empty list,
    // while null becomes nullopt just like a missing key.
    const AiConfig empty =
        AiConfig::fromJson(with(with(objectOf(bareConfig), "remoteSurfaces", QJsonArray()), "customDeviceModels", QJsonValue::Null));
    EXPECT_EQ(empty.remoteSurfaces, QList<QString>());
    EXPECT_EQ(empty.customDeviceModels, std::nullopt);
    EXPECT_EQ(empty.toJson().toObject().value("remoteSurfaces"), QJsonArray());
    // The present but empty remoteSurfaces is enough to make the two unequal, though neither of
    // them names a surface.
    EXPECT_NE(empty, bare);
}

TEST(AiConfigJson, OneBadProviderFailsTheWholeConfiguration)
{
    const QJsonObject config = objectOf(bareConfig);
    // The error path joins keys with dots and writes an array position as "Index 0", counted from
    // zero, so it leads to the exact element.
    EXPECT_EQ(failureOf<AiConfig>(with(config, "providers", QJsonArray{objectOf(R"({"id":"yandex"})")})),
              "keyNotFound at providers.Index 0.crossBorder");
    // Setting a key to Undefined removes it from a QJsonObject, which is why the failure is
    // keyNotFound.
    EXPECT_EQ(failureOf<AiConfig>(with(config, "features", QJsonValue::Undefined)), "keyNotFound at features");
    EXPECT_EQ(failureOf<AiConfig>(with(config, "catalog", QJsonArray{objectOf(R"({"provider":"openai","model":"m","note":"n"})")})),
              "keyNotFound at catalog.Index 0.recommendedFor");
}

TEST(AiConfigJson, DeviceModelsKeepTheirStoredForm)
{
    const QJsonObject model = objectOf(R"({"id":"tiny-q4","url":"https://models.example.test/tiny-q4.gguf",)"
                                       R"("sizeBytes":5368709120,"sha256":"ab12","minRamGb":8})");
    const AiConfig::DeviceModel tiny = AiConfig::DeviceModel::fromJson(model);
    // 5368709120 is 5 * 2^30, more than 32 bits can hold, so narrowing sizeBytes to a plain int
    // would fail here.
    EXPECT_EQ(tiny.sizeBytes, 5368709120LL);
    EXPECT_EQ(tiny.note, std::nullopt);

    // The on-device store keeps its catalogue as a JSON array of these.
    AiConfig::DeviceModel noted = tiny;
    noted.note = QStringLiteral("быстрая");
    const QList<AiConfig::DeviceModel> catalog{tiny, noted};
    EXPECT_EQ(JsonReader::decode<QList<AiConfig::DeviceModel>>(JsonWriter::serialize(catalog)), catalog);

    // A relative path is a string, so the type is right, but the value is refused: url has to be
    // more than any text.
    EXPECT_EQ(failureOf<AiConfig::DeviceModel>(with(model, "url", "models/tiny.gguf")), "dataCorrupted at url");
    // A fractional number is an error for an integer field; 7.5 is neither rounded nor cut to 7.
    EXPECT_EQ(failureOf<AiConfig::DeviceModel>(with(model, "minRamGb", 7.5)), "dataCorrupted at minRamGb");
}

TEST(AiKeyJson, WordsAndDatesAreKeptAsText)
{
    const QJsonObject key = objectOf(R"({"provider":"yandex","hint":"…f3a9","folderId":"b1g","state":"expired",)"
                                     R"("addedAt":"2024-05-01T09:00:00Z"})");
    const AiKey read = AiKey::fromJson(key);
    EXPECT_EQ(read.state, QStringLiteral("expired"));
    EXPECT_EQ(read.id(), QStringLiteral("yandex"));
    // Both texts name the same instant, yet the keys differ, because addedAt is compared as text
    // and not as a date.
    EXPECT_NE(AiKey::fromJson(with(key, "addedAt", "2024-05-01T09:00:00.000Z")), read);
    EXPECT_EQ(text(read.toJson()), text(key));
}

TEST(AiPrefsJson, MapsMayBeEmptyButNotMissing)
{
    const AiPrefs prefs = AiPrefs::fromJson(objectOf(R"({"single":true,"all":{"kind":"device"},"features":{},"consents":{}})"));
    EXPECT_TRUE(prefs.features.isEmpty());
    EXPECT_EQ(failureOf<AiPrefs>(objectOf(R"({"single":true,"all":{"kind":"device"},"features":{}})")),
              "keyNotFound at consents");

    const AiPrefs set = AiPrefs::fromJson(objectOf(
        R"({"single":false,"all":{"kind":"remote"},"features":{"drafts":{"kind":"remote","provider":"openai","model":"m1"}},)"
        R"("consents":{"openai":"2024-05-01T09:00:00Z"}})"));
    // With only kind given, provider and model stay nullopt, and toJson leaves both out instead of
    // writing nulls.
    EXPECT_EQ(set.all, (AiPrefs::Choice{"remote", std::nullopt, std::nullopt}));
    EXPECT_EQ(text(set.all.toJson()), R"({"kind":"remote"})");
    EXPECT_EQ(set.features.value("drafts").model, QStringLiteral("m1"));
    EXPECT_EQ(AiPrefs::fromJson(set.toJson()), set);
}

TEST(AiUsageJson, CountsAndLimits)
{
    // Zero is a real limit and is written, unlike an absent value.
    EXPECT_EQ(text(AiUsage::Limits{0, 0}.toJson()), R"({"perDay":0,"perMonth":0})");
    const QJsonObject usage = objectOf(R"({"today":{"requests":3,"inputTokens":120,"outputTokens":80},)"
                                       R"("month":{"requests":40,"inputTokens":9000,"outputTokens":4000},)"
                                       R"("limits":{"perDay":50,"perMonth":1000}})");
    const AiUsage read = AiUsage::fromJson(usage);
    EXPECT_EQ(read.month.inputTokens, 9000);
    EXPECT_EQ(text(read.toJson()), text(usage));
    EXPECT_EQ(failureOf<AiUsage>(with(usage, "today", objectOf(R"({"requests":1.5,"inputTokens":0,"outputTokens":0})"))),
              "dataCorrupted at today.requests");
}

}  // namespace ai_config_test
