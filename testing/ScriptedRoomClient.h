#pragma once

#include "platform/room/RoomClient.h"
#include "platform/room/RoomError.h"

#include <QtCore/QHash>
#include <QtGui/QImage>

#include <memory>

// Kept out of the header for moc, which cannot read it.
template <class T> class SharedOutcome;

// A room for tests: it joins at once (or when the test lets it), reports the
// participants and states the test scripts, fails where the test says, and
// records what it was asked to do.
class ScriptedRoomClient final : public RoomClient {
    Q_OBJECT
public:
    explicit ScriptedRoomClient(Options options = {}, QObject* parent = nullptr);
    ~ScriptedRoomClient() override;

    // A factory that builds scripted rooms and hands each to `made` first,
    // so that the test can script it before the caller connects it.
    static Factory factory(std::function<void(ScriptedRoomClient&)> made = {});

    QCoro::Task<> connectTo(QUrl url, QString token) override;
    QCoro::Task<> disconnectFrom() override;
    State state() const override { return state_; }
    Participant localParticipant() const override { return local_; }
    QList<Participant> remoteParticipants() const override { return remotes_; }
    QCoro::Task<> setMicrophoneEnabled(bool on) override;
    QCoro::Task<> setCameraEnabled(bool on) override;
    bool hasCameraTrack() const override { return local_.cameraTrack.has_value(); }
    QCoro::Task<> switchCamera(QString cameraId) override;
    void attachVideo(const QString& trackId, RoomVideoSink* sink) override;
    void detachVideo(const QString& trackId, RoomVideoSink* sink) override;

    // ---- Script -------------------------------------------------------------
    const Options& options() const { return options_; }
    // Failures of the next calls of each operation; none lets them succeed.
    std::optional<RoomError::Kind> failConnect;
    std::optional<RoomError::Kind> failMicrophone;
    std::optional<RoomError::Kind> failCamera;
    std::optional<RoomError::Kind> failSwitch;
    // While set, connectTo() waits until releaseConnect() (or the room is
    // disconnected).
    bool holdConnect = false;
    void releaseConnect();
    // While set, microphone and camera switches wait until releaseSwitches()
    // (or the room is disconnected).
    bool holdSwitches = false;
    void releaseSwitches();

    void setLocal(Participant participant);
    // Adds a participant, or replaces the one with its identity.
    void putRemote(Participant participant);
    void removeRemote(const QString& identity);
    void setSpeaking(const QString& identity, bool speaking);
    // Reports a connection state as the server would.
    void report(State state);
    // Hands a frame of a track to the sink showing it; false when none does.
    bool sendFrame(const QString& trackId, const QImage& frame);
    // A frame each of these tracks shows at once in a sink attached to it.
    QHash<QString, QImage> stillFrames;

    // ---- Record -------------------------------------------------------------
    QUrl url() const { return url_; }
    QString token() const { return token_; }
    int connects() const { return connects_; }
    int disconnects() const { return disconnects_; }
    QList<bool> microphoneRequests() const { return microphoneRequests_; }
    QList<bool> cameraRequests() const { return cameraRequests_; }
    QStringList cameraSwitches() const { return cameraSwitches_; }
    QHash<QString, RoomVideoSink*> attachedVideo() const { return attached_; }
    bool released() const { return released_; }

private:
    Participant* find(const QString& identity);
    void setState(State state);
    // Waits at `gate` while `held`; throws when the room is let go meanwhile.
    QCoro::Task<> pass(bool held, const SharedOutcome<bool>& gate);
    static void open(std::unique_ptr<SharedOutcome<bool>>& gate);

    Options options_;
    State state_ = State::disconnected;
    Participant local_;
    QList<Participant> remotes_;
    QUrl url_;
    QString token_;
    int connects_ = 0;
    int disconnects_ = 0;
    QList<bool> microphoneRequests_;
    QList<bool> cameraRequests_;
    QStringList cameraSwitches_;
    QHash<QString, RoomVideoSink*> attached_;
    bool released_ = false;
    std::unique_ptr<SharedOutcome<bool>> connectGate_;
    std::unique_ptr<SharedOutcome<bool>> switchGate_;
};
