/*
 * Walks a filled atlas and reports, in words, the first rule it breaks. The checks run in a fixed
 * order: the sheet's byte count, then sprites, island, houses, interiors and colours, and the
 * first complaint ends the run. The sheet comes first because the sprite check measures rectangles
 * against its width and height. The helpers only read the atlas, so a check can be added anywhere
 * after the sheet's own.
 */
#include "ZazorWorld/atlas/AtlasChecks.h"

#include "ZazorWorld/atlas/WorldAtlas.h"

#include <QtCore/QRegularExpression>

namespace AtlasChecks {

namespace {

// The narrowest aquarium the fish can swim in.
constexpr qint64 aquariumMinWidth = 3;

// Whether [start, start + length) lies within [0, limit), compared without
// adding: the manifest's numbers may be near the largest integer.
bool spanFits(qint64 start, qint64 length, qint64 limit)
{
    // With limit 16, start 14 and length 2 fit because 2 <= 16 - 14, while start 15 fails because
    // 2 > 1. An empty span at the very end (start 16, length 0) still fits.
    return start >= 0 && length >= 0 && start <= limit && length <= limit - start;
}

std::optional<QString> spriteFault(const QString& name, const WorldAtlas::Sprite& s, const WorldAtlas& atlas)
{
    if (!spanFits(s.x, s.w, atlas.width) || !spanFits(s.y, s.h, atlas.height))
        return QStringLiteral("sprite %1 lies outside the %2×%3 sheet").arg(name).arg(atlas.width).arg(atlas.height);
    return std::nullopt;
}

std::optional<QString> islandFault(const WorldAtlas::Island& island)
{
    // Refusing a negative height here also gives spanFits below a limit of zero or more.
    if (island.w < 0 || island.h < 0 || island.zoneWidth < 0)
        return QStringLiteral("the island has a negative size");
    if (island.bodyVariants < 1)
        return QStringLiteral("the island has no body variants");
    // Two rows are needed from ty down, so a picture 16 rows high allows ty up to 14.
    if (!spanFits(island.ty, 2, island.h))
        return QStringLiteral("the island's top row lies outside its picture");
    return std::nullopt;
}

std::optional<QString> colorsFault(const WorldAtlas& atlas)
{
    // Season maps give both keys and values, since both sides are colours; the palette gives
    // values only, its keys being names. An empty text fails like any other wrong one.
    QStringList texts{atlas.lantern.off, atlas.lantern.on, atlas.lantern.handle, atlas.interiors.residents.pants};
    texts += atlas.palette.values();
    for (const auto& map : atlas.seasonMaps) {
        texts += map.keys();
        texts += map.values();
    }
    for (const QString& text : texts) {
        if (!isColorText(text))
            return QStringLiteral("the colour text \"%1\" is not #rrggbb").arg(text);
    }
    return std::nullopt;
}

std::optional<QString> interiorsFault(const Interiors& interiors)
{
    if (interiors.size.w < 0 || interiors.size.h < 0)
        return QStringLiteral("the interior picture has a negative size");
    for (auto it = interiors.pieces.begin(); it != interiors.pieces.end(); ++it) {
        if (it->w < 0 || it->h < 0)
            return QStringLiteral("the piece %1 has a negative size").arg(it.key());
        // A water effect without a width counts as 10 and passes; a stated width of 2 is refused.
        if (it->fx && it->fx->kind == QLatin1String("water") && it->fx->w.value_or(10) < aquariumMinWidth)
            return QStringLiteral("the aquarium of %1 is too narrow").arg(it.key());
    }
    for (auto it = interiors.houses.begin(); it != interiors.houses.end(); ++it) {
        for (const Interiors::Room& room : it->rooms) {
            if (room.w < 0 || room.h < 0)
                return QStringLiteral("the room %1 of %2 has a negative size").arg(room.id, it.key());
            for (const Interiors::Slot& slot : room.slots) {
                if (slot.w < 0 || slot.h < 0)
                    return QStringLiteral("the place %1 of %2 has a negative size").arg(slot.id, it.key());
            }
        }
    }
    return std::nullopt;
}

std::optional<QString> housesFault(const WorldAtlas& atlas)
{
    for (auto it = atlas.houses.begin(); it != atlas.houses.end(); ++it) {
        // Only sizes are judged; a window's x and y may be any integer.
        for (const WorldAtlas::Window& window : it->windows) {
            if (window.w < 0 || window.h < 0)
                return QStringLiteral("a window of %1 has a negative size").arg(it.key());
        }
    }
    if (atlas.lantern.w < 0 || atlas.lantern.h < 0)
        return QStringLiteral("the lantern has a negative size");
    return std::nullopt;
}

}  // namespace

bool isColorText(const QString& text)
{
    // Compiled once, on the first call. Anchoring makes the whole text match: "#12ab3F" passes,
    // "#fff" and "#12ab3f0" do not.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("#[0-9a-fA-F]{6}")));
    return pattern.match(text).hasMatch();
}

std::optional<QString> fault(const WorldAtlas& atlas)
{
    // Four bytes a pixel; sides whose product would not fit are no sheet.
    qint64 bytes = 0;
    // bytes first holds the pixel count, then the byte count: a 2×3 sheet gives 6, then 24. A
    // sheet with a zero side passes if it has no pixels.
    if (atlas.width < 0 || atlas.height < 0 || qMulOverflow(atlas.width, atlas.height, &bytes)
        || qMulOverflow(bytes, qint64(4), &bytes) || atlas.pixels.size() != bytes)
        return QStringLiteral("the sheet's pixels do not match its size");
    for (auto it = atlas.sprites.begin(); it != atlas.sprites.end(); ++it) {
        if (auto found = spriteFault(it.key(), *it, atlas))
            return found;
    }
    if (auto found = islandFault(atlas.island))
        return found;
    if (auto found = housesFault(atlas))
        return found;
    if (auto found = interiorsFault(atlas.interiors))
        return found;
    return colorsFault(atlas);
}

}  // namespace AtlasChecks
