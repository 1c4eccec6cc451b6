#pragma once

#include "DozudOru/calls/CallMediaAccess.h"

// The room module's view of the devices. The desktop asks no permission of
// its own: access is there exactly when a device is. Without the module
// there are no devices, so no access either.
class SystemCallMediaAccess final : public CallMediaAccess {
public:
    QList<CallCamera> cameras() const override;
    std::optional<CallCamera> defaultCamera() const override;
    Permission microphonePermission() const override;
    QCoro::Task<bool> requestMicrophone() override;
    bool cameraAuthorised() const override;
    QCoro::Task<bool> requestCamera() override;
};
