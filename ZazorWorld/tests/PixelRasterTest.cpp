#include "WorldTestAtlas.h"

using Color = PixelRaster::Color;
using world_test::alphaAt;
using world_test::colorAt;

namespace {

int painted(const PixelRaster& raster)
{
    int count = 0;
    for (qsizetype i = 3; i < raster.pixels().size(); i += 4)
        count += raster.pixels().at(i) != 0;
    return count;
}

}  // namespace

TEST(PixelRaster, ReadsColourTextsByTheWorldsRule)
{
    const struct {
        const char* text;
        Color expected;
    } cases[] = {
        {"#ff9800", {255, 152, 0}}, {"#FFF", {0, 15, 255}},  {"ff9800", {15, 152, 0}}, {"#1ff9800", {255, 152, 0}},
        {"", {0, 0, 0}},            {"#", {0, 0, 0}},         {"#12x456", {0, 0, 0}},   {"#123456789", {0, 0, 0}},
        {"#+ff0000", {255, 0, 0}},  {"# ff0000", {0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Color(QString::fromLatin1(c.text)), c.expected) << c.text;
    EXPECT_EQ(Color::mix({0, 0, 0}, {255, 255, 255}, 0.5), Color(128, 128, 128));
    EXPECT_EQ(Color::mix({0, 0, 0}, {255, 255, 255}, 0), Color(0, 0, 0));
    EXPECT_EQ(Color::mix({0, 0, 0}, {255, 255, 255}, 1), Color(255, 255, 255));
}

TEST(PixelRaster, FillsBlendsAndClips)
{
    PixelRaster small(3, 2);
    EXPECT_EQ(small.pixels(), QByteArray(24, '\0'));

    PixelRaster raster(10, 10);
    raster.fill(0, 0, 1, 1, {255, 0, 0}, 0.5);
    EXPECT_EQ(colorAt(raster, 0, 0), Color(255, 0, 0));
    EXPECT_EQ(alphaAt(raster, 0, 0), 128);
    raster.fill(1, 0, 1, 1, {0, 0, 255}, 1);
    raster.fill(1, 0, 1, 1, {255, 0, 0}, 0.5);
    EXPECT_EQ(colorAt(raster, 1, 0), Color(128, 0, 128));
    EXPECT_EQ(alphaAt(raster, 1, 0), 255);

    PixelRaster clipped(10, 10);
    clipped.fill(-2, -2, 4, 4, {1, 2, 3}, 1);
    EXPECT_EQ(painted(clipped), 4);
    EXPECT_EQ(alphaAt(clipped, 1, 1), 255);
    for (const auto& [x, y, w, h, alpha] : {std::tuple{20, 0, 3, 3, 1.0}, {0, 0, 0, 3, 1.0}, {0, 0, 3, -1, 1.0},
                                            {0, 0, 3, 3, 0.0}, {0, 0, 3, 3, -1.0}}) {
        PixelRaster untouched(10, 10);
        untouched.fill(x, y, w, h, {9, 9, 9}, alpha);
        EXPECT_EQ(painted(untouched), 0);
    }
    PixelRaster opaque(2, 1);
    opaque.fill(0, 0, 2, 1, {7, 8, 9}, 3);
    EXPECT_EQ(alphaAt(opaque, 1, 0), 255);
}

TEST(PixelRaster, DrawsDiscsBlocksAndTints)
{
    PixelRaster disc(9, 9);
    disc.disc(4, 4, 2, {1, 1, 1}, 1);
    EXPECT_EQ(painted(disc), 13);
    EXPECT_EQ(alphaAt(disc, 4, 2), 255);
    EXPECT_EQ(alphaAt(disc, 3, 2), 0);

    // A, B, C in a row; the last pixel transparent.
    QByteArray source;
    for (const auto& [r, a] : {std::pair{10, 255}, {20, 255}, {30, 255}, {40, 0}})
        source += QByteArray(1, char(r)) + QByteArray(2, '\0') + QByteArray(1, char(a));
    PixelRaster flipped(10, 1);
    flipped.fill(8, 0, 1, 1, {99, 0, 0}, 1);
    flipped.draw(source, 4, 0, 0, 3, 1, 5, 0, 1, true);
    EXPECT_EQ(colorAt(flipped, 5, 0).r, 30);
    EXPECT_EQ(colorAt(flipped, 6, 0).r, 20);
    EXPECT_EQ(colorAt(flipped, 7, 0).r, 10);
    flipped.draw(source, 4, 3, 0, 1, 1, 8, 0, 1, false);
    EXPECT_EQ(colorAt(flipped, 8, 0).r, 99) << "a transparent source pixel leaves the destination alone";

    PixelRaster half(1, 1);
    half.draw(source, 4, 0, 0, 1, 1, 0, 0, 0.5, false);
    EXPECT_EQ(colorAt(half, 0, 0).r, 10);
    EXPECT_EQ(alphaAt(half, 0, 0), 128);

    // A block reaching beyond its buffer reads only what lies inside it.
    PixelRaster beyond(4, 4);
    beyond.draw(source, 4, 2, 0, 5, 5, 0, 0, 1, false);
    EXPECT_EQ(painted(beyond), 1);

    PixelRaster tinted(2, 1);
    tinted.fill(0, 0, 1, 1, {10, 20, 30}, 1);
    tinted.tint({200, 100, 50}, 1);
    EXPECT_EQ(colorAt(tinted, 0, 0), Color(200, 100, 50));
    EXPECT_EQ(alphaAt(tinted, 1, 0), 0);
    EXPECT_EQ(colorAt(tinted, 1, 0), Color(0, 0, 0));
}
