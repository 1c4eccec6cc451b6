#pragma once

#include "DozudOru/root/RecordingScreenAwake.h"

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>
#include <QtCore/QObject>

#include <functional>
#include <memory>
#include <optional>

class AudioRecorder;
class Clock;
class LiveRecognition;
class SpeechRecognizer;

// One dictation: records takes, keeps the last one's WAV in memory, and
// turns it into text in the cloud when the user chose that and a network is
// there, else on the device. Wherever the device can recognise, it hears
// the take while the user speaks, so the running transcript shows as it
// grows: on the device the end of a take waits only for its last words; for
// a cloud take the cloud's text replaces them. A cloud take whose text could
// not be had stays in memory while the model lives and can be tried again.
// Nothing is written to disk. The text of a further take ("add more") is
// appended to the text before it.
class VoiceCaptureModel : public QObject {
    Q_OBJECT
public:
    // `preparing`: a take was asked for and waits for the service's answer
    // on cloud speech or for the microphone.
    enum class Phase { idle, preparing, recording, transcribing, failed, done };
    enum class SpeechRoute { device, cloud, unavailable };

    // The service's transcription of a WAV take in a locale.
    using Transcribe = std::function<QCoro::Task<QString>(QByteArray wav, QString locale)>;

    struct Services {
        std::function<std::unique_ptr<AudioRecorder>()> makeRecorder;
        std::shared_ptr<SpeechRecognizer> recognizer;
        Transcribe cloud;
        // A network is there and the user allows speech to go to the service.
        std::function<bool()> cloudAllowed;
        std::function<QString()> locale;
        // Offline, and AI work that needs the network waits for it.
        std::function<bool()> waitsForConnection;
        // Makes the cloud the user's choice for speech, for later takes too.
        std::function<void()> chooseCloud;
        // The longest take in seconds that the service transcribes, while it
        // can transcribe for this user; none in guest mode without asking.
        std::function<QCoro::Task<std::optional<int>>()> cloudStatus;
        // Keeps the computer awake while a take records; none, the desktop's
        // session manager.
        SleepInhibitor* inhibitor = nullptr;
        // Whether this computer lets the program use a microphone at all;
        // none, it does.
        std::function<bool()> microphoneAllowed;
        // The wait between two tries of a busy microphone, false when cut
        // short; none, a fifth of a second.
        std::function<QCoro::Task<bool>()> pause;
        // Times the wait for a take's last words on the device; none, the
        // system's clock.
        Clock* clock = nullptr;
    };

    // The cloud when chosen (with a network), else the device's recogniser,
    // else nothing.
    static SpeechRoute speechRoute(bool cloudChosen, bool onDevice);

    VoiceCaptureModel(Services services, int limitSeconds, QObject* parent = nullptr);
    ~VoiceCaptureModel() override;

    Phase phase() const { return phase_; }
    const QString& text() const { return text_; }
    const std::optional<QString>& failure() const { return failure_; }
    // The failure is recognition unavailable here (another language, or a
    // speech model, may mend it).
    bool failureOffersSettings() const { return failureOffersSettings_; }
    // The failure is the speech model's file gone: the speech part of the
    // AI settings (where it is downloaded again) is the remedy offered.
    bool failureOffersDictation() const { return failureOffersDictation_; }
    // The running or latest take is recognised in the cloud.
    bool cloudTake() const { return cloudTake_; }
    // The kept take can be sent to be transcribed again: a cloud take.
    bool offersRetry() const { return take_ && cloudTake_; }
    // The latest take ended at its limit.
    bool reachedLimit() const { return reachedLimit_; }
    // The latest stop asked for review rather than a pause.
    bool review() const { return review_; }
    // The service answered that it can transcribe; asked after a failure.
    bool cloudReady() const { return cloudReady_; }
    // No take runs and none waits for its text: a further take may start.
    bool canAddMore() const;
    // The WAV of the take that waits for its text, if any.
    const std::optional<QByteArray>& take() const { return take_; }
    // The limit of the running or latest take: the model's own, or for a
    // cloud take the service's when lower.
    int limitSeconds() const { return takeLimit_; }
    // The text so far with what the device has heard of the running take.
    QString liveText() const;
    AudioRecorder* recorder() const { return recorder_.get(); }

    // Starts a further take after the text so far; false when none starts
    // (no usable audio input, no way to recognise it, the service not ready
    // for a cloud take, or offline while AI work waits for a connection).
    // On the device only, the offline wait does not apply. A take that
    // waits for the service or the microphone is `preparing` meanwhile (and
    // true is answered); it records or fails later.
    bool start(bool onDeviceOnly = false);
    // The capture was handed over from something that may still hold the
    // microphone (an address from another program): a busy microphone is
    // tried up to twenty times before the take fails.
    void setWaitsForInput(bool waits) { waitsForInput_ = waits; }
    // The takes are voice messages: one heard as nothing is still sent with
    // the text the user types (a dictation says that no speech was heard).
    void setVoiceMessage(bool voiceMessage) { voiceMessage_ = voiceMessage; }
    // Ends the take, keeps its WAV, then asks for its text; `review` false
    // marks a pause.
    QCoro::Task<> finish(bool review = true);
    // Asks again for the text of the kept take.
    QCoro::Task<> retry();
    // Makes the cloud the choice for speech and recognises the kept take
    // there; without one, records a new take.
    QCoro::Task<> recognizeInCloud();
    void setText(const QString& text);
    // Hands the text over and lets the take go.
    QString use();
    // The take's WAV for handing over with its text; none without a take, or
    // while one records or is heard. The take stays until the text is used.
    std::optional<QByteArray> handOver() const;
    // Throws the take away.
    void discard();
    // Lets a take this computer failed to hear go, keeping the text under
    // review, so that the user may record again.
    void dropFailedTake();

Q_SIGNALS:
    void changed();
    // The input level of the running take, 0 to 1.
    void levelChanged(double level);

private:
    // What asked for a take's text: the end of a take or a retry of it,
    // or the user's turn to the cloud for a take the device failed.
    enum class Path { stop, cloud };

    QCoro::Task<> begin(bool onDeviceOnly);
    // One try of the microphone for the take about to record.
    bool openMicrophone();
    void beginRecording(const QString& locale);
    // Asks again for the text of the kept take, on `path`.
    QCoro::Task<> transcribeKept(Path path);
    QCoro::Task<> transcribe(QByteArray wav, Path path = Path::stop);
    // Whether the service transcribes a cloud take tried again now; the
    // take fails without being sent when it does not.
    QCoro::Task<bool> cloudTakesRetry();
    // The device's text of the take that ended, heard while it recorded.
    QCoro::Task<> hear();
    void heard(const QString& text, Path path = Path::stop);
    // Recognition on the device broke off before a word: the take so far
    // is kept (a cloud take records on).
    void liveFailed();
    void stopListening();
    // Stops what records or listens, and voids a start under way.
    void halt();
    QCoro::Task<> askCloudReady();
    // Keeps the service's last answer whether it transcribes and how long.
    void setCloudStatus(const std::optional<int>& limit);
    void failWith(const QString& text, bool offersSettings = false, bool offersDictation = false);
    // Fails without asking whether the cloud could step in.
    void fail(const QString& text, bool offersSettings = false, bool offersDictation = false);
    void failOnDevice(bool modelMissing);
    void dropTake();

    Services services_;
    int limitSeconds_;
    std::unique_ptr<AudioRecorder> recorder_;
    LiveRecognition* live_ = nullptr;
    int takeLimit_;
    // The service's limit, once it answered that it can transcribe.
    std::optional<int> cloudLimit_;
    std::unique_ptr<RecordingScreenAwake> awake_;
    Phase phase_ = Phase::idle;
    QString text_;
    // The text before the running take, which its transcript follows.
    QString prefix_;
    std::optional<QString> failure_;
    bool failureOffersSettings_ = false;
    bool failureOffersDictation_ = false;
    bool cloudTake_ = false;
    bool review_ = false;
    bool reachedLimit_ = false;
    bool cloudReady_ = false;
    std::optional<QByteArray> take_;
    bool waitsForInput_ = false;
    bool voiceMessage_ = false;
    // Counts the starts and discards: a start that waited finds out by it
    // whether it is still the one asked for.
    quint64 generation_ = 0;
};
