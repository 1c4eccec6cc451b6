#include "DozudOru/calls/SystemCallMediaAccess.h"

#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QCameraDevice>
#include <QtMultimedia/QMediaDevices>

CallMediaAccess& CallMediaAccess::system()
{
    static SystemCallMediaAccess access;
    return access;
}

QList<CallCamera> SystemCallMediaAccess::cameras() const
{
    QList<CallCamera> found;
    for (const QCameraDevice& device : QMediaDevices::videoInputs())
        found.append({QString::fromUtf8(device.id()), device.description()});
    return found;
}

std::optional<CallCamera> SystemCallMediaAccess::defaultCamera() const
{
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull())
        return std::nullopt;
    return CallCamera{QString::fromUtf8(device.id()), device.description()};
}

CallMediaAccess::Permission SystemCallMediaAccess::microphonePermission() const
{
    return QMediaDevices::audioInputs().isEmpty() ? Permission::denied : Permission::granted;
}

QCoro::Task<bool> SystemCallMediaAccess::requestMicrophone()
{
    co_return microphonePermission() == Permission::granted;
}

bool SystemCallMediaAccess::cameraAuthorised() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

QCoro::Task<bool> SystemCallMediaAccess::requestCamera()
{
    co_return cameraAuthorised();
}
