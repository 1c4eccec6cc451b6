#pragma once

#include "DozudOru/calls/CallMediaAccess.h"
#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/TalkCall.h"
#include "api/schema/Schemas/TalkJoin.h"
#include "api/schema/Schemas/TalkRecordingState.h"
#include "api/schema/Schemas/TalkThread.h"
#include "platform/room/RoomAudioDevices.h"
#include "platform/room/RoomClient.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <memory>
#include <optional>

class Clock;
class QSettings;

// The application's one call controller: the call the user is in or is
// being rung for, its room, its media and its recording state. Screens read
// its state and call its operations; it follows a held call by polling the
// service every 3 seconds.
class TalkCalls : public QObject {
    Q_OBJECT
public:
    struct Current {
        QString callId;
        QString threadId;
        QUuid uuid;
        QString title;
        bool video = false;
        bool outgoing = false;

        bool operator==(const Current&) const = default;
    };

    class Status {
    public:
        enum class Kind { ended, ringing, connecting, connected, reconnecting };

        static Status ended(QString reason) { return Status(Kind::ended, std::move(reason)); }
        static Status ringing() { return Status(Kind::ringing); }
        static Status connecting() { return Status(Kind::connecting); }
        static Status connected() { return Status(Kind::connected); }
        static Status reconnecting() { return Status(Kind::reconnecting); }

        Kind kind() const { return kind_; }
        const QString& reason() const { return reason_; }
        bool operator==(const Status&) const = default;

    private:
        explicit Status(Kind kind, QString reason = {}) : kind_(kind), reason_(std::move(reason)) {}
        Kind kind_;
        QString reason_;
    };

    struct Tile {
        QString id;
        QString name;
        // The room's id of the participant's first camera track.
        std::optional<QString> video;
        bool speaking = false;
        bool muted = true;

        bool operator==(const Tile&) const = default;
    };

    struct AudioInput {
        QString uid;
        QString portName;

        bool operator==(const AudioInput&) const = default;
    };

    // What the controller works with; each absent piece is the system's.
    struct Environment {
        Clock* clock = nullptr;
        QSettings* defaults = nullptr;
        // Builds the room of a join; without one every join fails.
        RoomClient::Factory rooms;
        RoomAudioDevices* audio = nullptr;
        CallMediaAccess* media = nullptr;
    };

    static constexpr std::chrono::seconds pollInterval{3};

    explicit TalkCalls(QObject* parent = nullptr);
    explicit TalkCalls(Environment environment, QObject* parent = nullptr);
    ~TalkCalls() override;

    static TalkCalls& shared();
    // Another room builder (the shared controller builds LiveKit rooms).
    void setRoomFactory(RoomClient::Factory rooms) { environment_.rooms = std::move(rooms); }

    // Set from outside (sign-in, device registration).
    std::optional<ZazorClient> client;
    std::optional<QString> voipToken;
    std::optional<QString> deviceId;
    std::optional<QString> userId;

    const std::optional<Current>& current() const { return current_; }
    const Status& status() const { return status_; }
    const QList<Tile>& tiles() const { return tiles_; }
    bool micOn() const { return micOn_; }
    bool cameraOn() const { return cameraOn_; }
    bool cameraAllowed() const { return cameraAllowed_; }
    bool rearCamera() const { return rearCamera_; }
    // The loudspeaker was chosen for call sound (stored, read at start).
    bool speaker() const { return speaker_; }
    const std::optional<QDateTime>& endsAt() const { return endsAt_; }
    const std::optional<Components::Schemas::TalkRecordingState>& recordingState() const { return recordingState_; }
    bool recordingConsentRequired() const { return recordingConsentRequired_; }
    bool callActive() const { return callActive_; }
    bool minimized() const { return minimized_; }
    void setMinimized(bool minimized);
    const std::optional<QString>& notice() const { return notice_; }
    bool hasRoom() const { return room_ != nullptr; }
    RoomClient* room() const { return room_.get(); }
    bool isConnecting() const { return connectionId_.has_value(); }

    // ---- The call's life --------------------------------------------------
    QCoro::Task<> startCall(Components::Schemas::TalkThread thread, bool video,
                            std::optional<Components::Schemas::TalkCall> existing = std::nullopt);
    void answer();
    QCoro::Task<> answer(QString callId);
    void hangUp();
    QCoro::Task<> endCall(bool decline);
    QCoro::Task<> connect(bool restoreMedia);
    void resetForAccount();
    // Lets the call go as the program quits, asking the service nothing.
    void shutDown();

    // ---- Calls from elsewhere ----------------------------------------------
    void receiveIncoming(const Components::Schemas::TalkCall& call);
    void handleCallUpdate(const Components::Schemas::TalkCall& call);
    void endCallFromPush(const QString& callId);
    void noteNames(const Components::Schemas::TalkThread& thread);

    // ---- Media and devices -------------------------------------------------
    void toggleMic();
    void toggleCamera();
    void selectCamera(const QString& uid);
    QList<CallCamera> cameras() const;
    QList<AudioInput> audioInputs() const;
    QList<AudioInput> audioOutputs() const;
    void selectAudioInput(const std::optional<QString>& uid);
    void selectAudioOutput(const std::optional<QString>& uid);
    void restoreAudioDevices();
    QString currentInputName() const;
    QString currentOutputName() const;

    // ---- Recording -----------------------------------------------------------
    QCoro::Task<> updateRecording(QString action);
    bool recordingConsentNeeded(const std::optional<Components::Schemas::TalkRecording>& recording) const;

    void rebuildTiles();

Q_SIGNALS:
    void changed();

private:
    // Stores a value and tells the views, unless it is the value held.
    template <class T> void assign(T& field, T value)
    {
        if (field == value)
            return;
        field = std::move(value);
        Q_EMIT changed();
    }
    void setNotice(std::optional<QString> notice) { assign(notice_, std::move(notice)); }
    void setStatus(Status status) { assign(status_, std::move(status)); }
    bool isCurrent(const QString& callId) const { return current_ && current_->callId == callId; }

    std::unique_ptr<RoomClient> detachRoom();
    void resetCall();
    void release(std::unique_ptr<RoomClient> room);
    void storeRecording(Components::Schemas::TalkRecordingState state);
    QCoro::Task<> join(QString callId, bool restoreMedia);
    QCoro::Task<> attachRoom(QString callId, Components::Schemas::TalkJoin joined, bool restoreMedia);
    QCoro::Task<> restoreMedia(bool restore, bool videoAllowed);
    void listen(RoomClient& room, int token);
    void followRoomState(RoomClient::State state);
    QCoro::Task<> monitorCall(QString callId, int token);
    // The monitor of `token` still follows `callId`.
    static bool monitoring(const QPointer<TalkCalls>& self, int token, const QString& callId);
    QCoro::Task<> migrateMedia();
    QCoro::Task<> refreshIncomingTitle(QString callId, QString threadId);
    // The local tracks a participant switches on and off.
    enum class Track { microphone, camera };
    QCoro::Task<> switchTrack(Track track, QString callId, RoomClient* room);
    QCoro::Task<> moveCamera(QString uid);
    RoomClient::Options roomOptions(const Components::Schemas::TalkJoin& joined) const;
    Clock& clock() const;
    QSettings& defaults() const;

    Environment environment_;
    std::optional<Current> current_;
    Status status_ = Status::connecting();
    QList<Tile> tiles_;
    bool micOn_ = false;
    bool cameraOn_ = false;
    // A switch of the track is running: another click waits for nothing.
    bool micSwitching_ = false;
    bool cameraSwitching_ = false;
    bool cameraAllowed_ = false;
    bool rearCamera_ = false;
    bool speaker_ = false;
    std::optional<QDateTime> endsAt_;
    std::optional<Components::Schemas::TalkRecordingState> recordingState_;
    bool recordingConsentRequired_ = false;
    bool callActive_ = false;
    bool minimized_ = false;
    std::optional<QString> notice_;

    QHash<QString, QString> names_;
    std::unique_ptr<RoomClient> room_;
    qint64 mediaEpoch_ = 0;
    int generation_ = 0;
    bool migrating_ = false;
    std::optional<QUuid> connectionId_;
    int accountEpoch_ = 0;
    // The running monitor's token; 0 when none runs.
    int monitor_ = 0;
    int monitorSerial_ = 0;
};
