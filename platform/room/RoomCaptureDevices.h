#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The cameras and microphones a call or a camera sheet can capture from,
// read afresh on every call, in the system's order.
class RoomCaptureDevices {
public:
    struct Camera {
        // The system's id, as RoomEngine::Options::cameraId takes it.
        QString id;
        QString name;

        bool operator==(const Camera&) const = default;
    };

    virtual ~RoomCaptureDevices() = default;

    virtual QList<Camera> cameras() const = 0;
    virtual std::optional<Camera> defaultCamera() const = 0;
    virtual bool hasMicrophone() const = 0;
};
