#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

// Where one member stands in a space's room, in the room's floor coordinates.
struct RoomPosition {
    QString userId{};
    double x = 0;
    double y = 0;

    bool operator==(const RoomPosition&) const = default;

    static RoomPosition fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
