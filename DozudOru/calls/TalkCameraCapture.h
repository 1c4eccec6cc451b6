#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class RoomVideoSink;

// One photo or one movie from the computer's camera, written to a new file
// in the temporary folder ("talk-camera-<uuid>.jpg" or ".mov"). Results and
// failures come as signals on the main thread; a file finished after
// stop() is deleted instead of delivered.
class TalkCameraCapture : public QObject {
    Q_OBJECT
public:
    enum class Kind { photo, movie };

    using QObject::QObject;
    ~TalkCameraCapture() override = default;

    // Whether the camera part (the room module) is still being loaded;
    // `prepared` follows once it is. A capture without it fails every start.
    virtual bool preparing() const { return false; }
    // Configures and starts the camera; `started` tells whether it runs.
    virtual void start() = 0;
    virtual void takePhoto() = 0;
    // Adds the microphone where needed and records at most 120 seconds.
    virtual void startRecording() = 0;
    virtual void stopRecording() = 0;
    // Ends a recording and the camera; later results are thrown away.
    virtual void stop() = 0;
    // Where the camera's picture shows; none shows it nowhere.
    virtual void setPreview(RoomVideoSink* sink) = 0;

    // A file name of its own for each capture.
    static QString newFilePath(Kind kind);
    // The desktop's camera, through the room module, which it loads on a
    // worker thread.
    static std::unique_ptr<TalkCameraCapture> system(QObject* parent = nullptr);

Q_SIGNALS:
    void prepared();
    void started(bool running);
    void result(const QString& path, TalkCameraCapture::Kind kind);
    void failed(const QString& text);
};
