#pragma once

#include "DozudOru/spaces/districts/MapDistrict.h"
#include "ZazorKit/scene/WorldMap.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtGui/QRegion>

namespace ZazorTokens {
struct ModuleColors;
}

// What the spaces map derives from its districts before anything is drawn
// or hit: the districts the layout places, the residents and where they
// stand, the colours of a plot, which districts may change their land.
namespace SpacesMapRules {

// Shown at most per district.
inline constexpr qsizetype residentsShown = 6;

struct ResidentSlot {
    MapResident resident;
    // The picture point the resident stands on.
    QPointF point;
};

QList<WorldMap::District> worldDistricts(const QList<MapDistrict>& districts);
// One record per person, the first one met.
QList<MapResident> roster(const QList<MapDistrict>& districts);
// The first six residents in a row along the land's front edge.
QList<ResidentSlot> residentSlots(const MapDistrict& district, const WorldMap::DistrictLayout& layout);
// Whether a district may grow and shrink its land.
bool reshapes(const MapDistrict& district, bool hasOnLand);
const ZazorTokens::ModuleColors& plotColors(const QString& spaceKind);
// The plot corner of a cell, in plane units.
QPointF corner(const WorldMap::DistrictLayout& layout, WorldMap::Cell cell);
// The text on a space's name tag: its icon and a blank, then its short name.
QString nameTag(const Space& space);
// A part of the view as rectangles of at most `lines` rows each: the raster
// engine shares a fill or a copy of more rows among its threads, which for
// the small parts a frame of the traffic repaints costs more in waking
// them than the work saves.
QList<QRect> strips(const QRegion& region, int lines = 48);

} // namespace SpacesMapRules
