#pragma once

#include "DozudOru/world/map/MapCamera.h"
#include "DozudOru/world/map/SpacesMapScene.h"

#include <QtGui/QPolygonF>

// The places of the spaces map that take the pointer, in view points and in
// the order they lie (the last on top): per district its houses, its free
// plots and its growth edges; the turn arrows of a raised house; the
// residents; the guide's mark. They are laid exactly over what the
// painter draws with the same camera, so a hit always answers what is seen.
namespace SpacesMapTargets {

struct Target {
    enum class Kind { space, freeCell, edge, turn, resident, guide };

    Kind kind = Kind::space;
    qsizetype district = 0;
    // The space's or resident's index in its district.
    qsizetype index = 0;
    WorldMap::Cell cell;
    WorldMap::Side side = WorldMap::Side::left;
    bool locked = false;
    // −1 or +1 for the turn arrows.
    int delta = 0;
    QRectF rect;
    // The hit shape where it is not the rectangle (edges, round arrows).
    QPolygonF shape;
    // Round: the turn arrows' and its circle.
    bool round = false;
    QString label;

    bool contains(QPointF point) const;
    // The same place of the map, wherever the camera shows it now.
    bool sameAs(const Target& other) const;
};

struct Options {
    bool residents = false;
    bool guide = false;
};

// The guide's mark: where its figure stands and the larger rectangle that
// takes the click.
struct GuideMark {
    QRectF figure;
    QRectF hit;
};
std::optional<GuideMark> guideMark(const MapCamera& camera, const SpacesMapScene& scene);
QRectF spaceTile(const MapCamera& camera, const WorldMap::DistrictLayout& layout, WorldMap::Cell cell, double k);
QPolygonF edgeShape(const MapCamera& camera, const WorldMap::DistrictLayout& layout, WorldMap::Side side);
QPointF turnArrowCentre(const MapCamera& camera, const WorldMap::DistrictLayout& layout, WorldMap::Cell cell,
                        int delta);
QRectF residentTarget(const MapCamera& camera, QPointF slot);

QList<Target> targets(const MapCamera& camera, const SpacesMapScene& scene, Options options);
// The topmost target under the point.
std::optional<Target> hit(const QList<Target>& targets, QPointF point);

} // namespace SpacesMapTargets
