/*
 * Converts the districts into what the map needs before drawing: layout input, the roster of
 * people, their standing points, and the colours and name of a plot. The scene, the hit targets
 * and the view call these functions, so the picture and the pointer work from the same results.
 * The functions keep no state between calls.
 */
#include "DozudOru/world/map/SpacesMapRules.h"

#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/ZazorTokens.h"

#include <QtCore/QSet>

namespace SpacesMapRules {

QList<WorldMap::District> worldDistricts(const QList<MapDistrict>& districts)
{
    QList<WorldMap::District> out;
    out.reserve(districts.size());
    for (const MapDistrict& district : districts) {
        WorldMap::District d;
        d.key = district.key;
        d.title = district.title;
        d.count = district.spaces.size();
        // One spot goes in per space, empty where the space has no map data. That keeps spots and
        // spaces at the same index; skipping a space would shift the places of those after it.
        for (const Space& space : district.spaces) {
            d.spots.append(space.map ? std::optional(WorldMap::Cell{space.map->column, space.map->row})
                                     : std::nullopt);
        }
        if (district.land)
            d.land = WorldMap::Bounds::from(*district.land);
        out.append(std::move(d));
    }
    return out;
}

QList<MapResident> roster(const QList<MapDistrict>& districts)
{
    QList<MapResident> out;
    QSet<QString> seen;
    for (const MapDistrict& district : districts) {
        for (const MapResident& resident : district.people) {
            if (!seen.contains(resident.id)) {
                seen.insert(resident.id);
                out.append(resident);
            }
        }
    }
    return out;
}

QList<ResidentSlot> residentSlots(const MapDistrict& district, const WorldMap::DistrictLayout& layout)
{
    QList<ResidentSlot> out;
    const qsizetype n = std::min(district.people.size(), residentsShown);
    for (qsizetype j = 0; j < n; ++j) {
        // With land.left() 0 and land.bottom() 10, the first resident has u 1.4 and v 9.3, which
        // gives the point (-110.6, 85.6). The next one stands 1.3 further along u, so 18.2 to the
        // right and 10.4 lower.
        const double u = layout.land.left() + 1.4 + 1.3 * double(j);
        const double v = layout.land.bottom() - 0.7;
        out.append({district.people.at(j), QPointF((u - v) * 14, (u + v) * 8)});
    }
    return out;
}

bool reshapes(const MapDistrict& district, bool hasOnLand)
{
    return district.canGrow && !district.isNew && !district.spaces.isEmpty() && hasOnLand;
}

const ZazorTokens::ModuleColors& plotColors(const QString& spaceKind)
{
    switch (WorldMap::kind(spaceKind)) {
    case WorldMap::PlotKind::home:
        return ZazorTokens::Modules::home();
    case WorldMap::PlotKind::dacha:
        return ZazorTokens::Modules::goals();
    case WorldMap::PlotKind::trip:
        return ZazorTokens::Modules::wishlist();
    case WorldMap::PlotKind::project:
        return ZazorTokens::Modules::garage();
    case WorldMap::PlotKind::personal:
        return ZazorTokens::Modules::calendar();
    case WorldMap::PlotKind::other:
        break;
    }
    return ZazorTokens::Modules::wiki();
}

QPointF corner(const WorldMap::DistrictLayout& layout, WorldMap::Cell cell)
{
    return WorldMap::spot(layout, cell);
}

QString nameTag(const Space& space)
{
    const std::optional<QString> icon = SpaceDisplay::displayIcon(space);
    const QString name = WorldMap::shortName(space.name);
    return icon ? *icon + QLatin1Char(' ') + name : name;
}

QList<QRect> strips(const QRegion& region, int lines)
{
    QList<QRect> out;
    // QRect::bottom() is the last row itself, hence the + 1. A part from row 10 to row 109 gives,
    // at 48 lines, strips starting at 10, 58 and 106 with 48, 48 and 4 rows. `lines` must be
    // positive, or the loop would not advance.
    for (const QRect& part : region)
        for (int top = part.top(); top <= part.bottom(); top += lines)
            out.append(QRect(part.left(), top, part.width(), std::min(lines, part.bottom() - top + 1)));
    return out;
}

} // namespace SpacesMapRules
