#pragma once

#include "platform/audio/AudioFormat.h"
#include "platform/media/VoiceNoteRecorder.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QImage>

#include <memory>

class QIODevice;

// The machine's media (players, cameras, microphones, the sound output),
// free of Qt's meta-objects so that the media module (a library loaded on
// first use) can implement it: the program talks to QObject proxies
// (MediaPlayer, ModuleVideoSegmentCapture, ...) over these engines, and
// pictures cross as images.
//
// Every engine runs on the thread that made it and tells its events on that
// thread. Events go to an object that outlives the engine it is given to.
class MediaEngine {
public:
    // One file or stream played.
    class Player {
    public:
        enum class Status { noMedia, loading, loaded, buffering, buffered, ended, invalid };

        // What a player is built with.
        struct Options {
            // Sound through the default output; without it nothing is heard.
            bool sound = true;
            // Pictures of a video, each told as an image.
            bool pictures = true;
        };

        class Events {
        public:
            // `startMicroseconds` is the picture's place in the media, -1 when
            // unknown. A null image clears the picture.
            virtual void playerFrame(const QImage& frame, qint64 startMicroseconds) = 0;
            virtual void playerStatusChanged(Status status) = 0;
            virtual void playerPlayingChanged(bool playing) = 0;
            virtual void playerDurationChanged(qint64 milliseconds) = 0;
            virtual void playerPositionChanged(qint64 milliseconds) = 0;
            virtual void playerFailed() = 0;

        protected:
            ~Events() = default;
        };

        virtual ~Player() = default;
        virtual void setSource(const QUrl& source) = 0;
        virtual void play() = 0;
        virtual void pause() = 0;
        virtual void stop() = 0;
        virtual void setRate(double rate) = 0;
        virtual double rate() const = 0;
        // 0 to 1.
        virtual void setVolume(double volume) = 0;
        virtual void seek(qint64 milliseconds) = 0;
        // 0 while unknown.
        virtual qint64 duration() const = 0;
        virtual qint64 position() const = 0;
        virtual bool playing() const = 0;
        virtual Status status() const = 0;
        // An error was reported or the source cannot be read.
        virtual bool failed() const = 0;
    };

    // The camera side of a round video note (see VideoSegmentCapture).
    class VideoCapture {
    public:
        class Events {
        public:
            virtual void captureSegmentStarted(const QString& file) = 0;
            virtual void captureSegmentFinished(const QString& file, bool complete, bool atLimit) = 0;
            virtual void capturePreviewFrame(const QImage& frame) = 0;

        protected:
            ~Events() = default;
        };

        virtual ~VideoCapture() = default;
        virtual bool startSession() = 0;
        virtual void stopSession() = 0;
        virtual void startSegment(const QString& file) = 0;
        virtual void stopSegment() = 0;
        virtual bool canSwitchCamera() const = 0;
        virtual void switchCamera() = 0;
        // Whether pictures are told as preview frames (they cost a conversion each).
        virtual void setPreviewShown(bool shown) = 0;
    };

    // The default microphone, running from its making to its end.
    class AudioInput {
    public:
        virtual ~AudioInput() = default;
        // Delivers the samples; owned by the input.
        virtual QIODevice* device() = 0;
        virtual AudioFormat format() const = 0;
    };

    virtual ~MediaEngine() = default;

    // Whether an audio input (a camera) exists; a desktop asks no permission.
    virtual bool hasAudioInput() const = 0;
    virtual bool hasCamera() const = 0;
    virtual bool hasFrontAndBackCameras() const = 0;

    virtual std::unique_ptr<Player> makePlayer(const Player::Options& options, Player::Events& events) = 0;
    virtual std::unique_ptr<VoiceNoteRecorder> makeVoiceRecorder() = 0;
    // On the front camera where there is one; none without a camera.
    virtual std::unique_ptr<VideoCapture> makeVideoCapture(VideoCapture::Events& events) = 0;
    // The default input in `wanted`, or in its own format when it cannot
    // give that one; none without an input or when it does not start.
    virtual std::unique_ptr<AudioInput> openAudioInput(const AudioFormat& wanted) = 0;
    // Plays raw samples (signed 16-bit, one channel) through the default
    // output, cutting off the sound played before. Silent without an output.
    virtual void playSound(const QByteArray& samples, int sampleRate, double volume) = 0;
};
