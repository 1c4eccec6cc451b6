#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <stdexcept>

// Speech recognition on this computer. Where no on-device recogniser exists
// it says so, and dictation goes to the service's transcription instead.
class SpeechRecognizer {
public:
    enum class Authorization { undetermined, granted, denied };

    // Thrown by recognize() when recognition cannot run here.
    struct Unavailable : std::runtime_error {
        Unavailable() : std::runtime_error("on-device speech recognition is unavailable") {}
    };
    // Thrown by recognize() when the chosen model's file is gone.
    struct ModelMissing : std::runtime_error {
        ModelMissing() : std::runtime_error("the speech model's file is missing") {}
    };
    // Thrown by recognize() once cancel() stopped it.
    struct Cancelled : std::runtime_error {
        Cancelled() : std::runtime_error("speech recognition was cancelled") {}
    };

    virtual ~SpeechRecognizer() = default;

    virtual Authorization authorization() const = 0;
    // Asks once; never answers undetermined.
    virtual QCoro::Task<Authorization> requestAuthorization() = 0;
    // Locale identifiers that can be recognised on the device, sorted.
    virtual QStringList onDeviceLocales() const = 0;
    virtual bool isAvailable(const QString& locale) const = 0;
    // A model was chosen but its file is gone: recognition needs it again.
    virtual bool modelMissing() const { return false; }
    // Recognition runs here once a model is downloaded (none is, or the
    // chosen one's file is gone).
    virtual bool needsModel() const { return false; }
    // The text of a WAV take, recognised on the device.
    virtual QCoro::Task<QString> recognize(QByteArray wav, QString locale) = 0;
    // A draft of the text of a take that goes on recording, shown until the
    // next one replaces it within a second or so: as quick as the recogniser
    // can make it, the care of recognize() left for the final text.
    virtual QCoro::Task<QString> recognizeDraft(QByteArray wav, QString locale)
    {
        return recognize(std::move(wav), std::move(locale));
    }
    // Stops the recognitions that run or wait now; each throws Cancelled.
    virtual void cancel() {}
};
