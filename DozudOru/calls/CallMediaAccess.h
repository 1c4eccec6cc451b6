#pragma once

#include "platform/room/RoomCaptureDevices.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One camera the system offers.
using CallCamera = RoomCaptureDevices::Camera;

// The system's cameras and the access a call needs to microphone and camera.
class CallMediaAccess {
public:
    enum class Permission { granted, denied, undetermined };

    virtual ~CallMediaAccess() = default;
    virtual QList<CallCamera> cameras() const = 0;
    virtual std::optional<CallCamera> defaultCamera() const = 0;
    virtual Permission microphonePermission() const = 0;
    virtual QCoro::Task<bool> requestMicrophone() = 0;
    virtual bool cameraAuthorised() const = 0;
    virtual QCoro::Task<bool> requestCamera() = 0;

    // The desktop's devices, through the room module.
    static CallMediaAccess& system();
};
