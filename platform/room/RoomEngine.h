#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

class RoomVideoSink;

// The calls of one connection to a media room, free of Qt's meta-objects so
// that the room module (a library loaded when the first call starts) can
// implement them: the program talks to a RoomClient, which forwards to a
// room engine (RoomEngineClient) or implements these calls itself.
//
// The caller builds one per join, connects it once and disconnects it once;
// a new join gets a new one. Everything runs on the thread that created it,
// its events come on that thread too. Failures throw RoomError.
class RoomEngine {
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

    // What a room is built with. The engine uses what it can honour and
    // ignores the rest.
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

    // Where an engine tells its changes; it outlives the engine it is given to.
    class Events {
    public:
        virtual void engineStateChanged(State state) = 0;
        // Participants, tracks, mutes or speakers changed; read the lists again.
        virtual void engineParticipantsChanged() = 0;

    protected:
        ~Events() = default;
    };

    virtual ~RoomEngine() = default;

    // Joins the room at `url` with the access token. Returns once the
    // server accepted the join; the media connect afterwards and the state
    // follows through the events.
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

    // Shows a track's frames in `sink`, in place of the sink that showed
    // them before.
    virtual void attachVideo(const QString& trackId, RoomVideoSink* sink) = 0;
    // Stops showing a track's frames in `sink`; a track that another sink
    // took over since stays there.
    virtual void detachVideo(const QString& trackId, RoomVideoSink* sink) = 0;
};
