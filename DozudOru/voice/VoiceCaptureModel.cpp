#include "DozudOru/voice/VoiceCaptureModel.h"

#include "ZazorKit/voice/SpeechWAV.h"
#include "l10n/generated/Voice.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/SpeechRecognizer.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>

#include <algorithm>
#include <exception>

VoiceCaptureModel::SpeechRoute VoiceCaptureModel::speechRoute(bool onDevice, bool cloudAllowed)
{
    if (onDevice)
        return SpeechRoute::device;
    return cloudAllowed ? SpeechRoute::cloud : SpeechRoute::unavailable;
}

VoiceCaptureModel::VoiceCaptureModel(VoiceRecordings recordings, Services services, int limitSeconds,
                                     QObject* parent)
    : QObject(parent),
      recordings_(std::move(recordings)),
      services_(std::move(services)),
      limitSeconds_(std::clamp(limitSeconds, 1, SpeechWAV::maxSeconds))
{
    // A take left from an earlier run waits for its text first.
    const QList<QUuid> waiting = recordings_.pending();
    if (!waiting.isEmpty()) {
        take_ = waiting.first();
        failWith(L10n::Voice::speechFailed());
    }
}

VoiceCaptureModel::~VoiceCaptureModel() = default;

bool VoiceCaptureModel::start()
{
    if (phase_ == Phase::recording || phase_ == Phase::transcribing)
        return false;
    recorder_ = services_.makeRecorder();
    if (!recorder_ || !recorder_->start(limitSeconds_)) {
        recorder_.reset();
        failWith(L10n::Voice::inputUnavailable());
        return false;
    }
    connect(recorder_.get(), &AudioRecorder::limitReached, this, [this] { finish(); });
    connect(recorder_.get(), &AudioRecorder::levelChanged, this, &VoiceCaptureModel::levelChanged);
    failure_.reset();
    phase_ = Phase::recording;
    Q_EMIT changed();
    return true;
}

QCoro::Task<> VoiceCaptureModel::finish()
{
    if (phase_ != Phase::recording || !recorder_)
        co_return;
    const std::optional<QByteArray> wav = SpeechWAV::encode(recorder_->stop(), limitSeconds_);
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
    co_await transcribe(*wav);
}

QCoro::Task<> VoiceCaptureModel::transcribe(QByteArray wav)
{
    phase_ = Phase::transcribing;
    failure_.reset();
    Q_EMIT changed();
    const QString locale = services_.locale();
    const SpeechRoute route =
        speechRoute(services_.recognizer->isAvailable(locale), services_.cloudAllowed && services_.cloudAllowed());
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
    text_ = *heard;
    phase_ = Phase::done;
    Q_EMIT changed();
}

void VoiceCaptureModel::setText(const QString& text)
{
    text_ = text;
    Q_EMIT changed();
}

QString VoiceCaptureModel::use()
{
    if (take_)
        recordings_.remove(*take_);
    take_.reset();
    phase_ = Phase::idle;
    Q_EMIT changed();
    return std::exchange(text_, {});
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
}
