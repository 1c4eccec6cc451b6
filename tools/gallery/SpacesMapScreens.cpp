/*
 * Registers one gallery entry for the map of spaces and builds its sample districts in memory,
 * without using the workspace. The builder fixes the map's time, switches on residents and land,
 * and hands over districts, task counts and the guide. Raising a house or focusing a target comes
 * last, since both refer to what the districts brought in.
 */
#include "DozudOru/spaces/districts/MapDistrict.h"
#include "DozudOru/world/map/SpacesMapView.h"
#include "api/records/Space.h"
#include "l10n/generated/Spaces.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

// The map of all spaces: two districts with houses, free plots, residents,
// task flags and the guide, by day and at night, with a house raised for
// turning, and with no islands yet.
namespace spaces_map_screens {

// Column and row are the plot's place within its own district, so "m1" and "f1" can both stand at
// 0, 0.
Space plot(const QString& id, const QString& name, const QString& kind, qint64 column, qint64 row, bool favorite = false)
{
    Space made;
    made.id = id;
    made.name = name;
    made.kind = kind;
    made.owner = {QStringLiteral("user"), QStringLiteral("gallery")};
    made.memberScope = QStringLiteral("all");
    made.encMode = QStringLiteral("shared");
    made.map = SpaceMapSpot{column, row, std::nullopt};
    if (favorite)
        made.favorite = true;
    return made;
}

MapResident person(const QString& id, const QString& name, const QString& top)
{
    MapResident made{id, name, {}};
    made.avatar.top = top;
    made.avatar.skin = QStringLiteral("#F2C9A0");
    return made;
}

// The placeholder for a new circle closes the list in both cases, and for an empty map it is the
// whole list.
QList<MapDistrict> districts(bool empty)
{
    MapDistrict placeholder{MapDistrict::newCircleKey, L10n::Spaces::Map::newCircle(), {}, true, std::nullopt, false, {}};
    if (empty)
        return {placeholder};
    // Houses stand at (0, 0), (1, 0) and (0, 1), which leaves (1, 1) in that square without one.
    // The long second name tries out how a label fits.
    MapDistrict mine{MapDistrict::personalKey, L10n::Spaces::onlyMe(),
                     {plot("m1", "Home", "home", 0, 0, true), plot("m2", "Apartment renovation and small repairs", "project", 1, 0),
                      plot("m3", "Summer house", "dacha", 0, 1)},
                     false, MapBounds{0, 0, 1, 1}, true, {person("u1", "Aigerim", "#4E8FD6")}};
    // Aigerim lives here too, with the same id and colour as in the personal district, so one
    // person appears in two places.
    MapDistrict family{QStringLiteral("c1"), QStringLiteral("Family"),
                       {plot("f1", "Trip to the mountains", "trip", 0, 0), plot("f2", "Groceries", "other", 1, 0)},
                       false, std::nullopt, true,
                       {person("u1", "Aigerim", "#4E8FD6"), person("u2", "Daniyar", "#E06C5A")}};
    return {mine, family, placeholder};
}

const bool registered = [] {
    Gallery::add({QStringLiteral("spaces-map"),
                  {QStringLiteral("day"), QStringLiteral("night"), QStringLiteral("raised"), QStringLiteral("empty"),
                   QStringLiteral("keyboard")},
                  QSize(720, 540), [](GalleryWorkspace&, const QString& state) -> QWidget* {
                      auto* map = new SpacesMapView;
                      const int hour = state == QStringLiteral("night") ? 23 : 11;
                      // A fixed day and hour make the picture the same whenever it is opened. The
                      // hour is captured by value because the map keeps the function after this
                      // builder returns.
                      map->setNow([hour] { return QDateTime(QDate(2026, 7, 14), QTime(hour, 0)); });
                      map->setResidentsEnabled(true);
                      map->setLandEnabled(true);
                      map->setDistricts(districts(state == QStringLiteral("empty")));
                      map->setCounts({{QStringLiteral("m1"), 3}, {QStringLiteral("f1"), 1}});
                      map->setGuide(SpacesMapView::Guide{Guide::Attention::new_});
                      // The district key and the space id must belong together: "m2" is a plot of
                      // the personal district.
                      if (state == QStringLiteral("raised"))
                          map->raiseSpace(MapDistrict::personalKey, QStringLiteral("m2"));
                      // The keyboard on the second house: its ring shows.
                      if (state == QStringLiteral("keyboard"))
                          map->focusTarget(1);
                      return map;
                  }});
    return true;
}();

}  // namespace spaces_map_screens
