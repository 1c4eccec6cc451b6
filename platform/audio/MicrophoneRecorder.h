#pragma once

#include "platform/audio/AudioRecorder.h"

#include <QtCore/QPointer>

class QAudioSource;
class QIODevice;

// Records the default audio input through Qt Multimedia in the speech
// format; the platform converts from the device's own format.
class MicrophoneRecorder final : public AudioRecorder {
    Q_OBJECT
public:
    explicit MicrophoneRecorder(QObject* parent = nullptr);
    ~MicrophoneRecorder() override;

    bool start(int limitSeconds) override;
    QByteArray stop() override;
    bool isRecording() const override;

private:
    void read();
    void finish();

    QAudioSource* source_ = nullptr;
    QPointer<QIODevice> input_;
    qint64 limitBytes_ = 0;
    QByteArray samples_;
};
