/*
 * Builds a WorldAtlas from a JSON manifest and a pixel buffer, and reads colours and alpha back
 * from a PixelRaster for comparison. manifest() includes interiors(), and atlasOf() serialises the
 * JSON and hands it over with the sheet, so a test can alter one member before assembling. Both
 * the sheet and the raster readers use four bytes per pixel, row by row, with alpha last.
 */
#pragma once

#include "ZazorWorld/atlas/WorldAtlas.h"
#include "ZazorWorld/raster/PixelRaster.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QPoint>

// Tiny synthetic atlases for the engine's tests: a manifest with every
// required member and a sheet painted in memory.
namespace world_test {

inline PixelRaster::Color colorAt(const PixelRaster& raster, qint64 x, qint64 y)
{
    // At width 16 the pixel (1, 1) starts at byte (1 * 16 + 1) * 4 = 68. Nothing checks the range,
    // so x and y must lie inside the raster. Reading as uchar keeps 255 from turning into -1 where
    // char is signed.
    const auto* p = reinterpret_cast<const uchar*>(raster.pixels().constData()) + (y * raster.width() + x) * 4;
    return {p[0], p[1], p[2]};
}

// The points where two frames of one size differ in colour, row by row.
inline QList<QPoint> differences(const PixelRaster& a, const PixelRaster& b)
{
    // The loops run over a's size, so b must have the same size. Alpha is ignored, since colorAt
    // reads three channels: pixels that differ in opacity alone are not listed.
    QList<QPoint> points;
    for (qint64 y = 0; y < a.height(); ++y) {
        for (qint64 x = 0; x < a.width(); ++x) {
            if (colorAt(a, x, y) != colorAt(b, x, y))
                points.append(QPoint(int(x), int(y)));
        }
    }
    return points;
}

inline int alphaAt(const PixelRaster& raster, qint64 x, qint64 y)
{
    return uchar(raster.pixels().at((y * raster.width() + x) * 4 + 3));
}

inline QJsonObject sprite(qint64 x, qint64 y, qint64 w, qint64 h, qint64 ox = 0, qint64 oy = 0)
{
    return {{"x", x}, {"y", y}, {"w", w}, {"h", h}, {"ox", ox}, {"oy", oy}};
}

inline QJsonObject interiors()
{
    // The id living is used again by the chair's room and the resident mode, and chair by the
    // plant object and that mode, so a rename has to reach all of them. The slot, the door and the
    // mascot stand on y 19, the last row above ground 20.
    const QJsonObject room{{"id", "living"}, {"x", 0}, {"y", 0}, {"w", 40}, {"h", 20},
                           {"slots", QJsonArray{QJsonObject{{"id", "s1"}, {"x", 10}, {"y", 19}, {"w", 8}, {"h", 8}}}}};
    const QJsonObject layout{{"ground", 20},
                             {"door", QJsonObject{{"x", 30}, {"y", 19}}},
                             {"vovuvado", QJsonObject{{"x", 20}, {"y", 19}}},
                             {"rooms", QJsonArray{room}},
                             {"defaults", QJsonObject{}},
                             {"fx", QJsonArray{}}};
    return {{"size", QJsonObject{{"w", 40}, {"h", 24}}},
            {"houses", QJsonObject{{"cottage", layout}}},
            {"pieces", QJsonObject{{"chair", QJsonObject{{"w", 4}, {"h", 6}, {"room", "living"}}}}},
            {"objects", QJsonObject{{"plant", QJsonArray{"chair"}}}},
            {"xmasLights", QJsonArray{QJsonArray{1, 2}}},
            {"residents", QJsonObject{{"away", QJsonArray{"away"}},
                                      {"modes", QJsonObject{{"none", QJsonObject{{"rooms", QJsonArray{"living"}},
                                                                                  {"pieces", QJsonArray{"chair"}},
                                                                                  {"pose", "sit"}}}}},
                                      {"pants", "#334455"}}}};
}

// A manifest for a 16 × 8 sheet with one body, one zone and one house.
inline QJsonObject manifest()
{
    const QJsonObject island{{"w", 16}, {"h", 8},          {"ty", 3}, {"left", 1}, {"right", 14},
                             {"slots", QJsonObject{{"left", 0}, {"right", 8}}}, {"zoneWidth", 4},
                             {"bodyVariants", 2}};
    // The zone and house rectangles lie in the sheet's red top half and the body in its green
    // bottom half, so a pixel's colour tells which sprite it came from. The winter entry names
    // that same green, #00ff00.
    return {{"version", 1},
            {"image", QJsonObject{{"w", 1}, {"h", 1}}},
            {"island", island},
            {"sprites", QJsonObject{{"body/meadow/0", sprite(0, 4, 16, 4, 0, 4)},
                                    {"zone/garden", sprite(0, 0, 2, 2, 0, 1)},
                                    {"house/cottage", sprite(4, 0, 3, 3, 6, 0)}}},
            {"bodies", QJsonObject{{"meadow/0", QJsonObject{{"crystals", QJsonArray{}}}}}},
            {"houses", QJsonObject{{"cottage", QJsonObject{{"windows", QJsonArray{}}}}}},
            {"seasons", QJsonObject{{"snow", QJsonArray{"winter"}},
                                    {"winter", QJsonObject{{"#00ff00", "#ffffff"}}}}},
            {"vovuvado", QJsonObject{{"lantern", QJsonObject{{"dx", 1}, {"dy", 2}, {"w", 2}, {"h", 3},
                                                             {"off", "#333333"}, {"on", "#ffcc00"},
                                                             {"handle", "#222222"}}}}},
            {"palette", QJsonObject{{"ink", "#101010"}}},
            {"interiors", interiors()}};
}

// The sheet: the top band red, the bottom band green, all opaque.
inline QByteArray sheet(qint64 width = 16, qint64 height = 8)
{
    // The buffer starts at zero, so blue needs no write. The halving is an integer division:
    // height 8 gives four red rows, while height 7 would give three red and four green.
    QByteArray pixels(width * height * 4, '\0');
    for (qint64 i = 0; i < width * height; ++i) {
        const bool top = i / width < height / 2;
        pixels[i * 4] = char(top ? 255 : 0);
        pixels[i * 4 + 1] = char(top ? 0 : 255);
        pixels[i * 4 + 3] = char(255);
    }
    return pixels;
}

inline WorldAtlas atlasOf(const QJsonObject& json, QByteArray pixels = sheet(), qint64 width = 16, qint64 height = 8)
{
    // width and height must describe the buffer: the default sheet is 16 * 8 * 4 = 512 bytes. A
    // caller with another size passes all three.
    return WorldAtlas::assemble(QJsonDocument(json).toJson(), std::move(pixels), width, height);
}

}  // namespace world_test
