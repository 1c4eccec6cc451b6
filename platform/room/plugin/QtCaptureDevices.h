#pragma once

#include "platform/room/RoomCaptureDevices.h"

// Qt Multimedia's view of the cameras and microphones.
class QtCaptureDevices final : public RoomCaptureDevices {
public:
    QList<Camera> cameras() const override;
    std::optional<Camera> defaultCamera() const override;
    bool hasMicrophone() const override;
};
