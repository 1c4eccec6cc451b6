/*
 * Answers a call's device questions by asking the room module anew each time, with nothing cached
 * here. Permission is derived from presence, so microphonePermission() gives granted or denied and
 * never undetermined. The two request methods show no prompt: they await nothing and return the
 * same answer as their synchronous counterparts.
 */
#include "DozudOru/calls/SystemCallMediaAccess.h"

#include "platform/room/RoomModule.h"

CallMediaAccess& CallMediaAccess::system()
{
    // Built at the first call and shared by all callers until the program ends.
    static SystemCallMediaAccess access;
    return access;
}

QList<CallCamera> SystemCallMediaAccess::cameras() const
{
    const RoomCaptureDevices* devices = RoomModule::captureDevices();
    return devices ? devices->cameras() : QList<CallCamera>();
}

std::optional<CallCamera> SystemCallMediaAccess::defaultCamera() const
{
    const RoomCaptureDevices* devices = RoomModule::captureDevices();
    return devices ? devices->defaultCamera() : std::nullopt;
}

CallMediaAccess::Permission SystemCallMediaAccess::microphonePermission() const
{
    const RoomCaptureDevices* devices = RoomModule::captureDevices();
    return devices && devices->hasMicrophone() ? Permission::granted : Permission::denied;
}

QCoro::Task<bool> SystemCallMediaAccess::requestMicrophone()
{
    co_return microphonePermission() == Permission::granted;
}

bool SystemCallMediaAccess::cameraAuthorised() const
{
    return !cameras().isEmpty();
}

QCoro::Task<bool> SystemCallMediaAccess::requestCamera()
{
    co_return cameraAuthorised();
}
