#pragma once

#include "platform/room/RoomClient.h"

#include <functional>
#include <memory>

// A room client over a room engine: every call goes to the engine, and the
// engine's events come out as the client's signals.
class RoomEngineClient : public RoomClient, private RoomEngine::Events {
public:
    // Builds the engine, telling it where its events go.
    using Make = std::function<std::unique_ptr<RoomEngine>(RoomEngine::Events&)>;

    explicit RoomEngineClient(const Make& make, QObject* parent = nullptr);
    // The engine goes first, while its events still have somewhere to go.
    ~RoomEngineClient() override;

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
    void engineStateChanged(State state) override;
    void engineParticipantsChanged() override;

    std::unique_ptr<RoomEngine> engine_;
};
