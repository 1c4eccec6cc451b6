/*
 * Composes a 16 × 8 island picture from a small atlas and reads single pixels to see which layer
 * ended up where. The layers show as plain red or green, and 0 means nothing was painted there.
 * The first test covers the layers, the decor and the choice of body; the second covers seasonal
 * colours, snow and the cropped thumbnail.
 */
#include "WorldTestAtlas.h"

#include "ZazorWorld/island/IslandComposer.h"

using world_test::atlasOf;
using world_test::manifest;
using world_test::sprite;

namespace {

// The picture's colour and alpha at a pixel, as one number 0xRRGGBBAA.
quint32 pixel(const QByteArray& picture, qint64 width, qint64 x, qint64 y)
{
    // Four bytes a pixel, rows without padding. Shifting byte by byte gives the same number on any
    // byte order. Nothing checks the range, so x and y must lie inside the picture.
    const auto* p = reinterpret_cast<const uchar*>(picture.constData()) + (y * width + x) * 4;
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

WorldAtlas decorated()
{
    QJsonObject json = manifest();
    QJsonObject island = json["island"].toObject();
    // Two spots share the id a, and the first, at x 12, has to win. toObject() copies, so island
    // is written back below, as sprites is.
    island["decorSpots"] = QJsonArray{QJsonObject{{"id", "a"}, {"x", 12}}, QJsonObject{{"id", "a"}, {"x", 2}}};
    json["island"] = island;
    QJsonObject sprites = json["sprites"].toObject();
    sprites["decor/kite"] = sprite(0, 4, 1, 1, 0, 0);
    json["sprites"] = sprites;
    return atlasOf(json);
}

}  // namespace

TEST(IslandComposer, LayersBodyZonesHouseAndDecor)
{
    const WorldAtlas atlas = decorated();
    // No spot has the id z, so the second kite has no place to go.
    const ResolvedIsland island{"meadow", "cottage", "garden", "garden", 0, {{"a", "kite"}, {"z", "kite"}}};
    const QByteArray picture = IslandComposer::compose(atlas, island, std::nullopt);
    ASSERT_EQ(picture.size(), 16 * 8 * 4);
    const quint32 red = 0xff0000ff, green = 0x00ff00ff;
    EXPECT_EQ(pixel(picture, 16, 3, 5), green) << "the body";
    EXPECT_EQ(pixel(picture, 16, 0, 1), red) << "the left zone";
    EXPECT_EQ(pixel(picture, 16, 9, 2), red) << "the right zone at its slot";
    EXPECT_EQ(pixel(picture, 16, 7, 0), red) << "the house";
    EXPECT_EQ(pixel(picture, 16, 12, 0), green) << "decor on the first spot of its id";
    EXPECT_EQ(pixel(picture, 16, 3, 0), 0u);

    // Seeds pick the body by truncating remainder; a missing body leaves the rest.
    EXPECT_EQ(IslandComposer::bodyName(atlas, "meadow", 3), QStringLiteral("body/meadow/1"));
    // The remainder keeps the seed's sign: 3 % 2 is 1, but -1 % 2 is -1. No body has that name, so
    // the picture composed from seed -1 below is empty at (3, 5) and still has its house.
    EXPECT_EQ(IslandComposer::bodyName(atlas, "meadow", -1), QStringLiteral("body/meadow/-1"));
    WorldAtlas four = atlas;
    four.island.bodyVariants = 4;
    // 10007 = 4 × 2501 + 3, hence variant 3.
    EXPECT_EQ(IslandComposer::bodyName(four, "meadow", 10007), QStringLiteral("body/meadow/3"));
    const QByteArray bare = IslandComposer::compose(atlas, {"meadow", "cottage", "garden", "garden", -1, {}}, {});
    EXPECT_EQ(pixel(bare, 16, 3, 5), 0u);
    EXPECT_EQ(pixel(bare, 16, 7, 0), red);
}

TEST(IslandComposer, RecoloursForTheSeasonAndCapsWithSnow)
{
    const WorldAtlas atlas = atlasOf(manifest());
    const ResolvedIsland island{"meadow", "cottage", "garden", "garden", 0, {}};
    const QByteArray summer = IslandComposer::compose(atlas, island, QString("summer"));
    EXPECT_EQ(summer, IslandComposer::compose(atlas, island, std::nullopt)) << "a season without a map changes nothing";
    const QByteArray winter = IslandComposer::compose(atlas, island, QString("winter"));
    const quint32 snow = 0xf6f8fcff, white = 0xffffffff;
    // The zone's first row turns to snow while the row below stays red, since winter gives red no
    // other colour.
    EXPECT_EQ(pixel(winter, 16, 0, 1), snow) << "the top of the zone";
    EXPECT_EQ(pixel(winter, 16, 0, 2), 0xff0000ffu);
    EXPECT_EQ(pixel(winter, 16, 3, 4), snow) << "the body's top row lies in the band";
    EXPECT_EQ(pixel(winter, 16, 3, 5), white) << "green turns white below the snow";

    const QImage thumb = IslandComposer::thumbnail(atlas, "meadow", std::nullopt, std::nullopt, std::nullopt, 0,
                                                   {2, 2, 4, 4});
    ASSERT_EQ(thumb.size(), QSize(4, 4));
    EXPECT_EQ(thumb.pixelColor(0, 0).alpha(), 0) << "no zones, no house";
    // The crop starts at (2, 2), so (1, 3) here is (3, 5) in the picture, the body pixel read in
    // the tests above.
    EXPECT_EQ(thumb.pixelColor(1, 3), QColor(0, 255, 0));
    EXPECT_TRUE(IslandComposer::thumbnail(atlas, "meadow", {}, {}, {}, 0, IslandComposer::house).isNull())
        << "a crop wholly outside the picture gives nothing";
    EXPECT_TRUE(IslandComposer::sprite(atlas, "house/nowhere").isNull());
}
