/*
 * Builds the JSON for a small character whose parts are grids of letters. Parts with their own
 * vertical position use row(), which pairs a y with its text, while the others list bare strings.
 * The colours run from #000001 to #00000b, so a rendered pixel can be traced back to one name.
 */
#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

// A tiny character sheet for the composition tests: a 20 × 16 canvas, one
// grid per part, colours named by what they are.
namespace world_test {

inline QJsonArray row(qint64 y, const char* text)
{
    // row(4, "TDT") gives the array [4, "TDT"].
    return {y, QString::fromUtf8(text)};
}

inline QJsonObject character()
{
    const QJsonObject colors{{"ink", "#000001"},   {"mouth", "#000002"}, {"cheek", "#000003"},
                             {"elderHair", "#000004"}, {"apron", "#000005"}, {"pants", "#000006"},
                             {"glass", "#000007"}, {"cap", "#000008"},    {"capShade", "#000009"},
                             {"bow", "#00000a"},   {"spark", "#00000b"}};
    // The ground strip lies on y 15, the last row of the canvas, and spans its full width of 20.
    // Names must agree across members: the first cat is plain, which has to exist among the cat's
    // grids. The kid has its own leg row at 7, one above the adult's 8. Wave, blink and spark have
    // different periods, 2000, 600 and 1000, so changing one shifts the times at which they
    // coincide.
    return {{"w", 20},
            {"h", 16},
            {"ox", 4},
            {"oy", 2},
            {"colors", colors},
            {"ground", QJsonArray{QJsonObject{{"x", 0}, {"y", 15}, {"w", 20}, {"c", "#0000ff"}}}},
            {"face", QJsonArray{"SSS", "SES", "mSc"}},
            {"hair", QJsonObject{{"short", QJsonArray{"HHH"}}, {"long", QJsonArray{"HHH", "H.H"}}}},
            {"outfits", QJsonObject{{"tee", QJsonArray{row(4, "TDT"), row(6, "TAT")}},
                                    {"dress", QJsonArray{row(4, "DDD")}}}},
            {"legs", QJsonArray{row(8, "P.P")}},
            {"dressLegs", QJsonArray{row(8, "S.S")}},
            {"shoes", QJsonArray{row(9, "B.B")}},
            {"bean", QJsonObject{{"top", 1}, {"rows", QJsonArray{"BBB", "BEB", "mKm"}},
                                 {"shine", QJsonArray{QJsonObject{{"x", 0}, {"y", 1}}}}}},
            {"animal", QJsonObject{{"top", 0}, {"rows", QJsonArray{"OWO", "OEk"}}}},
            {"ears", QJsonObject{{"fox", QJsonArray{"O.O"}}}},
            {"accessories", QJsonObject{{"glasses", QJsonArray{row(1, "KWK")}}}},
            {"animalAccessories", QJsonObject{}},
            {"kid", QJsonObject{{"shift", 2}, {"outfitTo", 4}, {"legs", QJsonArray{row(7, "P.P")}},
                                {"hem", QJsonArray{row(7, "TTT")}}, {"beanTrim", 1}}},
            {"pets", QJsonObject{{"colors", QJsonObject{{"pink", "#ff00ff"}, {"collar", "#ff0000"}}},
                                 {"wag", 300},
                                 {"first", QJsonObject{{"cat", "plain"}}},
                                 {"grids", QJsonObject{{"cat", QJsonObject{{"plain", QJsonArray{"OOOOOOOOO", "EOOOt", "OOOOu", "nCB"}}}}}}}},
            {"wave", QJsonObject{{"x", 5}, {"y", 4}, {"period", 2000}, {"on", 1000}, {"step", 250}}},
            {"bob", 500},
            {"blink", QJsonObject{{"period", 600}, {"on", 100}}},
            {"spark", QJsonObject{{"x", 10}, {"y", 0}, {"period", 1000}, {"on", 400}, {"step", 200}}}};
}

}  // namespace world_test
