/*
 * Checks how a character sheet is read from JSON: what loads, what is tolerated and what is
 * refused. The cases start from the valid sheet that character() builds, mostly altered before
 * decoding. Colour text is the lenient part, while a missing key or an impossible number must
 * throw JsonDecodingError.
 */
#include "WorldTestCharacter.h"

#include "ZazorWorld/character/PixelCharacter.h"
#include "api/client/JsonDecodingError.h"

using world_test::character;
using world_test::row;

TEST(PixelCharacter, DecodesTheSheetStrictly)
{
    const PixelCharacter sheet = PixelCharacter::fromJson(character());
    EXPECT_EQ(sheet.w, 20);
    EXPECT_EQ(sheet.outfits.value("tee").first(), (PixelCharacter::Row{4, {"T", "D", "T"}}));
    EXPECT_EQ(sheet.named("ink"), PixelRaster::Color(0, 0, 1));
    EXPECT_EQ(sheet.named("nothing"), PixelRaster::Color(0, 0, 0));

    QJsonObject extra = character();
    // A third element in a row is ignored. The emoji takes two UTF-16 units, so counting QChars
    // would give more than the two cells expected.
    extra["legs"] = QJsonArray{QJsonArray{4, "AB", 7}, row(5, "é🙂")};
    const PixelCharacter decoded = PixelCharacter::fromJson(extra);
    EXPECT_EQ(decoded.legs.first(), (PixelCharacter::Row{4, {"A", "B"}}));
    EXPECT_EQ(decoded.legs.last().line.size(), 2) << "a cell is a user-perceived character";

    QJsonObject emptyOutfits = character();
    emptyOutfits["outfits"] = QJsonObject{};
    EXPECT_NO_THROW(PixelCharacter::fromJson(emptyOutfits));

    // Undefined is a marker here: the loop removes that key instead of writing a value.
    const std::initializer_list<std::pair<const char*, QJsonValue>> faults{
        {"spark", QJsonValue::Undefined},
        {"legs", QJsonArray{QJsonArray{4}}},
        {"bob", 0},
        {"blink", QJsonObject{{"period", 0}, {"on", 0}}},
        {"w", -1},
        {"ground", QJsonArray{QJsonObject{{"x", 0}, {"y", 15}, {"w", -3}, {"c", "#0000ff"}}}},
    };
    // Any colour text loads, read by the hex rule.
    const std::initializer_list<std::pair<const char*, PixelRaster::Color>> colours{
        {"#abc", {0, 10, 188}}, {"#00ff00", {0, 255, 0}}, {"#80ff0000", {255, 0, 0}}, {"#", {0, 0, 0}},
        {"#zz", {0, 0, 0}}};
    // "#abc" is the number 0xabc, so red is 0, green 0x0a = 10 and blue 0xbc = 188, not the CSS
    // shorthand.
    for (const auto& [text, colour] : colours) {
        QJsonObject coloured = character();
        coloured["colors"] = QJsonObject{{"ink", text}};
        coloured["ground"] = QJsonArray{QJsonObject{{"x", 0}, {"y", 15}, {"w", 3}, {"c", text}}};
        PixelCharacter sheet;
        ASSERT_NO_THROW(sheet = PixelCharacter::fromJson(coloured)) << text;
        EXPECT_EQ(sheet.named("ink"), colour) << text;
        EXPECT_EQ(PixelRaster::Color(sheet.ground.first().c), colour) << text;
    }
    for (const auto& [key, value] : faults) {
        QJsonObject broken = character();
        if (value.isUndefined())
            broken.remove(QLatin1String(key));
        else
            broken[QLatin1String(key)] = value;
        EXPECT_THROW(PixelCharacter::fromJson(broken), JsonDecodingError) << key;
    }
}
