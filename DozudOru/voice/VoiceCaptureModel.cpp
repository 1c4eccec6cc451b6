#include "DozudOru/voice/VoiceCaptureModel.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/voice/LiveRecognition.h"
#include "ZazorKit/voice/SpeechWAV.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Voice.h"
#include "platform/audio/AudioRecorder.h"
#include "ZazorKit/voice/VoiceCapture.h"
#include "platform/audio/SpeechRecognizer.h"

#include <QCoro/QCoroTimer>
#include <QtCore/QPointer>

#include <algorithm>
#include <chrono>
#include <exception>

namespace {

bool ask(const std::function<bool()>& question)
{
    return question && question();
}

// The service's answer whether it transcribes now, with the longest take:
// none without a way to ask, or when asking failed. The question is held
// here, as the model may go while it is asked.
QCoro::Task<std::optional<int>> cloudStatusOf(std::function<QCoro::Task<std::optional<int>>()> status)
{
    std::optional<int> limit;
    if (!status)
        co_return limit;
    try {
        limit = co_await status();
    } catch (const std::exception&) {
    }
    co_return limit;
}

QString joined(const QString& before, const QString& after)
{
    if (before.trimmed().isEmpty())
        return after;
    if (after.isEmpty())
        return before;
    return before + QLatin1Char(' ') + after;
}

// Whether recognition broke off because the chosen model's file is gone.
bool modelMissing(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SpeechRecognizer::ModelMissing&) {
        return true;
    } catch (...) {
    }
    return false;
}

}  // namespace

VoiceCaptureModel::SpeechRoute VoiceCaptureModel::speechRoute(bool cloudChosen, bool onDevice)
{
    if (cloudChosen)
        return SpeechRoute::cloud;
    return onDevice ? SpeechRoute::device : SpeechRoute::unavailable;
}

VoiceCaptureModel::VoiceCaptureModel(Services services, int limitSeconds, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      limitSeconds_(std::clamp(limitSeconds, 1, SpeechWAV::maxSeconds)),
      takeLimit_(limitSeconds_),
      awake_(services_.inhibitor ? std::make_unique<RecordingScreenAwake>(*services_.inhibitor)
                                 : std::make_unique<RecordingScreenAwake>())
{
    // The computer stays awake for exactly as long as a take records.
    connect(this, &VoiceCaptureModel::changed, this, [this] { awake_->setActive(phase_ == Phase::recording); });
}

VoiceCaptureModel::~VoiceCaptureModel()
{
    stopListening();
}

QString VoiceCaptureModel::liveText() const
{
    if (!live_ || (phase_ != Phase::recording && phase_ != Phase::transcribing))
        return text_;
    return joined(prefix_, live_->text());
}

void VoiceCaptureModel::stopListening()
{
    if (!live_)
        return;
    live_->cancel();
    live_->deleteLater();
    live_ = nullptr;
}

bool VoiceCaptureModel::canAddMore() const
{
    return phase_ != Phase::preparing && phase_ != Phase::recording && phase_ != Phase::transcribing
           && !(phase_ == Phase::failed && take_);
}

bool VoiceCaptureModel::start(bool onDeviceOnly)
{
    if (!canAddMore())
        return false;
    begin(onDeviceOnly);
    return phase_ == Phase::preparing || phase_ == Phase::recording;
}

QCoro::Task<> VoiceCaptureModel::begin(bool onDeviceOnly)
{
    const quint64 generation = ++generation_;
    review_ = false;
    reachedLimit_ = false;
    if (!onDeviceOnly && ask(services_.waitsForConnection)) {
        failWith(L10n::Ai::Offline::waiting());
        co_return;
    }
    cloudTake_ = !onDeviceOnly && ask(services_.cloudAllowed);
    // On this computer the microphone is asked for before the recogniser:
    // without access no model would help. A cloud take asks the service
    // first.
    if (!cloudTake_ && services_.microphoneAllowed && !services_.microphoneAllowed()) {
        failWith(L10n::Voice::denied());
        co_return;
    }
    const QString locale = services_.locale();
    if (speechRoute(cloudTake_, services_.recognizer->isAvailable(locale)) == SpeechRoute::unavailable) {
        failOnDevice(services_.recognizer->modelMissing());
        co_return;
    }
    // The text so far is in hand: the take it came from is done with.
    dropTake();
    stopListening();
    prefix_ = text_;
    failure_.reset();
    phase_ = Phase::preparing;
    Q_EMIT changed();
    const QPointer<VoiceCaptureModel> self(this);
    const auto current = [self, generation] { return self && self->generation_ == generation; };
    if (cloudTake_) {
        // The service is asked at every cloud take whether it transcribes
        // now, and how long a take may be; without that answer nothing is
        // recorded, and the device does not step in unasked.
        const std::optional<int> limit = co_await cloudStatusOf(services_.cloudStatus);
        if (!current())
            co_return;
        setCloudStatus(limit);
        if (!limit) {
            // Its answer is in: no second question. No audio was captured
            // for the cloud, so the take is this computer's, and its
            // recognition is unavailable.
            cloudTake_ = false;
            fail(L10n::Voice::configureModels(), true);
            co_return;
        }
    }
    takeLimit_ = cloudTake_ && cloudLimit_ ? std::clamp(*cloudLimit_, 1, limitSeconds_) : limitSeconds_;
    if (services_.microphoneAllowed && !services_.microphoneAllowed()) {
        failWith(L10n::Voice::denied());
        co_return;
    }
    const std::function<bool()> isCurrent = current;
    const std::function<bool()> attempt = [this, current] { return current() && openMicrophone(); };
    const std::function<QCoro::Task<bool>()> pause =
        services_.pause ? services_.pause : []() -> QCoro::Task<bool> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(200));
        co_return true;
    };
    const bool opened = co_await VoiceCapture::startAfterHandoff(waitsForInput_, isCurrent, attempt, pause);
    if (!current())
        co_return;
    if (!opened) {
        failWith(L10n::Voice::inputUnavailable());
        co_return;
    }
    beginRecording(locale);
}

bool VoiceCaptureModel::openMicrophone()
{
    recorder_ = services_.makeRecorder ? services_.makeRecorder() : nullptr;
    if (recorder_ && recorder_->start(takeLimit_))
        return true;
    recorder_.reset();
    return false;
}

void VoiceCaptureModel::beginRecording(const QString& locale)
{
    // The device hears the take as it records whenever it can, a cloud take
    // too: the user sees the words while speaking, and the cloud's text
    // takes their place once it is in.
    if (services_.recognizer->isAvailable(locale)) {
        live_ = new LiveRecognition(services_.recognizer, locale, LiveRecognition::Timing(), services_.clock, this);
        connect(recorder_.get(), &AudioRecorder::samplesArrived, live_, &LiveRecognition::append);
        connect(live_, &LiveRecognition::changed, this, &VoiceCaptureModel::changed);
        connect(live_, &LiveRecognition::failed, this, &VoiceCaptureModel::liveFailed);
    }
    connect(recorder_.get(), &AudioRecorder::limitReached, this, [this] {
        reachedLimit_ = true;
        finish();
    });
    connect(recorder_.get(), &AudioRecorder::levelChanged, this, &VoiceCaptureModel::levelChanged);
    phase_ = Phase::recording;
    AppAnalytics::track(QStringLiteral("voice:capture_start"));
    Q_EMIT changed();
}

QCoro::Task<> VoiceCaptureModel::finish(bool review)
{
    if (phase_ != Phase::recording || !recorder_)
        co_return;
    review_ = review;
    std::optional<QByteArray> wav = SpeechWAV::encode(recorder_->stop(), takeLimit_);
    AppAnalytics::track(QStringLiteral("voice:capture_stop"),
                        {{QStringLiteral("outcome"), QStringLiteral("stop")}, {QStringLiteral("surface"), QStringLiteral("voice")}});
    if (!wav) {
        // A voice message and a cloud take need their recording: the take
        // fails, and the words heard while it recorded stay in view. A take
        // heard on this computer only was to hear words, and heard none.
        const bool needsAudio = voiceMessage_ || cloudTake_;
        if (needsAudio && live_)
            text_ = liveText();
        stopListening();
        if (needsAudio)
            failWith(L10n::Voice::speechNoAudio());
        else
            heard(QString());
        co_return;
    }
    take_ = *wav;
    if (live_ && !cloudTake_) {
        co_await hear();
        co_return;
    }
    // The device's last words still show while the cloud transcribes.
    if (live_)
        live_->finish();
    co_await transcribe(*std::move(wav));
}

QCoro::Task<> VoiceCaptureModel::hear()
{
    phase_ = Phase::transcribing;
    failure_.reset();
    Q_EMIT changed();
    QPointer<VoiceCaptureModel> self(this);
    const QPointer<LiveRecognition> live(live_);
    const QString text = co_await live_->finish();
    if (!self || !live || live != live_)
        co_return;
    const std::optional<LiveRecognition::Failure> failure = live->failure();
    stopListening();
    if (failure) {
        failOnDevice(*failure == LiveRecognition::Failure::assetsMissing);
        co_return;
    }
    heard(text);
}

void VoiceCaptureModel::liveFailed()
{
    if (phase_ != Phase::recording || !live_)
        return;
    // The cloud's text is what counts for a cloud take: the device only
    // stops showing words, and the take records on.
    if (cloudTake_) {
        stopListening();
        Q_EMIT changed();
        return;
    }
    // What was recorded so far is kept with the failure.
    take_ = SpeechWAV::encode(recorder_->stop(), takeLimit_);
    const bool missing = live_->failure() == LiveRecognition::Failure::assetsMissing;
    stopListening();
    failOnDevice(missing);
}

QCoro::Task<> VoiceCaptureModel::retry()
{
    co_await transcribeKept(Path::stop);
}

QCoro::Task<> VoiceCaptureModel::transcribeKept(Path path)
{
    if (!take_ || phase_ == Phase::transcribing)
        co_return;
    // A take tried again is reviewed, as one finished.
    review_ = true;
    // A copy: the take stays while it is heard again.
    const QByteArray wav = *take_;
    // The user's choice of the cloud holds for a take tried again.
    cloudTake_ = cloudTake_ || ask(services_.cloudAllowed);
    if (cloudTake_) {
        // (Its own statement: g++ 12 mishandles a task awaited inside a
        // condition.)
        const bool taken = co_await cloudTakesRetry();
        if (!taken)
            co_return;
    }
    co_await transcribe(wav, path);
}

QCoro::Task<bool> VoiceCaptureModel::cloudTakesRetry()
{
    if (!services_.cloudStatus)
        co_return true;
    // The service is asked first whether it transcribes now: a take it
    // cannot take is not sent, and stays for a later try under the
    // cloud's failure, as one that answered nothing.
    phase_ = Phase::transcribing;
    failure_.reset();
    Q_EMIT changed();
    const quint64 generation = generation_;
    const QPointer<VoiceCaptureModel> self(this);
    // Not answered is as a service that is not ready.
    const std::optional<int> limit = co_await cloudStatusOf(services_.cloudStatus);
    if (!self || generation != generation_)
        co_return false;
    setCloudStatus(limit);
    if (!limit)
        fail(L10n::Voice::speechFailed());
    co_return limit.has_value();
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
    co_await transcribeKept(Path::cloud);
}

QCoro::Task<> VoiceCaptureModel::transcribe(QByteArray wav, Path path)
{
    phase_ = Phase::transcribing;
    failure_.reset();
    Q_EMIT changed();
    const QString locale = services_.locale();
    const SpeechRoute route = speechRoute(cloudTake_, services_.recognizer->isAvailable(locale));
    if (route == SpeechRoute::unavailable) {
        failOnDevice(services_.recognizer->modelMissing());
        co_return;
    }
    QPointer<VoiceCaptureModel> self(this);
    const std::shared_ptr<SpeechRecognizer> recognizer = services_.recognizer;
    const Transcribe cloud = services_.cloud;
    std::optional<QString> heard;
    std::exception_ptr failure;
    try {
        if (route == SpeechRoute::device)
            heard = co_await recognizer->recognize(wav, locale);
        else
            heard = co_await cloud(wav, locale);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // The words the device heard while a cloud take recorded give way to
    // the cloud's; a failed transcription keeps them in view until a retry
    // replaces them.
    if (!heard && live_)
        text_ = liveText();
    stopListening();
    if (!heard) {
        if (route == SpeechRoute::device)
            failOnDevice(modelMissing(failure));
        else
            failWith(L10n::Voice::speechFailed());
        co_return;
    }
    this->heard(*heard, path);
}

void VoiceCaptureModel::heard(const QString& text, Path path)
{
    // The cloud's own answer is taken as it came; the recogniser's words on
    // this computer may carry its padding.
    const QString words = path == Path::cloud ? text : text.trimmed();
    // The cloud the user turned to heard nothing: that is said whatever
    // came before, and the text stays as it was, under review, with the
    // take kept to be tried again (and a voice message not sent).
    if (words.isEmpty() && path == Path::cloud) {
        fail(L10n::Voice::Capture::empty());
        return;
    }
    // Nothing heard and nothing before it: the dictation is done with, and
    // the user records again or types.
    if (words.isEmpty() && prefix_.trimmed().isEmpty() && !voiceMessage_) {
        dropTake();
        failWith(L10n::Voice::Capture::empty());
        return;
    }
    // A take heard as blanks leaves the text as it was.
    text_ = joined(prefix_, words);
    phase_ = Phase::done;
    Q_EMIT changed();
}

QCoro::Task<> VoiceCaptureModel::askCloudReady()
{
    if (!services_.cloudStatus)
        co_return;
    QPointer<VoiceCaptureModel> self(this);
    const std::optional<int> limit = co_await cloudStatusOf(services_.cloudStatus);
    if (!self)
        co_return;
    setCloudStatus(limit);
    Q_EMIT changed();
}

void VoiceCaptureModel::setCloudStatus(const std::optional<int>& limit)
{
    cloudReady_ = limit.has_value();
    cloudLimit_ = limit;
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
    take_.reset();
}

std::optional<QByteArray> VoiceCaptureModel::handOver() const
{
    if (phase_ == Phase::recording || phase_ == Phase::transcribing)
        return std::nullopt;
    return take_;
}

void VoiceCaptureModel::halt()
{
    // A start still waiting for the service or the microphone is void.
    ++generation_;
    stopListening();
    if (recorder_ && recorder_->isRecording())
        recorder_->stop();
}

void VoiceCaptureModel::dropFailedTake()
{
    if (phase_ != Phase::failed)
        return;
    halt();
    dropTake();
    failure_.reset();
    phase_ = Phase::idle;
    Q_EMIT changed();
}

void VoiceCaptureModel::discard()
{
    halt();
    use();
}

void VoiceCaptureModel::failWith(const QString& text, bool offersSettings, bool offersDictation)
{
    fail(text, offersSettings, offersDictation);
    // Whether the cloud can step in is asked on every failure.
    askCloudReady();
}

void VoiceCaptureModel::failOnDevice(bool modelMissing)
{
    // The user's words for a take the device could not recognise: the
    // model's file gone, else recognition unavailable here. Both are
    // mended in the AI settings.
    failWith(modelMissing ? L10n::Voice::assetsMissing() : L10n::Voice::unavailable(), true, modelMissing);
}

void VoiceCaptureModel::fail(const QString& text, bool offersSettings, bool offersDictation)
{
    failure_ = text;
    failureOffersSettings_ = offersSettings;
    failureOffersDictation_ = offersDictation;
    phase_ = Phase::failed;
    Q_EMIT changed();
}
