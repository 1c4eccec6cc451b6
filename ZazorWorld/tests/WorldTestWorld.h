/*
 * Starts from the small manifest() and replaces its geometry, sprites, houses, bodies and palette,
 * while members such as the interiors and seasons stay as they were. worldSheet() paints its
 * blocks exactly where the sprite rectangles of worldManifest() cut them out, so the two must
 * change together; worldAtlas() joins them.
 */
#pragma once

#include "WorldTestAtlas.h"

// An atlas of the real island geometry for the engine's tests: a 130 × 56
// green body, a 40 × 20 brown house with seven windows and a chimney, and a
// 9 × 4 mascot, all on a 130 × 80 sheet.
namespace world_test {

inline QByteArray worldSheet()
{
    QByteArray pixels(130 * 80 * 4, '\0');
    for (qint64 y = 0; y < 80; ++y) {
        for (qint64 x = 0; x < 130; ++x) {
            char* p = pixels.data() + (y * 130 + x) * 4;
            if (y < 56) {
                p[1] = char(160);
            } else if (y < 76 && x < 40) {
                p[0] = char(120);
                p[1] = char(70);
            } else if (y >= 76 && x < 9) {
                p[0] = p[1] = p[2] = char(250);
            } else {
                // Skips the alpha write, so pixels outside the three blocks stay fully
                // transparent.
                continue;
            }
            p[3] = char(255);
        }
    }
    return pixels;
}

inline QJsonObject worldManifest()
{
    QJsonObject json = manifest();
    // The body is 56 high and placed at 64, so it ends at the island's height, 64 + 56 = 120.
    json["island"] = QJsonObject{{"w", 130}, {"h", 120},         {"ty", 64}, {"left", 8}, {"right", 122},
                                 {"slots", QJsonObject{{"left", 10}, {"right", 92}}}, {"zoneWidth", 28},
                                 {"bodyVariants", 1},
                                 {"decorSpots", QJsonArray{QJsonObject{{"id", "pier"}, {"x", 100}}}}};
    // The house covers x 45 to 84 and y 44 to 63, so its bottom row rests just above the ground
    // line at 64. The boat and the three mascot poses share one sheet rectangle and look alike.
    json["sprites"] = QJsonObject{{"body/meadow/0", sprite(0, 0, 130, 56, 0, 64)},
                                  {"house/cottage", sprite(0, 56, 40, 20, 45, 44)},
                                  {"decor/pierboat", sprite(0, 76, 9, 4, 0, 70)},
                                  {"vovuvado/idle", sprite(0, 76, 9, 4, 2, 4)},
                                  {"vovuvado/step", sprite(0, 76, 9, 4, 2, 4)},
                                  {"vovuvado/blink", sprite(0, 76, 9, 4, 2, 4)}};
    QJsonArray windows;
    // The windows start at x 47, 52 and so on to 77, each 3 wide with a gap of 2. The last ends at
    // 79, inside the house.
    for (int i = 0; i < 7; ++i)
        windows.append(QJsonObject{{"id", QString("w%1").arg(i)}, {"x", 47 + 5 * i}, {"y", 50}, {"w", 3}, {"h", 3}});
    json["houses"] = QJsonObject{
        {"cottage", QJsonObject{{"windows", windows},
                                {"chimney", QJsonObject{{"x", 80}, {"y", 40}}},
                                {"roofLine", QJsonArray{QJsonArray{50, 44}, QJsonArray{65, 36}, QJsonArray{80, 44}}}}}};
    json["bodies"] = QJsonObject{{"meadow/0", QJsonObject{{"crystals", QJsonArray{}}}}};
    json["palette"] = QJsonObject{{"glassDay", "#a0c0e0"}, {"glassOff", "#203040"}, {"grass", "#40a040"},
                                  {"grassL", "#60c060"},   {"honey", "#d9b45a"},    {"honeyL", "#f2c96a"},
                                  {"ink", "#2b211b"},      {"waterL", "#6fb7d9"},   {"wood", "#8a5a33"},
                                  {"woodDD", "#3a2414"}};
    return json;
}

inline WorldAtlas worldAtlas()
{
    // The size must match the buffer, 130 * 80 * 4 = 41600 bytes.
    return atlasOf(worldManifest(), worldSheet(), 130, 80);
}

}  // namespace world_test
