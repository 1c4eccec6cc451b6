#include "platform/room/RoomModule.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace room_module_camera_test {

// What a camera told.
struct Heard final : RoomCamera::Events {
    std::optional<bool> started;
    QList<RoomCamera::Failure> failures;
    QStringList saved;

    void cameraStarted(bool running) override { started = running; }
    void photoSaved(const QString& path) override { saved.append(path); }
    void movieSaved(const QString& path) override { saved.append(path); }
    void cameraFailed(RoomCamera::Failure failure) override { failures.append(failure); }
};

// The module's camera and capture devices on whatever this machine has:
// the default camera is one of those listed, and without a camera a start
// says at once that it failed and why, and nothing gets photographed.
TEST(RoomModuleCamera, ListsItsDefaultAndWithoutACameraSaysSo)
{
    const RoomCaptureDevices* devices = RoomModule::captureDevices();
    ASSERT_NE(devices, nullptr);
    const QList<RoomCaptureDevices::Camera> cameras = devices->cameras();
    const std::optional<RoomCaptureDevices::Camera> fallback = devices->defaultCamera();
    EXPECT_EQ(fallback.has_value(), !cameras.isEmpty());
    if (fallback) {
        EXPECT_TRUE(cameras.contains(*fallback));
    }

    const RoomModule::MakeCamera make = RoomModule::cameraMaker();
    ASSERT_NE(make, nullptr);
    Heard heard;
    std::unique_ptr<RoomCamera> camera(make(&heard));
    ASSERT_NE(camera, nullptr);
    if (!fallback) {
        // Only where there is no camera: the test never opens a real one.
        camera->start();
        EXPECT_EQ(heard.started, false);
        EXPECT_EQ(heard.failures, QList<RoomCamera::Failure>{RoomCamera::Failure::camera});
        QTemporaryDir dir;
        const QString photo = QDir(dir.path()).filePath(QStringLiteral("photo.jpg"));
        camera->takePhoto(photo);
        EXPECT_FALSE(QFile::exists(photo));
    }
    camera->stop();
    camera.reset();
    EXPECT_TRUE(heard.saved.isEmpty());
}

}  // namespace room_module_camera_test
