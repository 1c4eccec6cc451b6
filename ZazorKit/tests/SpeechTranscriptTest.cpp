/*
 * Checks how a stream of recognition results becomes one text, and how recognition errors are
 * classified. The transcript keeps finished segments and at most one open segment, which each
 * newer result overwrites. Calls that change the text carry a session id, and reset issues a new
 * id, so results still arriving from an earlier recording are dropped. The error checks are
 * separate and keep no state.
 */
#include "ZazorKit/voice/SpeechRecognitionFailure.h"
#include "ZazorKit/voice/SpeechTranscript.h"

#include <gtest/gtest.h>

namespace speech_transcript_test {

// The text is what the whole transcript must read after this step, not what the step adds.
struct Step {
    const char* received;
    bool finished;
    const char* text;
};

// Each row feeds its results in order into one fresh transcript.
struct Case {
    const char* name;
    std::vector<Step> steps;
};

TEST(SpeechTranscript, JoinsUtterancesWithoutRepeatingThem)
{
    // An unfinished result is replaced by the next one. After a finished result, a text that
    // begins with it is taken as the same utterance and replaces it: "buy milk" then "buy milk and
    // bread" does not repeat the milk. Other text opens a new segment, joined by a space. The
    // comparison respects case, and a shorter text is a new utterance, so "buy milk" then "buy"
    // gives "buy milk buy".
    const std::vector<Case> cases = {
        {"partial then final", {{"buy", false, "buy"}, {"buy milk", true, "buy milk"}}},
        {"final sent again", {{"buy milk", true, "buy milk"}, {"buy milk", true, "buy milk"}}},
        {"final extended", {{"buy milk", true, "buy milk"}, {"buy milk and bread", false, "buy milk and bread"}}},
        {"next utterance", {{"buy milk", true, "buy milk"}, {"call mom", false, "buy milk call mom"}}},
        {"partial replaced", {{"buy milk", false, "buy milk"}, {"call mom", false, "call mom"}}},
        {"case counts", {{"Buy", true, "Buy"}, {"buy", false, "Buy buy"}}},
        {"shorter starts anew", {{"buy milk", true, "buy milk"}, {"buy", false, "buy milk buy"}}},
        {"blank ignored", {{"buy", true, "buy"}, {" \n ", false, "buy"}, {"buy", true, "buy"}}},
        {"spaces kept", {{" call mom ", false, " call mom "}}},
        // "é" composed and decomposed: the same text, so no new segment.
        {"canonical forms", {{"caf\xc3\xa9", true, "caf\xc3\xa9"}, {"cafe\xcc\x81", true, "cafe\xcc\x81"}}},
    };
    for (const Case& row : cases) {
        SpeechTranscript transcript;
        for (const Step& step : row.steps) {
            // The result tells whether the session matched, not whether the text changed: the
            // blank step also returns true.
            EXPECT_TRUE(transcript.receive(QString::fromUtf8(step.received), transcript.session(), step.finished))
                << row.name;
            EXPECT_EQ(transcript.text(), QString::fromUtf8(step.text)) << row.name;
        }
    }
}

TEST(SpeechTranscript, IgnoresResultsOfAnotherSession)
{
    SpeechTranscript transcript;
    const QUuid old = transcript.session();
    // A result without text is accepted for the current session and leaves nothing behind.
    EXPECT_TRUE(transcript.receive(std::nullopt, old, true));
    EXPECT_TRUE(transcript.receive(QStringLiteral("buy"), old, true));
    // From here on the old id is stale; reset also clears the text already finished.
    const QUuid fresh = transcript.reset();
    EXPECT_NE(fresh, old);
    EXPECT_EQ(transcript.session(), fresh);
    EXPECT_TRUE(transcript.text().isEmpty());
    EXPECT_FALSE(transcript.receive(QStringLiteral("late"), old, true));
    EXPECT_FALSE(transcript.finishSegment(old));
    // Nothing is returned to check here, so the text staying empty shows that the stale call was
    // dropped.
    transcript.replace(QStringLiteral("late"), old);
    EXPECT_TRUE(transcript.text().isEmpty());
}

TEST(SpeechTranscript, FinishesSegmentsAndReplacesTheWholeText)
{
    SpeechTranscript transcript;
    const QUuid session = transcript.session();
    transcript.receive(QStringLiteral("buy milk"), session, false);
    // This closes the open segment, so "call mom" is appended to it. Without this call it would
    // replace "buy milk", as in the "partial replaced" row. The second call finds no open segment
    // and returns false.
    EXPECT_TRUE(transcript.finishSegment(session));
    EXPECT_FALSE(transcript.finishSegment(session));
    transcript.receive(QStringLiteral("call mom"), session, false);
    EXPECT_EQ(transcript.text(), QStringLiteral("buy milk call mom"));

    // The new text takes the place of both segments and counts as still open, which is why the
    // next result, "walk", overwrites it instead of following it.
    transcript.replace(QStringLiteral("buy bread"), session);
    EXPECT_EQ(transcript.text(), QStringLiteral("buy bread"));
    transcript.receive(QStringLiteral("walk"), session, false);
    EXPECT_EQ(transcript.text(), QStringLiteral("walk"));
    // An empty replacement leaves no open segment, so there is nothing to finish.
    transcript.replace(QString(), session);
    EXPECT_TRUE(transcript.text().isEmpty());
    EXPECT_FALSE(transcript.finishSegment(session));
}

TEST(SpeechRecognitionFailure, ClassifiesByWholeDomainAndCode)
{
    using SpeechRecognitionFailure::ConfigurationIssue;
    // Domain and code must both match exactly. Another code of the same domain, a domain in
    // lowercase, or a domain with one extra letter is not recognised.
    EXPECT_EQ(SpeechRecognitionFailure::configurationIssue("kLSRErrorDomain", 102), ConfigurationIssue::assetsMissing);
    EXPECT_EQ(SpeechRecognitionFailure::configurationIssue("kLSRErrorDomain", 201),
              ConfigurationIssue::dictationDisabled);
    EXPECT_FALSE(SpeechRecognitionFailure::configurationIssue("kLSRErrorDomain", 203));
    EXPECT_FALSE(SpeechRecognitionFailure::configurationIssue("klsrerrordomain", 102));
    EXPECT_TRUE(SpeechRecognitionFailure::isNoSpeech("kAFAssistantErrorDomain", 1110));
    EXPECT_FALSE(SpeechRecognitionFailure::isNoSpeech("kAFAssistantErrorDomain", 1101));
    EXPECT_FALSE(SpeechRecognitionFailure::isNoSpeech("kAFAssistantErrorDomainX", 1110));
}

}  // namespace speech_transcript_test
