#pragma once

#include "api/records/FamilyCircleMember.h"
#include "api/records/Look.h"
#include "api/records/MapBounds.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// A circle with its members. Also the form in which the last circle list is
// cached on the device, so decoding what toJson wrote gives an equal value.
struct FamilyCircle {
    QString id;
    // Free text: "family", "friends" and the personal "solo" are in use.
    QString kind;
    QString name;
    QString ownerId;
    qint64 fundBalance = 0;
    qint64 seatsLimit = 0;
    QList<FamilyCircleMember> members;
    std::optional<Look> look;
    std::optional<MapBounds> map;
    std::optional<bool> membersFurnish;

    bool operator==(const FamilyCircle&) const = default;

    static FamilyCircle fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
