#pragma once

#include "DozudOru/calls/TalkCameraCapture.h"
#include "platform/room/RoomCamera.h"
#include "platform/room/RoomModule.h"

#include <QtCore/QTimer>

// The camera of the room module: the files land in the temporary folder,
// readable by the user alone, the camera's failures become the sheet's
// words, and a recording stops itself at the limit. Without the module
// nothing can be captured and start() says the camera is unavailable.
class ModuleCameraCapture final : public TalkCameraCapture, private RoomCamera::Events {
    Q_OBJECT
public:
    // `make` builds the camera (the module's unless given); none leaves
    // nothing to capture with.
    explicit ModuleCameraCapture(RoomModule::MakeCamera make = RoomModule::cameraMaker(), QObject* parent = nullptr);
    ~ModuleCameraCapture() override;

    bool usable() const override { return camera_ != nullptr; }
    void start() override;
    void takePhoto() override;
    void startRecording() override;
    void stopRecording() override;
    void stop() override;
    void setPreview(RoomVideoSink* sink) override;

private:
    void cameraStarted(bool running) override;
    void photoSaved(const QString& path) override;
    void movieSaved(const QString& path) override;
    void cameraFailed(RoomCamera::Failure failure) override;
    void deliver(const QString& path, Kind kind);

    std::unique_ptr<RoomCamera> camera_;
    QTimer limit_;
    bool delivering_ = true;
};
