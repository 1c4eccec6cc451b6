#pragma once

#include "ZazorKit/world/ResolvedIsland.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <optional>

struct WorldAtlas;

// Paints one resolved island from the atlas's sprites: the body variant of
// its theme, the two zones, the house and the decor on their spots, then
// recolours it for the season and caps it with snow in snowy seasons.
// Stateless; any thread may call it.
namespace IslandComposer {

// Rectangles of the island picture that frame one part of it.
struct Crop {
    qint64 x = 0, y = 0, w = 0, h = 0;
};
inline constexpr Crop island{6, 0, 118, 120};
inline constexpr Crop theme{8, 44, 114, 76};
inline constexpr Crop house{32, 0, 66, 66};
inline constexpr Crop zone{9, 18, 34, 46};

// The picture as RGBA bytes, island.w × island.h of the atlas.
QByteArray compose(const WorldAtlas& atlas, const ResolvedIsland& resolved, const std::optional<QString>& season);
QImage image(const WorldAtlas& atlas, const ResolvedIsland& resolved, const std::optional<QString>& season);
// One sprite as an image of its own size; null when there is none.
QImage sprite(const WorldAtlas& atlas, const QString& name);
// The island of these parts (a missing one left out), without season or
// decor, cut to `crop`; null when nothing is left.
QImage thumbnail(const WorldAtlas& atlas, const QString& theme, const std::optional<QString>& house,
                 const std::optional<QString>& left, const std::optional<QString>& right, qint64 seed,
                 const Crop& crop);

// The body sprite's name for a seed: the remainder of truncating division,
// so a negative seed names no sprite.
QString bodyName(const WorldAtlas& atlas, const QString& theme, qint64 seed);

}  // namespace IslandComposer
