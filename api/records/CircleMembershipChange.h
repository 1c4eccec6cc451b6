#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

// The answer to a member leaving or being removed: the circle's private spaces
// whose encryption key changed, so that the departed member reads no new entry.
struct CircleMembershipChange {
    struct RotatedSpace {
        QString spaceId;
        // The space's key epoch after the change.
        qint64 keyEpoch = 0;

        bool operator==(const RotatedSpace&) const = default;

        static RotatedSpace fromJson(const QJsonValue& value);
        QJsonValue toJson() const;
    };

    QList<RotatedSpace> rotatedSpaces;

    bool operator==(const CircleMembershipChange&) const = default;

    static CircleMembershipChange fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
