/*
 * Builds a scene from the districts and answers where a space is drawn, whether it is lifted and
 * where the raised one stands. Districts and layouts are paired by index in cellOf() and by key in
 * raisedSpot(). A carried or raised state that no longer fits the districts gives the plain answer
 * or none.
 */
#include "DozudOru/world/map/SpacesMapScene.h"

#include "DozudOru/world/map/SpacesMapRules.h"

SpacesMapScene SpacesMapScene::make(QList<MapDistrict> districts)
{
    SpacesMapScene scene;
    // Derived before the districts are moved into the scene, since the argument must not be read
    // after that.
    const QList<WorldMap::District> world = SpacesMapRules::worldDistricts(districts);
    scene.districts = std::move(districts);
    scene.layouts = WorldMap::layout(world);
    scene.box = WorldMap::viewBox(world);
    scene.city = WorldCity::layout(scene.layouts);
    return scene;
}

WorldMap::Cell SpacesMapScene::cellOf(qsizetype district, qsizetype space) const
{
    const WorldMap::DistrictLayout& layout = layouts.at(district);
    // A layout may hold fewer cells than the district has spaces; such a space gets the default
    // cell.
    const WorldMap::Cell own = space < layout.cells.size() ? layout.cells.at(space) : WorldMap::Cell{};
    const Space& s = districts.at(district).spaces.at(space);
    if (carried && carried->spaceId == s.id && carried->cell)
        return *carried->cell;
    return own;
}

bool SpacesMapScene::isLifted(const QString& spaceId) const
{
    return (carried && carried->spaceId == spaceId) || (raised && raised->spaceId == spaceId);
}

std::optional<SpacesMapScene::RaisedSpot> SpacesMapScene::raisedSpot() const
{
    if (!raised)
        return std::nullopt;
    for (qsizetype i = 0; i < districts.size(); ++i) {
        if (districts.at(i).key != raised->districtKey)
            continue;
        const QList<Space>& spaces = districts.at(i).spaces;
        for (qsizetype k = 0; k < spaces.size(); ++k) {
            if (spaces.at(k).id != raised->spaceId)
                continue;
            for (qsizetype l = 0; l < layouts.size(); ++l) {
                // The index of the space in its district is also the index of its cell. A layout
                // without that cell gives no spot, and then the map shows no turn arrows.
                if (layouts.at(l).key == raised->districtKey && k < layouts.at(l).cells.size())
                    return RaisedSpot{spaces.at(k), l, layouts.at(l).cells.at(k)};
            }
            return std::nullopt;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

QRectF SpacesMapScene::home() const
{
    if (city)
        return city->ground;
    if (!layouts.isEmpty())
        return layouts.first().land;
    return {};
}
