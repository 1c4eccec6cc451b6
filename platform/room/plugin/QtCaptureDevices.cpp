/*
 * Answers questions about the attached cameras and microphones by asking QMediaDevices anew on
 * each call; nothing is cached, so a device plugged in later shows up in the next answer.
 */
#include "platform/room/plugin/QtCaptureDevices.h"

#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QCameraDevice>
#include <QtMultimedia/QMediaDevices>

QList<RoomCaptureDevices::Camera> QtCaptureDevices::cameras() const
{
    QList<Camera> found;
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        found.append({QString::fromUtf8(device.id()), device.description()});
    return found;
}

std::optional<RoomCaptureDevices::Camera> QtCaptureDevices::defaultCamera() const
{
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    // With no camera attached Qt gives a null device, not an error.
    if (device.isNull())
        return std::nullopt;
    return Camera{QString::fromUtf8(device.id()), device.description()};
}

bool QtCaptureDevices::hasMicrophone() const
{
    return !QMediaDevices::audioInputs().isEmpty();
}
