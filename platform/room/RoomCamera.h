#pragma once

#include <QtCore/QString>

class RoomVideoSink;

// The computer's camera for one photo or one movie, free of Qt's
// meta-objects so that the room module can implement it: the program
// builds one per camera sheet through RoomModule and hears back through its
// Events. Everything runs on the thread that built it, events included,
// and an event may come from inside the call that caused it.
class RoomCamera {
public:
    enum class Failure {
        // No camera, or it would not start, photograph or record.
        camera,
        // No microphone to record a movie's sound from.
        microphone,
    };

    // Where a camera tells what it did; it outlives the camera it is given to.
    class Events {
    public:
        // The camera runs, or could not be started.
        virtual void cameraStarted(bool running) = 0;
        // A file asked for was written, at the path it was asked at or
        // (for a movie) where the recorder chose to put it.
        virtual void photoSaved(const QString& path) = 0;
        virtual void movieSaved(const QString& path) = 0;
        // Something asked for failed; a movie cut short by it is deleted.
        virtual void cameraFailed(Failure failure) = 0;

    protected:
        ~Events() = default;
    };

    virtual ~RoomCamera() = default;

    // Starts the system's default camera.
    virtual void start() = 0;
    // JPEG at `path`; nothing while the camera does not run or is busy.
    virtual void takePhoto(const QString& path) = 0;
    // A QuickTime movie at `path`, with the default microphone's sound,
    // until stopRecording().
    virtual void startRecording(const QString& path) = 0;
    virtual void stopRecording() = 0;
    // Ends a recording and the camera.
    virtual void stop() = 0;
    // Where the camera's picture shows; none shows it nowhere.
    virtual void setPreview(RoomVideoSink* sink) = 0;
};
