#include "DozudOru/voice/VoiceCaptureModel.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "ZazorKit/voice/SpeechWAV.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Voice.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/SpeechRecognizer.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>

#include <algorithm>
#include <exception>

namespace {

bool ask(const std::function<bool()>& question)
{
    return question && question();
}

QString joined(const QString& before, const QString& after)
{
    if (before.trimmed().isEmpty())
        return after;
    if (after.isEmpty())
        return before;
    return before + QLatin1Char(' ') + after;
}

}  // namespace

VoiceCaptureModel::SpeechRoute VoiceCaptureModel::speechRoute(bool cloudChosen, bool onDevice)
{
    if (cloudChosen)
        return SpeechRoute::cloud;
    return onDevice ? SpeechRoute::device : SpeechRoute::unavailable;
}

VoiceCaptureModel::VoiceCaptureModel(VoiceRecordings recordings, Services services, int limitSeconds,
                                     QObject* parent)
    : QObject(parent),
      recordings_(std::move(recordings)),
      services_(std::move(services)),
      limitSeconds_(std::clamp(limitSeconds, 1, SpeechWAV::maxSeconds)),
      awake_(services_.inhibitor ? std::make_unique<RecordingScreenAwake>(*services_.inhibitor)
                                 : std::make_unique<RecordingScreenAwake>())
{
    // The computer stays awake for exactly as long as a take records.
    connect(this, &VoiceCaptureModel::changed, this, [this] { awake_->setActive(phase_ == Phase::recording); });
    // A take left from an earlier run waits for its text first.
    const QList<QUuid> waiting = recordings_.pending();
    if (!waiting.isEmpty()) {
        take_ = waiting.first();
        failWith(L10n::Voice::speechFailed());
    }
}

VoiceCaptureModel::~VoiceCaptureModel() = default;

bool VoiceCaptureModel::canAddMore() const
{
    return phase_ != Phase::recording && phase_ != Phase::transcribing && !(phase_ == Phase::failed && take_);
}

bool VoiceCaptureModel::start(bool onDeviceOnly)
{
    if (!canAddMore())
        return false;
    review_ = false;
    reachedLimit_ = false;
    if (!onDeviceOnly && ask(services_.waitsForConnection)) {
        failWith(L10n::Ai::Offline::waiting());
        return false;
    }
    cloudTake_ = !onDeviceOnly && ask(services_.cloudAllowed);
    if (speechRoute(cloudTake_, services_.recognizer->isAvailable(services_.locale())) == SpeechRoute::unavailable) {
        failWith(L10n::Voice::unavailable());
        return false;
    }
    // The text so far is in hand: the take it came from is done with.
    dropTake();
    prefix_ = text_;
    recorder_ = services_.makeRecorder();
    if (!recorder_ || !recorder_->start(limitSeconds_)) {
        recorder_.reset();
        failWith(L10n::Voice::inputUnavailable());
        return false;
    }
    connect(recorder_.get(), &AudioRecorder::limitReached, this, [this] {
        reachedLimit_ = true;
        finish();
    });
    connect(recorder_.get(), &AudioRecorder::levelChanged, this, &VoiceCaptureModel::levelChanged);
    failure_.reset();
    phase_ = Phase::recording;
    AppAnalytics::track(QStringLiteral("voice:capture_start"));
    Q_EMIT changed();
    return true;
}

QCoro::Task<> VoiceCaptureModel::finish(bool review)
{
    if (phase_ != Phase::recording || !recorder_)
        co_return;
    review_ = review;
    const std::optional<QByteArray> wav = SpeechWAV::encode(recorder_->stop(), limitSeconds_);
    AppAnalytics::track(QStringLiteral("voice:capture_stop"),
                        {{QStringLiteral("outcome"), QStringLiteral("stop")}, {QStringLiteral("surface"), QStringLiteral("voice")}});
    if (!wav) {
        failWith(L10n::Voice::speechNoAudio());
        co_return;
    }
    // The take goes to disk before it goes anywhere else.
    const QUuid id = QUuid::createUuid();
    if (!recordings_.write(id, *wav)) {
        failWith(L10n::Voice::captureFailed());
        co_return;
    }
    take_ = id;
    co_await transcribe(*wav);
}

QCoro::Task<> VoiceCaptureModel::retry()
{
    if (!take_ || phase_ == Phase::transcribing)
        co_return;
    const std::optional<QByteArray> wav = recordings_.read(*take_);
    if (!wav) {
        take_.reset();
        failWith(L10n::Voice::speechNoAudio());
        co_return;
    }
    // The user's choice of the cloud holds for a take tried again, also one
    // left from an earlier run.
    cloudTake_ = cloudTake_ || ask(services_.cloudAllowed);
    co_await transcribe(*wav);
}

QCoro::Task<> VoiceCaptureModel::recognizeInCloud()
{
    if (phase_ == Phase::recording || phase_ == Phase::transcribing)
        co_return;
    if (services_.chooseCloud)
        services_.chooseCloud();
    if (!take_) {
        start();
        co_return;
    }
    cloudTake_ = true;
    co_await retry();
}

QCoro::Task<> VoiceCaptureModel::transcribe(QByteArray wav)
{
    phase_ = Phase::transcribing;
    failure_.reset();
    Q_EMIT changed();
    const QString locale = services_.locale();
    const SpeechRoute route = speechRoute(cloudTake_, services_.recognizer->isAvailable(locale));
    if (route == SpeechRoute::unavailable) {
        failWith(L10n::Voice::unavailable());
        co_return;
    }
    QPointer<VoiceCaptureModel> self(this);
    const std::shared_ptr<SpeechRecognizer> recognizer = services_.recognizer;
    const Transcribe cloud = services_.cloud;
    std::optional<QString> heard;
    try {
        if (route == SpeechRoute::device)
            heard = co_await recognizer->recognize(wav, locale);
        else
            heard = co_await cloud(wav, locale);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (!heard) {
        failWith(L10n::Voice::speechFailed());
        co_return;
    }
    // A take heard as blanks leaves the text as it was.
    text_ = joined(prefix_, heard->trimmed());
    phase_ = Phase::done;
    Q_EMIT changed();
}

QCoro::Task<> VoiceCaptureModel::askCloudReady()
{
    if (!services_.cloudReady)
        co_return;
    QPointer<VoiceCaptureModel> self(this);
    const std::function<QCoro::Task<bool>()> check = services_.cloudReady;
    bool ready = false;
    try {
        ready = co_await check();
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    cloudReady_ = ready;
    Q_EMIT changed();
}

void VoiceCaptureModel::setText(const QString& text)
{
    text_ = text;
    Q_EMIT changed();
}

QString VoiceCaptureModel::use()
{
    dropTake();
    phase_ = Phase::idle;
    prefix_.clear();
    Q_EMIT changed();
    return std::exchange(text_, {});
}

void VoiceCaptureModel::dropTake()
{
    if (take_)
        recordings_.remove(*take_);
    take_.reset();
}

std::optional<VoiceCaptureModel::Recording> VoiceCaptureModel::handOver()
{
    if (!take_ || phase_ == Phase::recording || phase_ == Phase::transcribing)
        return std::nullopt;
    const std::optional<QByteArray> wav = recordings_.read(*take_);
    if (!wav)
        return std::nullopt;
    const std::optional<QString> file = recordings_.keep(*take_, *wav);
    if (!file)
        return std::nullopt;
    return Recording{*file, *wav};
}

QString VoiceCaptureModel::release()
{
    // The copy is the recording from now on; the take is done.
    if (take_)
        recordings_.release(*take_);
    take_.reset();
    return use();
}

void VoiceCaptureModel::withdraw(const Recording& recording)
{
    QFile::remove(recording.file);
}

void VoiceCaptureModel::discard()
{
    if (recorder_ && recorder_->isRecording())
        recorder_->stop();
    use();
}

void VoiceCaptureModel::failWith(const QString& text)
{
    failure_ = text;
    phase_ = Phase::failed;
    Q_EMIT changed();
    // Whether the cloud can step in is asked on every failure.
    askCloudReady();
}
