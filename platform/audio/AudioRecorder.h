#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>

// Records the microphone as raw speech samples: signed 16-bit little-endian,
// one channel, 16000 samples per second, no header. A take stops by itself
// when it reaches its length limit.
class AudioRecorder : public QObject {
    Q_OBJECT
public:
    static constexpr int sampleRate = 16000;
    static constexpr int bytesPerSecond = sampleRate * 2;

    using QObject::QObject;

    // The loudness of speech samples: their root mean square, 0 for silence
    // and 1 at full scale.
    static double levelOf(const QByteArray& pcm);
    // What the level meter shows of them: speech sits far below full scale,
    // so the root mean square is raised twelvefold, up to 1.
    static double meterLevel(const QByteArray& pcm);

    // Starts a take of at most `limitSeconds`; false when no usable input is
    // there (no device, or it cannot give this format).
    virtual bool start(int limitSeconds) = 0;
    // Ends the take and hands over its samples (empty when none came).
    virtual QByteArray stop() = 0;
    virtual bool isRecording() const = 0;

Q_SIGNALS:
    // Samples of the running take as they come (those past its limit left
    // out), for recognition while it records.
    void samplesArrived(const QByteArray& pcm);
    // The meter level of the latest samples (meterLevel), 0 to 1.
    void levelChanged(double level);
    // The take reached its limit and stopped; its samples wait for stop().
    void limitReached();
};
