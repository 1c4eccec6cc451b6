#pragma once

#include "DozudOru/spaces/districts/MapDistrict.h"
#include "ZazorKit/scene/WorldCity.h"
#include "ZazorKit/scene/WorldMap.h"
#include "ZazorKit/tasks/Guide.h"
#include "design-system/ColorScheme.h"

#include <QtCore/QHash>
#include <QtCore/QRectF>

#include <optional>

// Everything one picture of the spaces map is drawn and hit-tested from:
// the districts with their layouts, view box and city, and the map's
// passing states (the open room, a space carried or raised or just put
// down).
struct SpacesMapScene {
    struct Carried {
        QString spaceId;
        QString districtKey;
        // The cell under the pointer; none outside the district's cells.
        std::optional<WorldMap::Cell> cell;

        bool operator==(const Carried&) const = default;
    };
    struct Raised {
        QString districtKey;
        QString spaceId;

        bool operator==(const Raised&) const = default;
    };
    // The space raised for turning, where the arrows stand.
    struct RaisedSpot {
        Space space;
        qsizetype district = 0;
        WorldMap::Cell cell;
    };

    QList<MapDistrict> districts;
    QList<WorldMap::DistrictLayout> layouts;
    QRectF box;
    std::optional<WorldCity::Layout> city;
    QHash<QString, int> counts;
    std::optional<QString> insideId;
    std::optional<Carried> carried;
    std::optional<Raised> raised;
    std::optional<QString> landed;
    bool hasOnLand = false;
    bool reduceMotion = false;
    // People in the pixel look rather than as drawn figures.
    bool pixelLook = false;
    // While the pixel figures move: the moment of their sprite clock, in
    // milliseconds. They are drawn over the kept layers then, at every
    // frame; none: they show their still frame among the districts.
    std::optional<qint64> spriteMs;
    ColorScheme scheme = ColorScheme::light;
    // The local hour, which sets the city's lamps and the day's tint.
    int hour = 12;
    // Seconds since 2001-01-01 UTC, the clock of everything that moves.
    double t = 0;

    // Lays out the districts.
    static SpacesMapScene make(QList<MapDistrict> districts);

    bool isInside(const QString& spaceId) const { return insideId && *insideId == spaceId; }
    // The cell a space is drawn on: the carried one while it is carried
    // over a cell, else its own.
    WorldMap::Cell cellOf(qsizetype district, qsizetype space) const;
    bool isLifted(const QString& spaceId) const;
    std::optional<RaisedSpot> raisedSpot() const;
    // The city's ground, else the first district's land: what the home
    // placement centres.
    QRectF home() const;
    WorldCity::DayPhase phase() const { return WorldCity::dayPhase(hour); }
};
