#pragma once

#include "api/records/AvatarTraits.h"
#include "api/records/MapBounds.h"
#include "api/records/Space.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// A person shown in a district of the spaces map.
struct MapResident {
    QString id;
    QString name;
    AvatarTraits avatar;

    bool operator==(const MapResident&) const = default;
};

// One district of the spaces map: the user's own islands ("personal"), a
// circle's (its id), islands of circles the user is not in ("shared"), or
// the placeholder that offers a new circle ("new-circle").
struct MapDistrict {
    static inline const QString personalKey = QStringLiteral("personal");
    static inline const QString sharedKey = QStringLiteral("shared");
    static inline const QString newCircleKey = QStringLiteral("new-circle");

    QString key;
    QString title;
    QList<Space> spaces;
    bool isNew = false;
    std::optional<MapBounds> land;
    // Whether the user may resize the district's land.
    bool canGrow = false;
    QList<MapResident> people;

    bool operator==(const MapDistrict&) const = default;
};
