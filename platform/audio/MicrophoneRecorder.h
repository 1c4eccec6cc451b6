#pragma once

#include "platform/audio/AudioRecorder.h"

#include <QtCore/QPointer>

#include <memory>

class SpeechAudioConverter;
class QAudioFormat;
class QAudioSource;
class QIODevice;

// Records the default audio input through Qt Multimedia in the speech
// format. A device that cannot give that format is recorded in its own and
// converted by SpeechAudioConverter.
class MicrophoneRecorder final : public AudioRecorder {
    Q_OBJECT
public:
    explicit MicrophoneRecorder(QObject* parent = nullptr);
    ~MicrophoneRecorder() override;

    bool start(int limitSeconds) override;
    // Records what `input` delivers in `format` (start() passes the
    // device's stream; tests their own). False when the format cannot be
    // converted.
    bool startFrom(QIODevice* input, const QAudioFormat& format, int limitSeconds);
    QByteArray stop() override;
    bool isRecording() const override;

private:
    void read();
    void take(const QByteArray& speech);
    void finish();

    QAudioSource* source_ = nullptr;
    QPointer<QIODevice> input_;
    bool recording_ = false;
    qint64 limitBytes_ = 0;
    int frameBytes_ = 2;
    // The start of a frame whose rest comes with the next chunk.
    QByteArray partial_;
    std::unique_ptr<SpeechAudioConverter> resampler_;
    QByteArray samples_;
};
