/*
 * Answers camera and permission queries from public fields that can be changed at any time, so the
 * next query sees the new value.
 */
#pragma once

#include "DozudOru/calls/CallMediaAccess.h"

// Cameras and access as a test or the screen gallery decides them.
class ScriptedCallMediaAccess final : public CallMediaAccess {
public:
    QList<CallCamera> cameras() const override { return cameraList; }
    std::optional<CallCamera> defaultCamera() const override
    {
        // The first entry counts as the default, so reordering the list changes it and emptying it
        // leaves none.
        return cameraList.isEmpty() ? std::nullopt : std::optional<CallCamera>(cameraList.first());
    }
    Permission microphonePermission() const override { return microphoneGranted ? Permission::granted : Permission::denied; }
    QCoro::Task<bool> requestMicrophone() override
    {
        // Counted even when access is denied; camera requests are not counted.
        ++microphoneRequests;
        co_return microphoneGranted;
    }
    bool cameraAuthorised() const override { return cameraGranted; }
    QCoro::Task<bool> requestCamera() override { co_return cameraGranted; }

    QList<CallCamera> cameraList{{QStringLiteral("cam-front"), QStringLiteral("Front")},
                                 {QStringLiteral("cam-usb"), QStringLiteral("USB camera")}};
    bool microphoneGranted = true;
    bool cameraGranted = true;
    int microphoneRequests = 0;
};
