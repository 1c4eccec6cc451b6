#pragma once

#include "DozudOru/calls/TalkCameraCapture.h"
#include "platform/room/RoomCamera.h"
#include "platform/room/RoomModule.h"

#include <QtCore/QTimer>

#include <functional>

// The camera of the room module: the files land in the temporary folder,
// readable by the user alone, the camera's failures become the sheet's
// words, and a recording stops itself at the limit. Without the module
// nothing can be captured and start() says the camera is unavailable.
class ModuleCameraCapture final : public TalkCameraCapture, private RoomCamera::Events {
    Q_OBJECT
public:
    // `make` builds the camera; none leaves nothing to capture with.
    explicit ModuleCameraCapture(RoomModule::MakeCamera make, QObject* parent = nullptr);
    ~ModuleCameraCapture() override;

    // Finds what builds the camera (loading the module) on a worker thread,
    // so that the UI does not wait for the module's libraries. preparing()
    // holds while the worker runs; its answer then builds the camera.
    using Load = std::function<RoomModule::MakeCamera()>;
    static std::unique_ptr<ModuleCameraCapture> loading(Load load, QObject* parent = nullptr);

    bool preparing() const override { return preparing_; }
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
    void prepare(RoomModule::MakeCamera make);

    std::unique_ptr<RoomCamera> camera_;
    QTimer limit_;
    RoomVideoSink* preview_ = nullptr;
    bool delivering_ = true;
    bool preparing_ = false;
};
