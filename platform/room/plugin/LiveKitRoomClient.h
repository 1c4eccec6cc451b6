#pragma once

#include "platform/room/RoomEngine.h"

#include <QtCore/QList>
#include <QtCore/QObject>

#include <chrono>
#include <functional>
#include <memory>

typedef struct _GstElement GstElement;
class RoomAudioDevices;

// A room on a LiveKit media server: its signalling over a WebSocket and its
// media through two WebRTC peers (one publishes, one receives).
class LiveKitRoomClient final : public QObject, public RoomEngine {
public:
    // Where media come from and go to. Each maker returns a new floating
    // element, or none when there is nothing to use.
    struct Media {
        std::function<GstElement*()> microphone;
        // Given a camera's id, or none for the default camera.
        std::function<GstElement*(const std::optional<QString>&)> camera;
        std::function<GstElement*()> speaker;
        // Gathers media candidates on the loopback address only.
        bool loopbackOnly = false;
        std::chrono::milliseconds answerTimeout{15000};
        // When the server asks the client to come back (a leave that allows
        // it) or the signal connection breaks, the room joins again: one
        // attempt after each of these pauses, then it gives up and ends.
        QList<std::chrono::milliseconds> rejoinPauses{std::chrono::milliseconds(0), std::chrono::seconds(1),
                                                      std::chrono::seconds(3)};

        // The desktop's devices, as chosen in `devices`.
        static Media desktop(RoomAudioDevices& devices);
    };

    // Tells `events` of its changes.
    LiveKitRoomClient(Options options, Media media, Events& events, QObject* parent = nullptr);
    ~LiveKitRoomClient() override;

    QCoro::Task<> connectTo(QUrl url, QString token) override;
    QCoro::Task<> disconnectFrom() override;
    State state() const override;
    Participant localParticipant() const override;
    QList<Participant> remoteParticipants() const override;
    QCoro::Task<> setMicrophoneEnabled(bool on) override;
    QCoro::Task<> setCameraEnabled(bool on) override;
    bool hasCameraTrack() const override;
    QCoro::Task<> switchCamera(QString cameraId) override;
    void attachVideo(const QString& trackId, RoomVideoSink* sink) override;
    void detachVideo(const QString& trackId, RoomVideoSink* sink) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
