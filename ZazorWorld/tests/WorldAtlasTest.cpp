/*
 * Feeds the atlas loader a valid manifest and damaged copies of it, and checks what is read and
 * which error is thrown. Tests start from manifest(), and with() changes one nested member at a
 * time, so a failure points at that change. Missing members and wrong types must give
 * JsonDecodingError, while values that decode but break a drawing rule must give a LoadError of
 * kind invalid. The last test encodes a real PNG with pngOf to follow the path from file bytes to
 * cut sprites.
 */
#include "WorldTestAtlas.h"

#include "api/client/JsonDecodingError.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <functional>
#include <limits>

using world_test::atlasOf;
using world_test::manifest;
using world_test::sprite;

namespace {

// Added to even 1 this passes the range of qint64, so a bounds check that simply sums position and
// size would overflow.
constexpr qint64 largest = std::numeric_limits<qint64>::max();

// Sets a nested member of a JSON object along a path of keys.
QJsonObject with(QJsonObject object, const QStringList& path, const QJsonValue& value)
{
    // The path must hold at least one key. Each level takes the object by value, changes the
    // member below it and inserts the result again, so the caller's object is untouched. A key
    // missing on the way reads as an empty object and is created.
    if (path.size() == 1) {
        // An undefined value means removal, which is how the tests below leave out a required
        // member.
        if (value.isUndefined())
            object.remove(path.first());
        else
            object.insert(path.first(), value);
        return object;
    }
    object.insert(path.first(), with(object.value(path.first()).toObject(), path.mid(1), value));
    return object;
}

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

TEST(WorldAtlas, LoadsAManifestWithoutItsOptionalMembers)
{
    const WorldAtlas atlas = atlasOf(manifest());
    EXPECT_EQ(atlas.version, 1);
    EXPECT_EQ(atlas.width, 16) << "the sheet's size comes from the sheet, not the manifest";
    EXPECT_EQ(atlas.height, 8);
    EXPECT_FALSE(atlas.island.decorSpots);
    EXPECT_FALSE(atlas.houses.value("cottage").chimney);
    EXPECT_FALSE(atlas.houses.value("cottage").roofLine);
    EXPECT_EQ(atlas.sprites.value("house/cottage"), (WorldAtlas::Sprite{4, 0, 3, 3, 6, 0}));
    EXPECT_EQ(atlas.lantern.handle, QStringLiteral("#222222"));
    EXPECT_EQ(atlas.snowSeasons, QStringList{"winter"});
    EXPECT_EQ(atlas.seasonMaps.keys(), QStringList{"winter"});

    const Interiors& interiors = atlas.interiors;
    EXPECT_EQ(interiors.size.w, 40);
    const Interiors::Layout* cottage = interiors.layout("castle");
    ASSERT_TRUE(cottage) << "a house without a layout shows the cottage's";
    EXPECT_EQ(cottage->ground, 20);
    EXPECT_FALSE(cottage->allow);
    EXPECT_FALSE(cottage->rooms.first().rug);
    EXPECT_FALSE(cottage->rooms.first().slots.first().wall);
    EXPECT_FALSE(interiors.pieces.value("chair").flat);
    EXPECT_FALSE(interiors.pieces.value("chair").fx);
    EXPECT_EQ(interiors.residents.modes.value("none").pose, QStringLiteral("sit"));
    // A copy is emptied, so the cottage pointer into the original stays valid. With the cottage
    // itself gone there is nothing to fall back to and layout returns null.
    Interiors bare = interiors;
    bare.houses.clear();
    EXPECT_EQ(bare.layout("cottage"), nullptr);
}

TEST(WorldAtlas, ReadsSeasonsAsListsOrColourMaps)
{
    // The form of the value decides, not its key: a list counts only under "snow", a list under
    // "autumn" is ignored, and an object under "snow" is a colour map, not a list of snowy
    // seasons.
    const struct {
        QJsonObject seasons;
        QStringList snow;
        QStringList maps;
    } cases[] = {
        {{{"snow", QJsonArray{"winter", "newyear"}}, {"winter", QJsonObject{{"#00ff00", "#008800"}}}},
         {"winter", "newyear"},
         {"winter"}},
        {{{"autumn", QJsonArray{"x"}}}, {}, {}},
        {{{"snow", QJsonObject{{"#000000", "#ffffff"}}}}, {}, {"snow"}},
    };
    for (const auto& c : cases) {
        const WorldAtlas atlas = atlasOf(with(manifest(), {"seasons"}, c.seasons));
        EXPECT_EQ(atlas.snowSeasons, c.snow);
        EXPECT_EQ(atlas.seasonMaps.keys(), c.maps);
    }
    // A number is neither a list nor a colour map.
    EXPECT_THROW(atlasOf(with(manifest(), {"seasons"}, QJsonObject{{"winter", 3}})), JsonDecodingError);
}

TEST(WorldAtlas, RefusesManifestsThatAreIncompleteOrBreakTheDrawingRules)
{
    // Every entry lacks a member or has one of the wrong type. The image's "h" is required even
    // though the atlas takes its size from the sheet.
    const std::function<QJsonObject()> decodingFaults[] = {
        [] { return with(manifest(), {"vovuvado"}, QJsonValue::Undefined); },
        [] { return with(manifest(), {"vovuvado", "lantern", "handle"}, QJsonValue::Undefined); },
        [] { return with(manifest(), {"interiors", "residents"}, QJsonValue::Undefined); },
        [] { return with(manifest(), {"image", "h"}, QJsonValue::Undefined); },
        [] { return with(manifest(), {"island", "bodyVariants"}, "2"); },
        [] {
            // The slot lacks only "h"; room and layout around it are complete, so the error has to
            // come from the slot.
            QJsonObject slot{{"id", "s"}, {"x", 1}, {"y", 1}, {"w", 1}};
            QJsonObject room{{"id", "r"}, {"x", 0}, {"y", 0}, {"w", 1}, {"h", 1}, {"slots", QJsonArray{slot}}};
            QJsonObject layout = world_test::interiors()["houses"].toObject()["cottage"].toObject();
            layout["rooms"] = QJsonArray{room};
            return with(manifest(), {"interiors", "houses", "cottage"}, layout);
        },
    };
    for (const auto& make : decodingFaults)
        EXPECT_THROW(atlasOf(make()), JsonDecodingError);

    // These all decode, but their values are refused. On the 16 by 8 sheet the first sprite ends
    // at column 15 + 2 = 17 and the second at row 7 + 2 = 9.
    const std::function<QJsonObject()> ruleFaults[] = {
        [] { return with(manifest(), {"sprites", "zone/garden"}, sprite(15, 0, 2, 2)); },
        [] { return with(manifest(), {"sprites", "zone/garden"}, sprite(0, 7, 1, 2)); },
        [] { return with(manifest(), {"sprites", "zone/garden"}, sprite(-1, 0, 1, 1)); },
        [] { return with(manifest(), {"sprites", "zone/garden"}, sprite(2, 2, -1, 1)); },
        [] { return with(manifest(), {"island", "bodyVariants"}, 0); },
        [] { return with(manifest(), {"island", "w"}, -4); },
        [] { return with(manifest(), {"island", "ty"}, 7); },
        [] { return with(manifest(), {"interiors", "size", "h"}, -1); },
        [] {
            // The effect has a "w" but no "h". Unlike the slot above, this is expected as a broken
            // rule and not as a decoding error.
            return with(manifest(), {"interiors", "pieces", "aquarium"},
                        QJsonObject{{"w", 4}, {"h", 4}, {"room", "living"},
                                    {"fx", QJsonObject{{"kind", "water"}, {"w", 2}}}});
        },
        [] { return with(manifest(), {"palette", "ink"}, "#fff"); },
        [] { return with(manifest(), {"seasons", "winter"}, QJsonObject{{"green", "#ffffff"}}); },
        [] { return with(manifest(), {"vovuvado", "lantern", "on"}, "ffcc00"); },
        [] { return with(manifest(), {"palette", "ink"}, "#ffffff\n"); },
        // Numbers whose sums pass the largest integer.
        [] { return with(manifest(), {"sprites", "zone/garden"}, sprite(1, 0, largest, 1)); },
        [] { return with(manifest(), {"sprites", "zone/garden"}, sprite(0, 1, 1, largest)); },
        [] { return with(manifest(), {"island", "ty"}, largest - 1); },
    };
    // Checks the kind as well as the type, which EXPECT_THROW cannot do. A JsonDecodingError is
    // not handled here, so a fault reported at the wrong stage fails the test.
    const auto refused = [](const std::function<WorldAtlas()>& load) {
        try {
            load();
            ADD_FAILURE() << "an atlas that breaks a drawing rule loaded";
        } catch (const WorldAtlas::LoadError& error) {
            EXPECT_EQ(error.kind(), WorldAtlas::LoadError::Kind::invalid);
        }
    };
    // In the call after the loop, (2^62 + 16) × 8 × 4 bytes is 2^67 + 512, which leaves 512 modulo
    // 2^64, exactly the size of a 16 by 8 sheet. Comparing the product alone would accept it.
    for (const auto& make : ruleFaults)
        refused([&make] { return atlasOf(make()); });
    // Sides whose product wraps round to the size of the pixels given.
    refused([] { return atlasOf(manifest(), world_test::sheet(), (qint64(1) << 62) + 16, 8); });
}

TEST(WorldAtlas, DecodesTheSheetAndCutsSprites)
{
    // Red encodes the column and green the row, so every pixel's colour tells where it was cut
    // from.
    QImage sheet(6, 5, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 5; ++y)
            sheet.setPixelColor(x, y, QColor(x * 40, y * 50, 0));
    }
    sheet.setPixelColor(0, 0, QColor(255, 0, 0, 128));
    // Replaces all the sprites, because the manifest's own would not fit: the cottage starts at
    // column 4 and is 3 wide, past the 6 columns here. The new one ends exactly at the edges, 2 +
    // 4 = 6 and 3 + 2 = 5.
    QJsonObject json = with(manifest(), {"sprites"}, QJsonObject{{"cut", sprite(2, 3, 4, 2)}});
    json = with(json, {"island", "h"}, 5);
    const WorldAtlas atlas = WorldAtlas::fromData(QJsonDocument(json).toJson(), pngOf(sheet));
    EXPECT_EQ(atlas.width, 6);
    // Red 255 at alpha 128 is stored as 128, or 0x80, in the order red, green, blue, alpha. The
    // explicit length is needed because the bytes contain zeros, which would end the string early.
    EXPECT_EQ(atlas.pixels.left(4), QByteArray("\x80\x00\x00\x80", 4)) << "the sheet is premultiplied";

    const QImage cut = atlas.image("cut");
    ASSERT_EQ(cut.size(), QSize(4, 2));
    // Pixel (0, 0) of the cut is (2, 3) of the sheet, so 2 × 40 and 3 × 50; the opposite corner is
    // (5, 4).
    EXPECT_EQ(cut.pixelColor(0, 0), QColor(80, 150, 0));
    EXPECT_EQ(cut.pixelColor(3, 1), QColor(200, 200, 0));
    EXPECT_TRUE(atlas.image("nothing").isNull());
    EXPECT_TRUE(WorldAtlas::qImage(QByteArray(), 0, 0).isNull());

    try {
        // The manifest is the one that loaded above, so only the sheet can be the cause.
        WorldAtlas::fromData(QJsonDocument(json).toJson(), "not a picture");
        ADD_FAILURE() << "a broken sheet loaded";
    } catch (const WorldAtlas::LoadError& error) {
        EXPECT_EQ(error.kind(), WorldAtlas::LoadError::Kind::unreadable);
    }
    try {
        WorldAtlas::load(QString(), QStringLiteral("/nowhere/atlas.png"));
        ADD_FAILURE() << "an atlas without files loaded";
    } catch (const WorldAtlas::LoadError& error) {
        EXPECT_EQ(error.kind(), WorldAtlas::LoadError::Kind::missing);
    }
}
