#include "DozudOru/voice/LiveRecognition.h"

#include "ZazorKit/voice/SpeechWAV.h"
#include "platform/audio/SpeechRecognizer.h"
#include "platform/async/SharedOutcome.h"
#include "testing/ManualClock.h"
#include "testing/RunTask.h"

#include <QCoro/QCoroTimer>
#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace live_recognition_test {

// A tenth of a second of a tone loud enough to be speech, or of silence.
QByteArray tenths(int count, bool loud = true)
{
    QByteArray pcm(count * 3200, '\0');
    if (loud) {
        for (int i = 0; i < count * 1600; ++i)
            qToLittleEndian<qint16>(qint16(i % 40 < 20 ? 8000 : -8000), pcm.data() + 2 * i);
    }
    return pcm;
}

// Answers each take with the milliseconds it heard ("1000ms"); a take held
// stays unanswered until released.
class ScriptedRecognizer final : public SpeechRecognizer {
public:
    QList<int> heardMs;
    // "draft" or "final", per take heard.
    QStringList passes;
    std::function<void()> failure;
    bool hold = false;
    int cancels = 0;
    std::function<void()> release;

    Authorization authorization() const override { return Authorization::granted; }
    QCoro::Task<Authorization> requestAuthorization() override { co_return Authorization::granted; }
    QStringList onDeviceLocales() const override { return {QStringLiteral("ru_RU")}; }
    bool isAvailable(const QString&) const override { return true; }
    QCoro::Task<QString> recognizeDraft(QByteArray wav, QString locale) override
    {
        passes.append(QStringLiteral("draft"));
        if (gate && gatesDrafts)
            return gated(*gate, heard(std::move(wav), std::move(locale)));
        return heard(std::move(wav), std::move(locale));
    }
    QCoro::Task<QString> recognize(QByteArray wav, QString locale) override
    {
        passes.append(QStringLiteral("final"));
        if (gate)
            return gated(*gate, heard(std::move(wav), std::move(locale)));
        return heard(std::move(wav), std::move(locale));
    }
    // When set, a final text (and with `gatesDrafts` a draft too) comes
    // only once it opens.
    std::optional<SharedOutcome<bool>> gate;
    bool gatesDrafts = false;
    static QCoro::Task<QString> gated(SharedOutcome<bool> gate, QCoro::Task<QString> answer)
    {
        co_await gate;
        co_return co_await answer;
    }
    QCoro::Task<QString> heard(QByteArray wav, QString)
    {
        const int ms = int((wav.size() - 44) / 32);
        heardMs.append(ms);
        if (hold) {
            QEventLoop wait;
            release = [&wait] { wait.quit(); };
            wait.exec();
            release = nullptr;
        }
        if (failure)
            failure();
        co_return QString::number(ms) + QStringLiteral("ms");
    }
    void cancel() override
    {
        ++cancels;
        if (release)
            release();
    }
};

class LiveRecognitionTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedRecognizer> recognizer = std::make_shared<ScriptedRecognizer>();
    LiveRecognition::Timing timing{1000, 3000, 5000};
};

TEST_F(LiveRecognitionTest, TheRunningSegmentIsHeardEverySecondAndCommittedAtAPause)
{
    LiveRecognition live(recognizer, QStringLiteral("ru_RU"), timing);
    QStringList shown;
    QObject::connect(&live, &LiveRecognition::changed, [&] { shown.append(live.text()); });
    live.append(tenths(10));
    live.append(tenths(10));
    // The segment grows and is heard again, its text replaced each time.
    EXPECT_EQ(shown, QStringList({"1000ms", "2000ms"}));
    // Past three seconds the first pause closes it, in the pause's middle.
    live.append(tenths(11));
    live.append(tenths(3, false));
    EXPECT_EQ(recognizer->heardMs.last(), 3150);
    EXPECT_EQ(live.text(), QStringLiteral("3150ms"));
    // The next segment starts after the cut, and the end of the take is
    // heard before finish() answers.
    live.append(tenths(15));
    EXPECT_EQ(live.text(), QStringLiteral("3150ms 1750ms"));
    EXPECT_EQ(runTask(live.finish()), QStringLiteral("3150ms 1750ms"));
    EXPECT_EQ(recognizer->heardMs, QList<int>({1000, 2000, 3100, 3150, 1750, 1750}));
    // Drafts while a segment grows, the care for its final text.
    EXPECT_EQ(recognizer->passes, QStringList({"draft", "draft", "draft", "final", "draft", "final"}));
    EXPECT_FALSE(live.failure());
}

TEST_F(LiveRecognitionTest, ASegmentWithoutAPauseClosesAtItsLongestAtItsQuietestMoment)
{
    LiveRecognition live(recognizer, QStringLiteral("ru_RU"), timing);
    QByteArray take = tenths(50);
    // A softer tenth at 4.0 s, no pause, is the quietest after the first
    // three seconds.
    take.replace(40 * 3200, 3200, QByteArray(3200, '\x0c'));
    live.append(take.left(45 * 3200));
    EXPECT_EQ(recognizer->heardMs.last(), 4500);
    live.append(take.mid(45 * 3200));
    EXPECT_EQ(recognizer->heardMs.last(), 4050);
    EXPECT_EQ(runTask(live.finish()), QStringLiteral("4050ms 950ms"));
}

TEST_F(LiveRecognitionTest, AFailureBeforeAnyWordStopsWithItsReasonAndOneAfterOnlyEndsItsSegment)
{
    const struct {
        std::function<void()> thrown;
        LiveRecognition::Failure failure;
    } cases[] = {
        {[] { throw SpeechRecognizer::Unavailable(); }, LiveRecognition::Failure::unavailable},
        {[] { throw SpeechRecognizer::ModelMissing(); }, LiveRecognition::Failure::assetsMissing},
        {[] { throw std::runtime_error("the model file does not load"); }, LiveRecognition::Failure::unavailable},
    };
    for (const auto& c : cases) {
        recognizer->failure = c.thrown;
        LiveRecognition live(recognizer, QStringLiteral("ru_RU"), timing);
        int failed = 0;
        QObject::connect(&live, &LiveRecognition::failed, [&] { ++failed; });
        live.append(tenths(10));
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(live.failure(), c.failure);
        // Nothing more is heard, and the end answers at once.
        live.append(tenths(10));
        EXPECT_EQ(recognizer->heardMs.size(), 1);
        EXPECT_EQ(runTask(live.finish()), QString());
        recognizer->heardMs.clear();
    }

    recognizer->failure = nullptr;
    LiveRecognition live(recognizer, QStringLiteral("ru_RU"), timing);
    live.append(tenths(10));
    recognizer->failure = [] { throw std::runtime_error("a hiccup"); };
    live.append(tenths(10));
    EXPECT_FALSE(live.failure());
    EXPECT_EQ(live.text(), QStringLiteral("1000ms"));
    recognizer->failure = nullptr;
    EXPECT_EQ(runTask(live.finish()), QStringLiteral("2000ms"));
}

TEST_F(LiveRecognitionTest, FinishWaitsForTheRecognitionThatRunsAndACancelEndsBoth)
{
    LiveRecognition live(recognizer, QStringLiteral("ru_RU"), timing);
    recognizer->hold = true;
    QTimer::singleShot(0, [&] { live.append(tenths(12)); });
    // Arrives while the first recognition runs; the final one takes it in.
    QTimer::singleShot(3, [&] { live.append(tenths(2)); });
    QTimer::singleShot(20, [&] {
        ASSERT_TRUE(live.isRecognizing());
        recognizer->hold = false;
        recognizer->release();
    });
    EXPECT_EQ(runTask([&]() -> QCoro::Task<QString> {
                  co_await QCoro::sleepFor(std::chrono::milliseconds(5));
                  co_return co_await live.finish();
              }()),
              QStringLiteral("1400ms"));

    LiveRecognition stopped(recognizer, QStringLiteral("ru_RU"), timing);
    recognizer->hold = true;
    QTimer::singleShot(0, [&] { stopped.append(tenths(10)); });
    QTimer::singleShot(20, [&] { stopped.cancel(); });
    EXPECT_EQ(runTask([&]() -> QCoro::Task<QString> {
                  co_await QCoro::sleepFor(std::chrono::milliseconds(5));
                  co_return co_await stopped.finish();
              }()),
              QString());
    EXPECT_EQ(recognizer->cancels, 1);
    EXPECT_EQ(stopped.text(), QString());
}

QCoro::Task<> finishInto(LiveRecognition& live, std::optional<QString>& answered)
{
    answered = co_await live.finish();
}

// The end of a take waits a second and a half at most for its last text,
// then answers with what was heard of it by then; but while more than a
// second of it is still unheard (a recogniser slower than speech) it waits
// on, since ending would lose those words, while the recogniser answers.
TEST_F(LiveRecognitionTest, TheEndOfATakeWaitsForItsLastTextOnlySoLong)
{
    ManualClock clock;
    LiveRecognition live(recognizer, QStringLiteral("ru_RU"), timing, &clock);
    live.append(tenths(10));
    live.append(tenths(5));
    ASSERT_EQ(live.text(), QStringLiteral("1000ms"));
    recognizer->gate.emplace();
    std::optional<QString> answered;
    QCoro::Task<> ending = finishInto(live, answered);
    ASSERT_EQ(recognizer->passes.last(), QStringLiteral("final"));
    clock.advance(std::chrono::milliseconds(1499));
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
    clock.advance(std::chrono::milliseconds(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(answered, QStringLiteral("1000ms"));
    live.cancel();
    recognizer->gate->resolve(true);

    recognizer->gate.emplace();
    recognizer->gatesDrafts = true;
    LiveRecognition slow(recognizer, QStringLiteral("ru_RU"), timing, &clock);
    slow.append(tenths(15));
    ASSERT_TRUE(slow.isRecognizing());
    std::optional<QString> late;
    QCoro::Task<> waiting = finishInto(slow, late);
    clock.advance(std::chrono::milliseconds(1500));
    QCoreApplication::processEvents();
    EXPECT_FALSE(late);
    recognizer->gate->resolve(true);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(late, QStringLiteral("1500ms"));

    // A recogniser that stops answering ends the take once it has been
    // silent for as long again, with what was heard (nothing here).
    recognizer->gate.emplace();
    LiveRecognition stalled(recognizer, QStringLiteral("ru_RU"), timing, &clock);
    stalled.append(tenths(15));
    ASSERT_TRUE(stalled.isRecognizing());
    std::optional<QString> given;
    QCoro::Task<> stalling = finishInto(stalled, given);
    clock.advance(std::chrono::milliseconds(1500));
    QCoreApplication::processEvents();
    clock.advance(std::chrono::milliseconds(1499));
    QCoreApplication::processEvents();
    EXPECT_FALSE(given);
    clock.advance(std::chrono::milliseconds(1));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(given, QString());
    stalled.cancel();
    recognizer->gate->resolve(true);
}

}  // namespace live_recognition_test
