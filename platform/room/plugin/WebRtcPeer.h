#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <chrono>
#include <functional>
#include <memory>

typedef struct _GstElement GstElement;

// One WebRTC peer connection through GStreamer's webrtcbin, in a pipeline of
// its own: Opus audio and VP8 video out, whatever the other side sends in.
// Calls and signals belong to the thread that created it; GStreamer's
// threads only post to it.
class WebRtcPeer : public QObject {
    Q_OBJECT
public:
    struct Config {
        // "stun://host:port" and "turn(s)://user:password@host:port".
        QStringList stunServers;
        QStringList turnServers;
        // Gathers candidates on the loopback address only (two peers on one
        // machine).
        bool loopbackOnly = false;
        // Makes the element that plays received audio; none: a silent sink.
        std::function<GstElement*()> makeAudioSink;
        // What is done to the sent audio before it is encoded (GStreamer's
        // webrtcdsp; none of it: the audio goes as captured).
        struct AudioProcessing {
            bool echoCancellation = false;
            bool gainControl = false;
            bool noiseSuppression = false;
            bool highPassFilter = false;

            bool any() const { return echoCancellation || gainControl || noiseSuppression || highPassFilter; }
            bool operator==(const AudioProcessing&) const = default;
        };
        AudioProcessing audioProcessing;
        // Echo cancellation compares the microphone with what the speaker
        // plays: the peer that plays the far end's audio names its echo
        // probe here, and the peer that sends the microphone refers to it
        // in echoProbe (the same name, unique in the program). Without a
        // live probe of that name no echo is cancelled.
        QString playbackProbe;
        QString echoProbe;
        // How long an answer of webrtcbin is awaited before it counts as
        // failed.
        std::chrono::milliseconds answerTimeout{10000};
    };

    // One media section of a session description.
    struct MediaSection {
        QString kind;
        QString mid;

        bool operator==(const MediaSection&) const = default;
    };

    explicit WebRtcPeer(Config config, QObject* parent = nullptr);
    ~WebRtcPeer() override;

    // False when GStreamer or webrtcbin could not be set up.
    bool isValid() const;

    // Sends audio from `source` (a floating element, taken over) as Opus,
    // in discontinuous transmission (silence hardly sent) when asked.
    // False when the chain cannot be built; the peer then sends none.
    bool addAudioSource(GstElement* source, bool discontinuous = false);
    // Sends silence instead of the source while muted.
    void setAudioMuted(bool muted);
    bool hasAudioSource() const;
    // Sends video from `source` as VP8; a second call swaps the source, so
    // the old device is released and the encoder keeps its settings.
    bool setVideoSource(GstElement* source, QSize size, int frameRate, qint64 bitRate);
    // Drops the video source (the device is released); the track stays.
    void removeVideoSource();
    bool hasVideoSource() const;

    // Negotiation; each throws RoomError on failure.
    QCoro::Task<QString> createOffer();
    QCoro::Task<QString> createAnswer();
    QCoro::Task<> setRemoteDescription(QString type, QString sdp);
    // Candidates that come before the remote description wait for it.
    void addIceCandidate(int mLineIndex, const QString& candidate);

    // The media sections of a session description, in order (read with
    // GStreamer's SDP parser); none when it cannot be read.
    static QList<MediaSection> sectionsOf(const QString& sdp);
    // The mids of a session description, in the order of its media sections.
    static QStringList midsOf(const QString& sdp);

    // Ends the media: every element stops and every device is released.
    // Answers still awaited from webrtcbin are given up: their calls throw.
    void stop();

    // The peer's pipeline, to be inspected (not changed); none once
    // stopped.
    GstElement* pipeline() const;

Q_SIGNALS:
    void iceCandidate(int mLineIndex, const QString& candidate);
    // The loudest channel of the received audio, in dB (0 is full scale).
    void remoteAudioLevel(double decibels);
    // A received track appeared (kind "audio" or "video"). Its key is the
    // media stream id a LiveKit server gave it, else its mid.
    void remoteTrack(const QString& key, const QString& kind);
    void remoteVideoFrame(const QString& key, const QImage& frame);
    // ICE or DTLS failed, or an element broke.
    void failed();
    void connected();

private:
    // Creates the local offer or answer and sets it; its text.
    QCoro::Task<QString> describe(bool offer);

    struct Impl;
    std::unique_ptr<Impl> d;
};
