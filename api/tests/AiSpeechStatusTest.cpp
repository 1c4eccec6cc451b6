/*
 * Checks how the speech status and the transcript are read from JSON. The status keeps its state
 * word as text, so a new word does not fail the read, and isReady is derived from that word.
 */
#include "api/items/AiSpeechStatus.h"
#include "api/items/AiTranscript.h"

#include "api/tests/RecordJsonChecks.h"

#include <gtest/gtest.h>

using namespace record_json_checks;

TEST(AiSpeechStatus, AnyStateWordReadsAndOnlyReadyIsAvailable)
{
    const QJsonObject json = objectOf(R"({"state":"ready","providers":["openai"],"maxSeconds":60})");
    const AiSpeechStatus status = AiSpeechStatus::fromJson(json);
    EXPECT_TRUE(status.isReady());
    EXPECT_FALSE(status.provider);
    EXPECT_FALSE(status.model);

    // "paused" is accepted and kept, but counts as not ready.
    const AiSpeechStatus later = AiSpeechStatus::fromJson(with(with(json, "state", "paused"), "model", "whisper"));
    EXPECT_EQ(later.state, QStringLiteral("paused"));
    EXPECT_FALSE(later.isReady());
    EXPECT_EQ(later.model, QStringLiteral("whisper"));

    EXPECT_EQ(failureOf<AiSpeechStatus>(without(json, "maxSeconds")), "keyNotFound at maxSeconds");
    // A single string is not taken as a list of one.
    EXPECT_EQ(failureOf<AiSpeechStatus>(with(json, "providers", "openai")), "typeMismatch at providers");
}

TEST(AiTranscript, ReadsTextAndModelOnly)
{
    const QJsonObject json = objectOf(R"({"text":"купить хлеб","model":"whisper-1","audioId":"au1"})");
    // The extra audioId is ignored, so additional keys do not break reading.
    EXPECT_EQ(AiTranscript::fromJson(json), (AiTranscript{QStringLiteral("купить хлеб"), QStringLiteral("whisper-1")}));
    EXPECT_EQ(failureOf<AiTranscript>(without(json, "model")), "keyNotFound at model");
}
