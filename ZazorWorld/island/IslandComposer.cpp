/*
 * Builds an island picture as a flat RGBA byte buffer and hands it out as bytes or as an image.
 * Layers are copied in a fixed order, and a later one replaces the pixels it covers. Season
 * colours are swapped only once the last layer is down, and snow follows the swap, so its white is
 * never looked up in the season's map. Thumbnails take the same path without a season, then cut
 * out a rectangle.
 */
#include "ZazorWorld/island/IslandComposer.h"

#include "ZazorWorld/atlas/WorldAtlas.h"
#include "ZazorWorld/raster/PixelRaster.h"

#include <QtCore/QHash>

#include <algorithm>

namespace IslandComposer {

namespace {

// Copies a sprite's opaque and translucent pixels over the picture without
// blending; what falls outside the picture or the sheet is dropped.
void blit(const WorldAtlas& atlas, const QString& name, qint64 dx, QByteArray& picture)
{
    // A name the atlas lacks leaves the picture as it was, so compose need not check its parts
    // first.
    const auto found = atlas.sprites.constFind(name);
    if (found == atlas.sprites.constEnd())
        return;
    const WorldAtlas::Sprite& s = *found;
    const qint64 w = atlas.island.w;
    const qint64 h = atlas.island.h;
    const auto* sheet = reinterpret_cast<const uchar*>(atlas.pixels.constData());
    auto* out = reinterpret_cast<uchar*>(picture.data());
    // Starting at -s.y skips rows that would lie above the sheet: with s.y = -2 the loop begins at
    // r = 2, which is sheet row 0.
    for (qint64 r = std::max<qint64>(0, -s.y); r < s.h && s.y + r < atlas.height; ++r) {
        const qint64 ty = s.oy + r;
        if (ty < 0 || ty >= h)
            continue;
        for (qint64 c = std::max<qint64>(0, -s.x); c < s.w && s.x + c < atlas.width; ++c) {
            const uchar* p = sheet + ((s.y + r) * atlas.width + s.x + c) * 4;
            const qint64 tx = s.ox + dx + c;
            if (p[3] == 0 || tx < 0 || tx >= w)
                continue;
            std::copy(p, p + 4, out + (ty * w + tx) * 4);
        }
    }
}

// Packs a colour into the form recolour looks up: red 16, green 32, blue 48 becomes 0x102030.
quint32 rgbOf(const QString& text)
{
    const PixelRaster::Color color(text);
    return (quint32(color.r) << 16) | (quint32(color.g) << 8) | color.b;
}

// Looks each pixel up once by its exact colour, so swaps do not chain: with A to B and B to C in
// the map, an A pixel ends as B. Alpha is neither compared nor changed.
void recolour(const QMap<QString, QString>& map, QByteArray& picture)
{
    QHash<quint32, quint32> table;
    for (auto it = map.begin(); it != map.end(); ++it)
        table.insert(rgbOf(it.key()), rgbOf(it.value()));
    auto* p = reinterpret_cast<uchar*>(picture.data());
    for (qsizetype i = 0; i < picture.size(); i += 4) {
        if (p[i + 3] == 0)
            continue;
        const auto found = table.constFind((quint32(p[i]) << 16) | (quint32(p[i + 1]) << 8) | p[i + 2]);
        if (found == table.constEnd())
            continue;
        p[i] = uchar(*found >> 16);
        p[i + 1] = uchar(*found >> 8);
        p[i + 2] = uchar(*found);
    }
}

// The topmost opaque pixel of each column, down to the row under the top
// surface, turns snow white.
void snow(const WorldAtlas& atlas, QByteArray& picture)
{
    const qint64 w = atlas.island.w;
    // With ty = 40 the scan covers rows 0 to 41; a column whose first visible pixel lies lower
    // gets no snow.
    const qint64 rows = std::min(atlas.island.ty + 2, atlas.island.h);
    auto* p = reinterpret_cast<uchar*>(picture.data());
    for (qint64 x = 0; x < w; ++x) {
        for (qint64 y = 0; y < rows; ++y) {
            uchar* pixel = p + (y * w + x) * 4;
            if (pixel[3] == 0)
                continue;
            pixel[0] = 246;
            pixel[1] = 248;
            pixel[2] = 252;
            break;
        }
    }
}

}  // namespace

// The count is raised to at least 1 to keep the remainder defined. With 4 variants, seed 10 gives
// number 2.
QString bodyName(const WorldAtlas& atlas, const QString& theme, qint64 seed)
{
    const qint64 variants = std::max<qint64>(atlas.island.bodyVariants, 1);
    return QStringLiteral("body/%1/%2").arg(theme).arg(seed % variants);
}

QByteArray compose(const WorldAtlas& atlas, const ResolvedIsland& resolved, const std::optional<QString>& season)
{
    // Negative sizes count as zero. The zero bytes are transparent pixels, which recolour and snow
    // pass over where no layer was copied.
    QByteArray picture(qsizetype(std::max<qint64>(atlas.island.w, 0) * std::max<qint64>(atlas.island.h, 0) * 4), '\0');
    blit(atlas, bodyName(atlas, resolved.theme, resolved.seed), 0, picture);
    blit(atlas, QStringLiteral("zone/") + resolved.left, atlas.island.slots.left, picture);
    blit(atlas, QStringLiteral("zone/") + resolved.right, atlas.island.slots.right, picture);
    blit(atlas, QStringLiteral("house/") + resolved.house, 0, picture);
    if (atlas.island.decorSpots) {
        // An item whose spot id the atlas does not list is left out. The spot moves the sprite
        // sideways only; its height comes from the sprite's own offset.
        for (const IslandDecorItem& item : resolved.decor) {
            const auto& spots = *atlas.island.decorSpots;
            const auto spot = std::find_if(spots.begin(), spots.end(),
                                           [&](const WorldAtlas::DecorSpot& s) { return s.id == item.spot; });
            if (spot != spots.end())
                blit(atlas, QStringLiteral("decor/") + item.id, spot->x, picture);
        }
    }
    // A season without a colour map ends here and therefore gets no snow either.
    if (!season || !atlas.seasonMaps.contains(*season))
        return picture;
    recolour(atlas.seasonMaps.value(*season), picture);
    if (atlas.snowSeasons.contains(*season))
        snow(atlas, picture);
    return picture;
}

QImage image(const WorldAtlas& atlas, const ResolvedIsland& resolved, const std::optional<QString>& season)
{
    return WorldAtlas::qImage(compose(atlas, resolved, season), atlas.island.w, atlas.island.h);
}

QImage sprite(const WorldAtlas& atlas, const QString& name)
{
    return atlas.image(name);
}

QImage thumbnail(const WorldAtlas& atlas, const QString& theme, const std::optional<QString>& house,
                 const std::optional<QString>& left, const std::optional<QString>& right, qint64 seed,
                 const Crop& crop)
{
    const ResolvedIsland resolved{theme, house.value_or(QString()), left.value_or(QString()),
                                  right.value_or(QString()), seed, {}};
    const QImage whole = image(atlas, resolved, std::nullopt);
    // The crop is clipped to the picture: x 32 and width 66 on a picture 80 wide leave 48 columns.
    const QRect rect = QRect(int(crop.x), int(crop.y), int(crop.w), int(crop.h)).intersected(whole.rect());
    if (whole.isNull() || rect.isEmpty())
        return {};
    return whole.copy(rect);
}

}  // namespace IslandComposer
