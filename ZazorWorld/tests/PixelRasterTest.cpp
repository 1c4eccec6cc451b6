/*
 * Pins down the pixel arithmetic of PixelRaster, a buffer of four bytes per pixel with alpha last
 * and colours not multiplied by it. Small cases with known numbers come first. After them, whole
 * draws are held to drawOneByOne, which sends a block through blend one pixel at a time; blend
 * itself is checked against the formula written out in the test, so a match carries over. The last
 * cases check state kept between calls: which part of a layer has been drawn, and buffers reused
 * or shared by copies.
 */
#include "WorldTestAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

using Color = PixelRaster::Color;
using world_test::alphaAt;
using world_test::colorAt;

namespace {

// Counts by alpha alone, the byte at offset 3 of each pixel, so a painted black pixel counts and
// an empty one does not.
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
    // The first character is dropped even when it is not a #, and the rest must read whole as a
    // hex number of at most 32 bits, of which the low 24 are the colour. So ff9800 becomes
    // 0xf9800, red 15, and #1ff9800 loses its leading 1. A stray letter, a space or nine digits
    // give black, while a plus sign is accepted.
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
    // Over an empty pixel the colour keeps its full strength and just the alpha is halved: 0.5 ×
    // 255 = 127.5, stored as 128. Over the opaque blue below, the colours mix instead and alpha
    // stays 255.
    raster.fill(0, 0, 1, 1, {255, 0, 0}, 0.5);
    EXPECT_EQ(colorAt(raster, 0, 0), Color(255, 0, 0));
    EXPECT_EQ(alphaAt(raster, 0, 0), 128);
    raster.fill(1, 0, 1, 1, {0, 0, 255}, 1);
    raster.fill(1, 0, 1, 1, {255, 0, 0}, 0.5);
    EXPECT_EQ(colorAt(raster, 1, 0), Color(128, 0, 128));
    EXPECT_EQ(alphaAt(raster, 1, 0), 255);

    PixelRaster clipped(10, 10);
    // The square spans -2 to 1 on both axes, so just the 2 × 2 corner at the origin remains.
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
    // Pixels whose squared distance from the centre is at most 4 are painted: (4, 2) gives 0 + 4,
    // while (3, 2) gives 1 + 4 and stays empty. That makes 13 in all.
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
    // Tinting recolours what is painted and keeps alpha, so the empty second pixel must not take
    // on the colour.
    tinted.tint({200, 100, 50}, 1);
    EXPECT_EQ(colorAt(tinted, 0, 0), Color(200, 100, 50));
    EXPECT_EQ(alphaAt(tinted, 1, 0), 0);
    EXPECT_EQ(colorAt(tinted, 1, 0), Color(0, 0, 0));
}

TEST(PixelRaster, RoundsHalvesAwayFromZeroAsTheLibraryDoes)
{
    // Adding 0.5 and flooring would fail here: 0.49999999999999994 + 0.5 is already 1.0 as a
    // double, and 4503599627370497 + 0.5 rounds to 4503599627370498. The values all fit in qint64,
    // which keeps the cast defined.
    const double cases[] = {0.0,   -0.0,  0.5,   -0.5,  1.5,  -1.5, 2.5, -2.5, 0.49999999999999994, -0.49999999999999994,
                            254.5, 127.49999999999999, 1e15 + 0.5, 4503599627370495.5, 4503599627370497.0, -1e17, 3e18};
    for (const double value : cases)
        EXPECT_EQ(pixelNearest(value), static_cast<qint64>(std::round(value))) << value;
}

// Blending by the formula itself, as the world has always blended: over
// empty, half-filled and opaque pixels, at faint, middling and full
// weights, every shortcut lands where the formula does.
TEST(PixelRaster, BlendsEveryPixelByTheFormula)
{
    // Here a is the old coverage and o the new one; dividing by o undoes the alpha weighting. Red
    // 255 at weight 0.5 over opaque black gives o = 1 and red 128; over an empty pixel it gives o
    // = 0.5 and red 255.
    const auto formula = [](std::uint8_t* p, Color color, double weight) {
        if (weight >= 1) {
            p[0] = color.r, p[1] = color.g, p[2] = color.b, p[3] = 255;
            return;
        }
        const double a = p[3] / 255.0;
        const double o = weight + (1 - weight) * a;
        // Nothing is covered, as with weight 0 over alpha 0: returning avoids a division by zero
        // and leaves the bytes alone.
        if (o <= 0)
            return;
        // The lower clamp matters for the weight -0.5: source 255 over an opaque 0 gives -127.5,
        // which would wrap if cast to a byte.
        const auto channel = [&](std::uint8_t source, std::uint8_t dest) {
            return std::uint8_t(
                std::clamp<qint64>(qint64(std::round((weight * source + (1 - weight) * (a * dest)) / o)), 0, 255));
        };
        p[0] = channel(color.r, p[0]);
        p[1] = channel(color.g, p[1]);
        p[2] = channel(color.b, p[2]);
        p[3] = std::uint8_t(std::min<qint64>(qint64(std::round(o * 255)), 255));
    };
    // At 1e-300 over an empty pixel o is still above 0, so the colour bytes are written while
    // alpha rounds to 0; the comparison covers such hidden bytes too.
    const double weights[] = {1e-300, 1e-9, 1.0 / 255, 0.1, 0.18, 0.3, 0.55, 0.6, 0.777, 0.999, 1, 0, -0.5};
    for (const double weight : weights) {
        for (const int destAlpha : {0, 1, 77, 128, 254, 255}) {
            for (int source = 0; source < 256; source += 15) {
                for (int dest = 0; dest < 256; dest += 17) {
                    PixelRaster raster(1, 1);
                    auto* p = reinterpret_cast<std::uint8_t*>(raster.pixels().data());
                    p[0] = std::uint8_t(dest), p[1] = std::uint8_t(255 - dest), p[2] = std::uint8_t(dest / 2);
                    p[3] = std::uint8_t(destAlpha);
                    std::uint8_t expected[4] = {p[0], p[1], p[2], p[3]};
                    const Color colour(std::uint8_t(source), std::uint8_t(255 - source), std::uint8_t(source / 3));
                    formula(expected, colour, weight);
                    raster.blend(0, 0, colour, weight);
                    for (int ch = 0; ch < 4; ++ch)
                        ASSERT_EQ(p[ch], expected[ch]) << "weight " << weight << " over alpha " << destAlpha
                                                       << " source " << source << " dest " << dest << " channel " << ch;
                }
            }
        }
    }
}

namespace {

// A raster of varied colours and alphas (some pixels empty), the same for
// the same seed.
PixelRaster noise(qint64 width, qint64 height, quint32 seed)
{
    PixelRaster raster(width, height);
    auto* p = reinterpret_cast<std::uint8_t*>(raster.pixels().data());
    for (qsizetype i = 0; i < raster.pixels().size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        p[i] = std::uint8_t(seed >> 24);
        // About a fifth of the alpha bytes are forced to 0 or 255, so that empty and opaque
        // pixels, otherwise rare, turn up often.
        if (i % 4 == 3 && (seed >> 8) % 5 == 0)
            p[i] = (seed >> 12) % 2 ? 0 : 255;
    }
    return raster;
}

// The block drawn pixel by pixel, each checked against both buffers.
void drawOneByOne(PixelRaster& into, const PixelRaster& from, qint64 fx, qint64 fy, qint64 fw, qint64 fh, qint64 ax,
                  qint64 ay, double alpha, bool flip)
{
    const auto* s = reinterpret_cast<const std::uint8_t*>(from.pixels().constData());
    for (qint64 i = 0; i < fh; ++i) {
        for (qint64 j = 0; j < fw; ++j) {
            // Mirroring turns the target column, not the source column, so a block cut by the
            // source's edge keeps its place. For the block from column 20, 10 wide, at -8, column
            // is 1 - j: source columns 20 and 21 land on 1 and 0, and the rest falls outside.
            const qint64 column = flip ? ax + (fw - 1 - j) : ax + j, row = ay + i, sx = fx + j, sy = fy + i;
            if (column < 0 || column >= into.width() || row < 0 || row >= into.height() || sx < 0
                || sx >= from.width() || sy < 0 || sy >= from.height())
                continue;
            const std::uint8_t* px = s + (sy * from.width() + sx) * 4;
            if (px[3] != 0)
                into.blend(column, row, {px[0], px[1], px[2]}, alpha * px[3] / 255.0);
        }
    }
}

}  // namespace

// Blocks drawn whole, clipped at each edge, mirrored, faded, over empty and
// painted pixels, land exactly as drawn one pixel at a time; a tint too.
TEST(PixelRaster, BlocksAndTintsMatchPixelByPixelDrawing)
{
    const PixelRaster source = noise(23, 17, 7);
    // The block fx, fy, fw, fh is taken from the 23 × 17 source and placed at ax, ay in a 31 × 22
    // target. Among the blocks are some larger than the source, one wholly outside the target, one
    // of zero width and one at strength 0.
    const struct {
        qint64 fx, fy, fw, fh, ax, ay;
        double alpha;
        bool flip;
    } cases[] = {
        {0, 0, 23, 17, 4, 3, 1, false},    {0, 0, 23, 17, 4, 3, 1, true},     {0, 0, 23, 17, -5, -4, 0.55, false},
        {0, 0, 23, 17, -5, -4, 0.55, true}, {3, 2, 30, 20, 20, 12, 0.8, false}, {3, 2, 30, 20, 20, 12, 0.8, true},
        {-4, -3, 12, 9, 0, 0, 1, false},   {-4, -3, 12, 9, 25, 0, 1, true},    {5, 5, 4, 4, 40, 40, 1, false},
        {0, 0, 23, 17, 2, 2, 0, false},    {20, 0, 10, 17, -8, 1, 0.3, true},  {0, 0, 0, 5, 1, 1, 1, false},
    };
    for (const auto& c : cases) {
        for (const quint32 seed : {1u, 2u}) {
            PixelRaster whole = noise(31, 22, seed);
            PixelRaster byPixel = whole;
            whole.draw(source.pixels(), source.width(), c.fx, c.fy, c.fw, c.fh, c.ax, c.ay, c.alpha, c.flip);
            drawOneByOne(byPixel, source, c.fx, c.fy, c.fw, c.fh, c.ax, c.ay, c.alpha, c.flip);
            EXPECT_EQ(whole.pixels(), byPixel.pixels())
                << c.fx << "," << c.fy << " " << c.fw << "x" << c.fh << " at " << c.ax << "," << c.ay << " alpha "
                << c.alpha << (c.flip ? " mirrored" : "") << " seed " << seed;
        }
    }

    for (const double alpha : {0.12, 0.5, 0.87, 1.0}) {
        PixelRaster tinted = noise(19, 7, 3);
        const PixelRaster before = tinted;
        tinted.tint({200, 40, 90}, alpha);
        const auto* b = reinterpret_cast<const std::uint8_t*>(before.pixels().constData());
        const auto* t = reinterpret_cast<const std::uint8_t*>(tinted.pixels().constData());
        for (qsizetype i = 0; i < before.pixels().size(); i += 4) {
            for (int ch = 0; ch < 4; ++ch) {
                const std::uint8_t tint = ch == 0 ? 200 : ch == 1 ? 40 : 90;
                // Alpha and empty pixels pass through unchanged; elsewhere the tint ignores how
                // covered the pixel is. At 0.5 a red of 101 goes to 0.5 × 200 + 0.5 × 101 = 150.5,
                // stored as 151.
                const auto expected = ch == 3 || b[i + 3] == 0
                    ? b[i + ch]
                    : std::uint8_t(std::clamp<qint64>(qint64(std::round(alpha * tint + (1 - alpha) * b[i + ch])), 0, 255));
                ASSERT_EQ(t[i + ch], expected) << "pixel " << i / 4 << " channel " << ch << " alpha " << alpha;
            }
        }
    }
}

// A picture laid at full strength over an opaque one (the foreground over
// the sky): every part-covered alpha over every pair of channel values lands
// where blending pixel by pixel does.
TEST(PixelRaster, PartCoveredPixelsOverOpaqueOnesMatchTheBlendForEveryValue)
{
    PixelRaster source(256, 256);
    PixelRaster opaque(256, 256);
    auto* s = reinterpret_cast<std::uint8_t*>(source.pixels().data());
    auto* d = reinterpret_cast<std::uint8_t*>(opaque.pixels().data());
    // Red pairs x over y and green y over x, so the 65536 pixels hold every pair of source and
    // target values once per channel; blue does so too, as x + y wraps.
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x, s += 4, d += 4) {
            s[0] = std::uint8_t(x), s[1] = std::uint8_t(y), s[2] = std::uint8_t(255 - x);
            d[0] = std::uint8_t(y), d[1] = std::uint8_t(x), d[2] = std::uint8_t(x + y), d[3] = 255;
        }
    }
    for (int k = 1; k < 255; ++k) {
        auto* a = reinterpret_cast<std::uint8_t*>(source.pixels().data());
        for (qsizetype i = 3; i < source.pixels().size(); i += 4)
            a[i] = std::uint8_t(k);
        PixelRaster whole = opaque;
        PixelRaster byPixel = opaque;
        whole.draw(source, 0, 0, 1);
        drawOneByOne(byPixel, source, 0, 0, 256, 256, 0, 0, 1, false);
        ASSERT_EQ(whole.pixels(), byPixel.pixels()) << "alpha " << k;
    }
}

// Art of opaque runs, part-covered and empty pixels, laid at several
// strengths, mirrored or not, over rows that are empty, painted or mixed,
// lands as drawn one pixel at a time.
TEST(PixelRaster, OpaqueRunsOverEmptyAndPaintedRowsMatchPixelByPixelDrawing)
{
    PixelRaster art(29, 6);
    auto* s = reinterpret_cast<std::uint8_t*>(art.pixels().data());
    for (qsizetype i = 0; i < art.pixels().size() / 4; ++i, s += 4) {
        const qsizetype x = i % 29;
        s[0] = std::uint8_t(7 * i), s[1] = std::uint8_t(255 - 3 * i), s[2] = std::uint8_t(11 * x);
        // Columns 12 and 25 are empty, 8, 17 and 26 part-covered, and the rest form opaque runs of
        // two to eight pixels.
        s[3] = x % 13 == 12 ? 0 : x % 9 == 8 ? 140 : 255;
    }
    PixelRaster rows = noise(33, 8, 5);
    auto* p = reinterpret_cast<std::uint8_t*>(rows.pixels().data());
    for (qint64 y = 0; y < rows.height(); ++y) {
        for (qint64 x = 0; x < rows.width(); ++x) {
            // Rows 0, 3 and 6 become empty, rows 1, 4 and 7 empty in stretches of four, and rows 2
            // and 5 stay noise. The colour bytes remain under a zero alpha and must not leak into
            // the result.
            std::uint8_t& alpha = p[(y * rows.width() + x) * 4 + 3];
            if (y % 3 == 0 || (y % 3 == 1 && x % 7 < 4))
                alpha = 0;
        }
    }
    for (const double alpha : {1.0, 0.999, 0.87, 0.55, 0.3, 1e-300}) {
        for (const bool flip : {false, true}) {
            for (const qint64 ax : {-3, 0, 5}) {
                PixelRaster whole = rows;
                PixelRaster byPixel = rows;
                whole.draw(art.pixels(), art.width(), 0, 0, art.width(), art.height(), ax, 1, alpha, flip);
                drawOneByOne(byPixel, art, 0, 0, art.width(), art.height(), ax, 1, alpha, flip);
                EXPECT_EQ(whole.pixels(), byPixel.pixels())
                    << "alpha " << alpha << (flip ? " mirrored" : "") << " at " << ax;
            }
        }
    }
}

// A layer drawn into a small part of the picture (the islands over the sky)
// tints, lays over another and clears as the same layer written through
// whole does, and after a clear it starts empty again.
TEST(PixelRaster, ALayerDrawnInPartActsAsTheWholeLayer)
{
    const PixelRaster art = noise(23, 17, 5);
    for (const bool flip : {false, true}) {
        PixelRaster layer(60, 40);
        layer.fill(10, 8, 6, 5, {30, 200, 40}, 0.6);
        layer.draw(art.pixels(), art.width(), 0, 0, art.width(), art.height(), 44, 30, 1, flip);
        layer.blend(2, 37, {5, 6, 7}, 0.4);
        PixelRaster whole = layer;
        whole.pixels();  // written through: taken whole from here on

        layer.tint({200, 40, 90}, 0.35);
        whole.tint({200, 40, 90}, 0.35);
        // Reading through as_const picks the const pixels(); the other overload would mark layer
        // as whole and defeat the draws below.
        EXPECT_EQ(std::as_const(layer).pixels(), whole.pixels());
        for (const double alpha : {1.0, 0.55}) {
            PixelRaster overPart = noise(60, 40, 9);
            PixelRaster overWhole = overPart;
            overPart.draw(layer, -3, 2, alpha);
            overWhole.draw(whole, -3, 2, alpha);
            EXPECT_EQ(overPart.pixels(), overWhole.pixels()) << (flip ? "mirrored " : "") << alpha;
        }

        const PixelRaster layerCleared = [&] {
            PixelRaster cleared = layer;
            cleared.clear();
            return cleared;
        }();
        EXPECT_EQ(std::as_const(layerCleared).pixels(), PixelRaster(60, 40).pixels());
        PixelRaster again = layerCleared;
        // Old marks left behind by clear would show up here as changes to the sky outside this 3 ×
        // 3 square.
        again.fill(50, 1, 3, 3, {1, 2, 3});
        PixelRaster sky = noise(60, 40, 4);
        PixelRaster expected = sky;
        sky.draw(again, 0, 0);
        expected.fill(50, 1, 3, 3, {1, 2, 3});
        EXPECT_EQ(std::as_const(sky).pixels(), expected.pixels());
    }
}

// A frame laid on the same sky again and again: each time a copy of the
// sky, the sky untouched by what is drawn over it, and the frame's own
// buffer kept; a copy someone else still holds keeps its pixels.
TEST(PixelRaster, AssignedOverAndOverACopyOfTheSkyInItsOwnBuffer)
{
    const PixelRaster sky = noise(30, 20, 3);
    const QByteArray skyPixels = sky.pixels();
    PixelRaster frame(30, 20);
    frame.fill(0, 0, 30, 20, {9, 9, 9});
    // The address is read through the const overload, because mutable access to a QByteArray may
    // detach and move the data.
    const char* buffer = std::as_const(frame).pixels().constData();
    for (int i = 0; i < 3; ++i) {
        frame.assign(sky);
        EXPECT_EQ(std::as_const(frame).pixels(), skyPixels) << i;
        EXPECT_EQ(std::as_const(frame).pixels().constData(), buffer) << i;
        frame.fill(4 + i, 5, 3, 3, {250, 0, 0});
        frame.tint({0, 0, 200}, 0.5);
        EXPECT_EQ(sky.pixels(), skyPixels) << i;
    }
    // If held shares the frame's buffer, assign has to give the frame another one before writing,
    // so the address is no longer compared from here on.
    const PixelRaster held = frame;
    const QByteArray heldPixels = held.pixels();
    frame.assign(sky);
    EXPECT_EQ(held.pixels(), heldPixels);
    EXPECT_EQ(std::as_const(frame).pixels(), skyPixels);
    PixelRaster other(8, 8);
    // Assigning to a raster of another size takes over the sky's dimensions; the tint that follows
    // must still leave the sky alone.
    other.assign(sky);
    EXPECT_EQ(other.width(), 30);
    EXPECT_EQ(std::as_const(other).pixels(), skyPixels);
    other.tint({0, 0, 200}, 0.5);
    EXPECT_EQ(sky.pixels(), skyPixels);
}
