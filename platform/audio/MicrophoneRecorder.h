#pragma once

#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/media/MediaEngine.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>

class SpeechAudioConverter;
class QIODevice;

// Records the default audio input through the media module in the speech
// format. A device that cannot give that format is recorded in its own and
// converted by SpeechAudioConverter. Without the module no take starts.
class MicrophoneRecorder final : public AudioRecorder {
    Q_OBJECT
public:
    // Through the module's engine.
    explicit MicrophoneRecorder(QObject* parent = nullptr);
    // Through `engine`; none stands for a machine without the module.
    MicrophoneRecorder(MediaEngine* engine, QObject* parent);
    ~MicrophoneRecorder() override;

    // Which formats of an input are fit to record; none, any whose frames
    // have a size. An input in another format gives no take.
    using InputCheck = std::function<bool(const AudioFormat& format)>;
    void setInputCheck(InputCheck check) { inputCheck_ = std::move(check); }

    bool start(int limitSeconds) override;
    // Records what `input` delivers in `format` (start() passes the
    // device's stream; tests their own). False when the format cannot be
    // converted.
    bool startFrom(QIODevice* input, const AudioFormat& format, int limitSeconds);
    QByteArray stop() override;
    bool isRecording() const override;

private:
    void read();
    void take(const QByteArray& speech);
    void finish();

    MediaEngine* engine_;
    InputCheck inputCheck_;
    std::unique_ptr<MediaEngine::AudioInput> source_;
    QPointer<QIODevice> input_;
    bool recording_ = false;
    qint64 limitBytes_ = 0;
    int frameBytes_ = 2;
    // The start of a frame whose rest comes with the next chunk.
    QByteArray partial_;
    std::unique_ptr<SpeechAudioConverter> resampler_;
    QByteArray samples_;
};
