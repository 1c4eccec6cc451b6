/*
 * Computes where the map can be clicked and finds the target under a point. targets() walks the
 * scene with the camera and appends places from the lowest to the topmost, and hit() reads that
 * list from its end. The geometry helpers are shared with the view, which places the turn arrows
 * and the guide's figure by them. The list is a snapshot: after a camera or scene change it must
 * be built again, and sameAs() finds an earlier target in the new list.
 */
#include "DozudOru/world/map/SpacesMapTargets.h"

#include "DozudOru/world/map/SpacesMapRules.h"
#include "ZazorWorld/painter/CityPainter.h"
#include "l10n/generated/Room.h"
#include "l10n/generated/Spaces.h"

#include <QtGui/QPainterPath>

#include <cmath>

namespace SpacesMapTargets {

bool Target::contains(QPointF point) const
{
    // The round test comes first, then the polygon; the plain rectangle is the fallback. An edge's
    // `rect` is just the box around its slanted shape, so testing it would also take clicks beside
    // the edge.
    if (round) {
        const QPointF d = point - rect.center();
        const double r = rect.width() / 2;
        return d.x() * d.x() + d.y() * d.y() <= r * r;
    }
    if (!shape.isEmpty())
        return shape.containsPoint(point, Qt::OddEvenFill);
    return rect.contains(point);
}

bool Target::sameAs(const Target& other) const
{
    if (kind != other.kind || district != other.district)
        return false;
    // Each kind compares just the field that tells its places apart within a district. Rectangle
    // and label are left out because they change with the camera and the data.
    switch (kind) {
    case Kind::space:
    case Kind::resident: return index == other.index;
    case Kind::freeCell: return cell == other.cell;
    case Kind::edge: return side == other.side;
    case Kind::turn: return delta == other.delta;
    case Kind::guide: return true;
    }
    return false;
}

std::optional<GuideMark> guideMark(const MapCamera& camera, const SpacesMapScene& scene)
{
    if (!scene.city || scene.insideId)
        return std::nullopt;
    const double s = camera.scale;
    const double d = 46 * s;
    const QPointF g = scene.city->guide;
    const double x = (g.x() - g.y()) * 14;
    // The same plane to picture projection as for residents, raised by the height of the ground's
    // top, so that the figure stands on the surface.
    const double y = (g.x() + g.y()) * 8 - CityPainter::groundTop * 16;
    // The centre lies half a figure width above the standing point, which puts the figure's foot
    // about on that point.
    const QPointF centre((x - camera.box.left()) * s + camera.shift.width(),
                         (y - camera.box.top()) * s + camera.shift.height() - d / 2);
    const QSizeF figure(d, 1.04 * d);
    // The click area does not shrink below 44 points. At scale 0.5 the figure is 23 by 23.92 and
    // the hit rectangle 44 by 44; at scale 2 both are 92 by 95.68.
    const QSizeF hit(std::max(figure.width(), 44.0), std::max(figure.height(), 44.0));
    return GuideMark{QRectF(centre - QPointF(figure.width() / 2, figure.height() / 2), figure),
                     QRectF(centre - QPointF(hit.width() / 2, hit.height() / 2), hit)};
}

QRectF spaceTile(const MapCamera& camera, const WorldMap::DistrictLayout& layout, WorldMap::Cell cell, double k)
{
    const QPointF spot = WorldMap::spot(layout, cell);
    // The tile is centred 4.5 units in from the plot's corner on both axes. At camera scale 1 and
    // k 1 it is 126 wide and 78.12 high.
    const QPointF c = camera.toScreen(WorldMap::point(spot.x() + 4.5, spot.y() + 4.5, 0));
    const double w = 126 * camera.scale * k;
    const double h = 0.62 * w;
    return {c.x() - w / 2, c.y() - h / 2, w, h};
}

QPolygonF edgeShape(const MapCamera& camera, const WorldMap::DistrictLayout& layout, WorldMap::Side side)
{
    const QRectF band = WorldMap::strip(layout, side);
    QPolygonF shape;
    // The corners go round the band in order. A rectangle on the ground is slanted on the screen,
    // and corners out of order would make a polygon that crosses itself.
    for (const QPointF& p : {band.topLeft(), band.topRight(), band.bottomRight(), band.bottomLeft()})
        shape.append(camera.toScreen(WorldMap::point(p.x(), p.y(), 0)));
    return shape;
}

QPointF turnArrowCentre(const MapCamera& camera, const WorldMap::DistrictLayout& layout, WorldMap::Cell cell,
                        int delta)
{
    const QPointF spot = WorldMap::spot(layout, cell);
    // Both arrows stand 6.1 units from the plot's middle at 4.5, on opposite sides: 4.5 - 6.1 is
    // -1.6 and 4.5 + 6.1 is 10.6.
    const double e = delta < 0 ? -1.6 : 10.6;
    return camera.toScreen(WorldMap::point(spot.x() + e, spot.y() + 4.5, 1.6));
}

QRectF residentTarget(const MapCamera& camera, QPointF slot)
{
    const double s = camera.scale;
    // The slot is where the feet stand, so the centre is moved up towards the body. The size has a
    // floor for small scales: 28 by 36 at scale 1, but 36 by 60 at scale 2.
    const QPointF c = camera.toScreen(slot) - QPointF(0, 10 * s);
    const double w = std::max(18 * s, 28.0);
    const double h = std::max(30 * s, 36.0);
    return {c.x() - w / 2, c.y() - h / 2, w, h};
}

QList<Target> targets(const MapCamera& camera, const SpacesMapScene& scene, Options options)
{
    QList<Target> out;
    // Nothing takes the pointer while a room is open.
    if (scene.insideId)
        return out;
    const qsizetype n = std::min(scene.layouts.size(), scene.districts.size());
    for (qsizetype i = 0; i < n; ++i) {
        const WorldMap::DistrictLayout& layout = scene.layouts.at(i);
        const MapDistrict& district = scene.districts.at(i);
        const qsizetype spaces = std::min(district.spaces.size(), layout.cells.size());
        for (qsizetype k = 0; k < spaces; ++k) {
            const Space& s = district.spaces.at(k);
            Target t;
            t.kind = Target::Kind::space;
            t.district = i;
            t.index = k;
            // The cell comes from the scene rather than the layout, so the target of a carried
            // space moves along with its house.
            t.cell = scene.cellOf(i, k);
            t.rect = spaceTile(camera, layout, t.cell,
                               WorldMap::overviewScale(s.favorite.value_or(false), scene.isInside(s.id)));
            t.label = s.name;
            out.append(t);
        }
        for (const WorldMap::Cell& cell : WorldMap::freeCells(layout)) {
            Target t;
            t.kind = Target::Kind::freeCell;
            t.district = i;
            t.cell = cell;
            t.rect = spaceTile(camera, layout, cell, 1);
            t.label = L10n::Spaces::Map::add();
            out.append(t);
        }
        if (!SpacesMapRules::reshapes(district, scene.hasOnLand))
            continue;
        for (const WorldMap::Edge& edge : WorldMap::edges(layout)) {
            Target t;
            t.kind = Target::Kind::edge;
            t.district = i;
            t.side = edge.side;
            t.locked = edge.locked;
            t.shape = edgeShape(camera, layout, edge.side);
            t.rect = t.shape.boundingRect();
            t.label = edge.locked ? L10n::Spaces::Map::limit() : L10n::Spaces::Map::grow();
            out.append(t);
        }
    }
    // Appended after the districts' own places, so that an arrow lying over a neighbouring house
    // or plot wins the click.
    if (const std::optional<SpacesMapScene::RaisedSpot> raised = scene.raisedSpot()) {
        for (const int delta : {-1, 1}) {
            Target t;
            t.kind = Target::Kind::turn;
            t.district = raised->district;
            t.cell = raised->cell;
            t.delta = delta;
            const QPointF c = turnArrowCentre(camera, scene.layouts.at(raised->district), raised->cell, delta);
            t.rect = QRectF(c - QPointF(22, 22), QSizeF(44, 44));
            t.round = true;
            t.label = delta < 0 ? L10n::Room::turnLeft() : L10n::Room::turnRight();
            out.append(t);
        }
    }
    if (options.residents) {
        // A second pass over the districts: residents of the first district must also lie above
        // the houses of the later ones.
        for (qsizetype i = 0; i < n; ++i) {
            const QList<SpacesMapRules::ResidentSlot> slots =
                SpacesMapRules::residentSlots(scene.districts.at(i), scene.layouts.at(i));
            for (qsizetype j = 0; j < slots.size(); ++j) {
                Target t;
                t.kind = Target::Kind::resident;
                t.district = i;
                t.index = j;
                t.rect = residentTarget(camera, slots.at(j).point);
                t.label = slots.at(j).resident.name;
                out.append(t);
            }
        }
    }
    if (options.guide) {
        if (const std::optional<GuideMark> mark = guideMark(camera, scene)) {
            // The label stays empty here; SpacesMapView::targets() fills it in.
            Target t;
            t.kind = Target::Kind::guide;
            t.rect = mark->hit;
            out.append(t);
        }
    }
    return out;
}

std::optional<Target> hit(const QList<Target>& targets, QPointF point)
{
    for (qsizetype i = targets.size() - 1; i >= 0; --i)
        if (targets.at(i).contains(point))
            return targets.at(i);
    return std::nullopt;
}

} // namespace SpacesMapTargets
