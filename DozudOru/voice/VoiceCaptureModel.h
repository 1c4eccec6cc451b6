#pragma once

#include "DozudOru/voice/VoiceRecordings.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <functional>
#include <memory>
#include <optional>

class AudioRecorder;
class SpeechRecognizer;

// One dictation: records a take, keeps it on disk, and turns it into text
// on the device when its recogniser can, else through the service's
// transcription. A take whose text could not be had stays on disk and can
// be tried again, also after a restart.
class VoiceCaptureModel : public QObject {
    Q_OBJECT
public:
    enum class Phase { idle, recording, transcribing, failed, done };
    enum class SpeechRoute { device, cloud, unavailable };

    // The service's transcription of a WAV take in a locale.
    using Transcribe = std::function<QCoro::Task<QString>(QByteArray wav, QString locale)>;

    // A take handed over with its text: a WAV file that its new owner keeps,
    // and its bytes.
    struct Recording {
        QString file;
        QByteArray wav;
        bool operator==(const Recording&) const = default;
    };

    struct Services {
        std::function<std::unique_ptr<AudioRecorder>()> makeRecorder;
        std::shared_ptr<SpeechRecognizer> recognizer;
        Transcribe cloud;
        // A network is there and the user allows speech to go to the service.
        std::function<bool()> cloudAllowed;
        std::function<QString()> locale;
    };

    // The device's recogniser first, then the service, else nothing.
    static SpeechRoute speechRoute(bool onDevice, bool cloudAllowed);

    VoiceCaptureModel(VoiceRecordings recordings, Services services, int limitSeconds, QObject* parent = nullptr);
    ~VoiceCaptureModel() override;

    Phase phase() const { return phase_; }
    const QString& text() const { return text_; }
    const std::optional<QString>& failure() const { return failure_; }
    // The take on disk that waits for its text, if any.
    const std::optional<QUuid>& take() const { return take_; }
    int limitSeconds() const { return limitSeconds_; }
    AudioRecorder* recorder() const { return recorder_.get(); }

    // False when no usable audio input is there.
    bool start();
    // Ends the take, writes it to disk, then asks for its text.
    QCoro::Task<> finish();
    // Asks again for the text of the take on disk.
    QCoro::Task<> retry();
    void setText(const QString& text);
    // Hands the text over and lets the take go from disk.
    QString use();
    // A copy of the take for handing over with its text; none without a
    // readable take. The take stays among those waiting for their text until
    // the copy is taken (`release`) or withdrawn.
    std::optional<Recording> handOver();
    // The copy was taken: hands the text over and lets the take go, leaving
    // the copy to its new owner.
    QString release();
    // The copy was refused: it goes, the take stays.
    static void withdraw(const Recording& recording);
    // Throws the take away.
    void discard();

Q_SIGNALS:
    void changed();
    // The input level of the running take, 0 to 1.
    void levelChanged(double level);

private:
    QCoro::Task<> transcribe(QByteArray wav);
    void failWith(const QString& text);

    VoiceRecordings recordings_;
    Services services_;
    int limitSeconds_;
    std::unique_ptr<AudioRecorder> recorder_;
    Phase phase_ = Phase::idle;
    QString text_;
    std::optional<QString> failure_;
    std::optional<QUuid> take_;
};
