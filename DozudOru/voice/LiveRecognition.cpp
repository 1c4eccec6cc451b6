#include "DozudOru/voice/LiveRecognition.h"

#include "ZazorKit/voice/SpeechWAV.h"
#include "platform/async/OneShot.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/SpeechRecognizer.h"
#include "platform/clock/SystemClock.h"

#include <QtCore/QPointer>

#include <chrono>
#include <exception>

namespace live_recognition {

constexpr qsizetype bytesPerMs = SpeechWAV::bytesPerSecond / 1000;
// Pauses are looked for in steps of a tenth of a second.
constexpr qsizetype frameBytes = 100 * bytesPerMs;
// Below this level (root mean square of full scale) a tenth is a pause.
constexpr double pauseLevel = 0.02;
// A tail shorter than this holds no word worth a recognition.
constexpr qsizetype shortestBytes = 300 * bytesPerMs;

LiveRecognition::Failure failureOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SpeechRecognizer::ModelMissing&) {
        return LiveRecognition::Failure::assetsMissing;
    } catch (...) {
    }
    return LiveRecognition::Failure::unavailable;
}

bool cancelled(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SpeechRecognizer::Cancelled&) {
        return true;
    } catch (...) {
    }
    return false;
}

// Settles `outcome` with false once `clock` has run `wait`, unless it was
// settled before.
QCoro::Task<> settleAfter(SharedOutcome<bool> outcome, Clock& clock, std::chrono::milliseconds wait)
{
    try {
        co_await clock.sleep(wait);
    } catch (const Clock::Stopped&) {
        co_return;
    }
    outcome.resolve(false);
}

}  // namespace live_recognition

LiveRecognition::LiveRecognition(std::shared_ptr<SpeechRecognizer> recognizer, QString locale, Timing timing,
                                 Clock* clock, QObject* parent)
    : QObject(parent),
      recognizer_(std::move(recognizer)),
      locale_(std::move(locale)),
      timing_(timing),
      clock_(clock ? *clock : SystemClock::shared())
{
}

LiveRecognition::LiveRecognition(std::shared_ptr<SpeechRecognizer> recognizer, QString locale, QObject* parent)
    : LiveRecognition(std::move(recognizer), std::move(locale), Timing(), nullptr, parent)
{
}

LiveRecognition::~LiveRecognition()
{
    if (running_)
        recognizer_->cancel();
}

void LiveRecognition::append(const QByteArray& pcm)
{
    if (over_ || ending_)
        return;
    pcm_.append(pcm);
    schedule();
}

QCoro::Task<QString> LiveRecognition::finish()
{
    ending_ = true;
    schedule();
    if (!over_) {
        const QPointer<LiveRecognition> self(this);
        const SharedOutcome<bool> ended = OneShot::nextSignal(this, &LiveRecognition::finished);
        stopWaiting(ended);
        co_await ended;
        if (!self)
            co_return QString();
    }
    co_return failure_ ? QString() : transcript_.text();
}

QCoro::Task<> LiveRecognition::stopWaiting(SharedOutcome<bool> ended)
{
    const QPointer<LiveRecognition> self(this);
    Clock& clock = clock_;
    try {
        co_await clock.sleep(std::chrono::milliseconds(timing_.lastTextMs));
    } catch (const Clock::Stopped&) {
        co_return;
    }
    // The recognition may have gone with its take during the wait.
    if (!self)
        co_return;
    // The user waits for the last words only so long: then the take ends
    // with what was heard, the running segment as last heard. But while
    // more than a stretch between two hearings is still unheard (a
    // recogniser slower than speech), ending would lose what was said in
    // it, so the wait goes on until a recognition has caught up, for as
    // long as each recognition answers within that time again: one that
    // stops answering would keep the take from ever ending.
    const qsizetype stretch = timing_.partialMs * live_recognition::bytesPerMs;
    const std::chrono::milliseconds patience(timing_.lastTextMs);
    while (self && !over_ && !ended.isSettled() && pcm_.size() - heardTo_ > stretch) {
        const SharedOutcome<bool> heard = OneShot::nextSignal(this, &LiveRecognition::changed);
        live_recognition::settleAfter(heard, clock, patience);
        if (!co_await heard)
            break;
    }
    if (self && !ended.isSettled())
        OneShot::settleLater(ended, false);
}

void LiveRecognition::cancel()
{
    if (over_)
        return;
    // Results still on their way belong to the old session and are dropped.
    transcript_.reset();
    over_ = true;
    if (std::exchange(running_, false))
        recognizer_->cancel();
    Q_EMIT finished();
}

std::optional<qsizetype> LiveRecognition::cut() const
{
    using namespace live_recognition;
    const qsizetype length = pcm_.size() - segmentStart_;
    if (length < timing_.segmentMs * bytesPerMs)
        return std::nullopt;
    std::optional<qsizetype> quietest;
    double lowest = 2;
    for (qsizetype at = segmentStart_ + timing_.segmentMs * bytesPerMs; at + frameBytes <= pcm_.size(); at += frameBytes) {
        const double level = AudioRecorder::levelOf(pcm_.mid(at, frameBytes));
        // The middle of the tenth: a whole number of samples.
        const qsizetype middle = at + frameBytes / 2;
        if (level < pauseLevel)
            return middle;
        if (level < lowest) {
            lowest = level;
            quietest = middle;
        }
    }
    if (length >= timing_.longestMs * bytesPerMs)
        return quietest.value_or(pcm_.size());
    return std::nullopt;
}

void LiveRecognition::schedule()
{
    if (running_ || over_)
        return;
    if (const std::optional<qsizetype> at = cut()) {
        recognize(*at, true);
        return;
    }
    const qsizetype end = pcm_.size();
    if (ending_) {
        if (end - segmentStart_ >= live_recognition::shortestBytes) {
            recognize(end, true);
            return;
        }
        over_ = true;
        Q_EMIT finished();
        return;
    }
    if (end - heardTo_ >= timing_.partialMs * live_recognition::bytesPerMs)
        recognize(end, false);
}

QCoro::Task<> LiveRecognition::recognize(qsizetype end, bool final)
{
    running_ = true;
    const QUuid session = transcript_.session();
    const std::optional<QByteArray> wav = SpeechWAV::encode(pcm_.mid(segmentStart_, end - segmentStart_), SpeechWAV::maxSeconds);
    const QPointer<LiveRecognition> self(this);
    const std::shared_ptr<SpeechRecognizer> recognizer = recognizer_;
    const QString locale = locale_;
    std::optional<QString> heard;
    std::exception_ptr error;
    if (wav) {
        try {
            // The running segment is heard again within a second: a draft
            // does, and the care goes to its final text.
            // (Two statements: g++ 12 destroys a conditional's task wrongly
            // across the suspension.)
            if (final)
                heard = co_await recognizer->recognize(*wav, locale);
            else
                heard = co_await recognizer->recognizeDraft(*wav, locale);
        } catch (...) {
            error = std::current_exception();
        }
    }
    // A cancel (a new session) voids what comes back.
    if (!self || over_ || session != transcript_.session())
        co_return;
    running_ = false;
    if (error && !live_recognition::cancelled(error) && transcript_.text().isEmpty()) {
        failure_ = live_recognition::failureOf(error);
        over_ = true;
        Q_EMIT failed();
        Q_EMIT finished();
        co_return;
    }
    // Once words were heard, a failed recognition only closes its segment.
    transcript_.receive(heard, session, final);
    done(final, end);
}

void LiveRecognition::done(bool final, qsizetype end)
{
    if (final) {
        transcript_.finishSegment(transcript_.session());
        segmentStart_ = end;
    }
    heardTo_ = end;
    Q_EMIT changed();
    schedule();
}
