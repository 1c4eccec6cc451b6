#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>

class QVideoSink;

// One connection to a media room: the signalling with the media server and
// the local and remote media. The caller builds one per join, connects it
// once and disconnects it once; a new join gets a new client.
//
// Everything runs on the thread that created the client; its signals come
// on that thread too. Failures throw RoomError.
class RoomClient : public QObject {
    Q_OBJECT
public:
    enum class State { disconnected, connecting, connected, reconnecting };

    // One participant as the room knows it at this moment.
    struct Participant {
        QString identity;
        QString name;
        bool speaking = false;
        // A microphone publication exists and is not muted.
        bool microphoneOn = false;
        // The first camera track, by the room's track id.
        std::optional<QString> cameraTrack;

        bool operator==(const Participant&) const = default;
    };

    // What a room is built with. The client uses what its media engine can
    // honour and ignores the rest.
    struct Options {
        // The camera to capture from (the system's id); none: the default one.
        std::optional<QString> cameraId;
        QSize captureSize{640, 360};
        int frameRate = 24;
        // Bits per second; 0 leaves the encoder's default.
        qint64 maxVideoBitrate = 0;
        bool simulcast = true;
        bool echoCancellation = true;
        bool autoGainControl = true;
        bool noiseSuppression = true;
        bool highPassFilter = false;
        bool typingNoiseDetection = false;
        bool dtx = true;
        bool redundantAudio = true;
        bool adaptiveStream = true;
        bool dynacast = true;
        bool stopTrackOnUnpublish = true;

        bool operator==(const Options&) const = default;
    };

    using Factory = std::function<std::unique_ptr<RoomClient>(const Options&)>;

    using QObject::QObject;
    ~RoomClient() override = default;

    // Joins the room at `url` with the access token. Returns once the
    // server accepted the join; the media connect afterwards and the state
    // follows through stateChanged.
    virtual QCoro::Task<> connectTo(QUrl url, QString token) = 0;
    // Tells the server, stops every local track, releases the devices and
    // closes the connection. Never throws; a second call does nothing.
    virtual QCoro::Task<> disconnectFrom() = 0;
    virtual State state() const = 0;

    virtual Participant localParticipant() const = 0;
    // In the order the room announced them.
    virtual QList<Participant> remoteParticipants() const = 0;

    // Publishes or stops the local microphone and camera; throw on failure,
    // leaving the publication as it was.
    virtual QCoro::Task<> setMicrophoneEnabled(bool on) = 0;
    virtual QCoro::Task<> setCameraEnabled(bool on) = 0;
    // Whether a local camera track is published now.
    virtual bool hasCameraTrack() const = 0;
    // Moves the published camera to another device, keeping its size and
    // frame rate.
    virtual QCoro::Task<> switchCamera(QString cameraId) = 0;

    // Shows a track's frames in `sink`; none stops showing it there.
    virtual void attachVideo(const QString& trackId, QVideoSink* sink) = 0;

Q_SIGNALS:
    void stateChanged(RoomClient::State state);
    // Participants, tracks, mutes or speakers changed; read the lists again.
    void participantsChanged();
};
