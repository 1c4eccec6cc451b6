#pragma once

#include "DozudOru/spaces/SpacesSheet.h"
#include "DozudOru/spaces/districts/MapDistrict.h"
#include "ZazorKit/tasks/Guide.h"
#include "api/records/AuthUser.h"
#include "api/records/Dailies.h"
#include "api/records/FamilyCircle.h"
#include "api/records/GuideState.h"
#include "api/records/Item.h"
#include "api/records/SpaceMapSpot.h"

#include <QtCore/QHash>

// The rules of the spaces map: which districts it shows and who lives in
// them, what a tap or a request on a district asks for, the layer filter
// and the open items counted per island.
namespace MapDistricts {

// The layer that shows every district.
inline const QString allLayers = QStringLiteral("all");

// The user's own district (when the user has islands), one per circle with
// islands, the shared district (when there are shared islands), and last,
// always, the new-circle placeholder.
QList<MapDistrict> districts(const QList<Space>& spaces, const QList<FamilyCircle>& circles,
                             const std::optional<AuthUser>& user);

// The districts drawn under a layer: all of them for "all", else the one
// with that key and the new-circle placeholder.
QList<MapDistrict> visible(const QList<MapDistrict>& districts, const QString& layer);
// The layers offered: "all", then each district but the placeholder.
QList<QPair<QString, QString>> layers(const QList<MapDistrict>& districts, const QString& allTitle);

// Whether the map shows the guide's mark: not when the guide is known to be
// switched off.
bool showsGuide(const std::optional<GuideState>& guide);
// The mark's call for attention, from the stories and the personal daily
// quests.
std::optional<Guide::Attention> guideAttention(const std::optional<GuideState>& guide,
                                               const std::optional<Dailies>& dailies);

// The sheet a request for a new island on a district opens.
SpacesSheet newSpaceSheet(const QString& key, const SpaceMapSpot& spot);

// Open items per island id.
QHash<QString, int> counts(const QList<Item>& items);

} // namespace MapDistricts
