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

    virtual ~SpeechRecognizer() = default;

    virtual Authorization authorization() const = 0;
    // Asks once; never answers undetermined.
    virtual QCoro::Task<Authorization> requestAuthorization() = 0;
    // Locale identifiers that can be recognised on the device, sorted.
    virtual QStringList onDeviceLocales() const = 0;
    virtual bool isAvailable(const QString& locale) const = 0;
    // The text of a WAV take, recognised on the device.
    virtual QCoro::Task<QString> recognize(QByteArray wav, QString locale) = 0;
};
