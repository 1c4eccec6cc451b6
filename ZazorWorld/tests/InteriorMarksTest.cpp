#include "WorldTestAtlas.h"

#include "ZazorWorld/interior/InteriorEffects.h"
#include "ZazorWorld/interior/InteriorEngine.h"

#include <algorithm>

using world_test::atlasOf;
using world_test::colorAt;
using world_test::differences;
using world_test::manifest;
using world_test::sprite;
using Color = PixelRaster::Color;
using Stage = IslandAging::Stage;

namespace {

// A plus sign at (x, y) with its four tips, as "x,y" texts in reading order.
QStringList sparkleAt(const QList<QPoint>& centres)
{
    QList<QPoint> points;
    for (const QPoint& c : centres) {
        for (const QPoint& d : {QPoint(0, -2), QPoint(0, -1), QPoint(-2, 0), QPoint(-1, 0), QPoint(0, 0),
                                QPoint(1, 0), QPoint(2, 0), QPoint(0, 1), QPoint(0, 2)})
            points.append(c + d);
    }
    std::sort(points.begin(), points.end(),
              [](const QPoint& a, const QPoint& b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
    QStringList texts;
    for (const QPoint& p : points)
        texts.append(QStringLiteral("%1,%2").arg(p.x()).arg(p.y()));
    return texts;
}

QStringList texts(const QList<QPoint>& points)
{
    QStringList out;
    for (const QPoint& p : points)
        out.append(QStringLiteral("%1,%2").arg(p.x()).arg(p.y()));
    return out;
}

PixelRaster rendered(const WorldAtlas& atlas, const InteriorEngine::State& state, double t)
{
    return InteriorEngine(atlas).render(state, t, 16);
}

// An interior 130 × 40 whose picture is a wall with a window left open at
// x 40 to 59, y 18 to 29, over a floor from row 34 (the ground line) down,
// in one room the width of the house.
constexpr qint64 wide = 130;
constexpr qint64 high = 40;
constexpr qint64 floorRow = 34;

bool inWindow(qint64 x, qint64 y)
{
    return x >= 40 && x < 60 && y >= 18 && y < 30;
}

QByteArray wallSheet()
{
    QByteArray pixels(wide * high * 4, '\0');
    for (qint64 y = 0; y < high; ++y) {
        for (qint64 x = 0; x < wide; ++x) {
            if (inWindow(x, y))
                continue;
            char* p = pixels.data() + (y * wide + x) * 4;
            p[0] = char(200);
            p[1] = char(180);
            p[2] = char(150);
            p[3] = char(255);
        }
    }
    return pixels;
}

WorldAtlas wallAtlas(bool picture = true)
{
    QJsonObject json = manifest();
    QJsonObject interiors = json["interiors"].toObject();
    interiors["size"] = QJsonObject{{"w", wide}, {"h", high}};
    QJsonObject houses = interiors["houses"].toObject();
    QJsonObject cottage = houses["cottage"].toObject();
    cottage["ground"] = floorRow;
    cottage["rooms"] = QJsonArray{QJsonObject{{"id", "living"}, {"x", 0}, {"y", 0}, {"w", wide}, {"h", floorRow},
                                              {"slots", QJsonArray{}}}};
    houses["cottage"] = cottage;
    interiors["houses"] = houses;
    json["interiors"] = interiors;
    if (picture) {
        QJsonObject sprites = json["sprites"].toObject();
        sprites["interior/cottage"] = sprite(0, 0, wide, high);
        json["sprites"] = sprites;
    }
    return atlasOf(json, wallSheet(), wide, high);
}

PixelRaster worn(const WorldAtlas& atlas, Stage stage, qint64 age)
{
    InteriorEngine::State state;
    state.house = "cottage";
    state.still = true;
    state.agingStage = stage;
    state.age = age;
    return InteriorEngine(atlas).render(state, 2500, 0);
}

}  // namespace

TEST(InteriorMarks, WaitingItemsSparkleOverTheirPieceAndAtTheDoor)
{
    const WorldAtlas atlas = atlasOf(manifest());
    InteriorEngine::State bare;
    bare.house = "cottage";
    bare.placed = {{"a", "chair", "living", "s1", 6, 12, 4, 6}, {"b", "chair", "living", "s1", 20, 12, 4, 6}};
    bare.still = true;

    // Still: a warm mark four rows over the middle of the piece, none for a
    // count of 0, and a hot one at the door, fourteen rows over it.
    InteriorEngine::State marked = bare;
    marked.marks = {{"a", {1, false}}, {"b", {0, true}}, {"gone", {3, true}}};
    marked.door = {2, true};
    const PixelRaster still = rendered(atlas, marked, 1000);
    EXPECT_EQ(texts(differences(still, rendered(atlas, bare, 1000))), sparkleAt({{8, 8}, {30, 5}}));
    EXPECT_EQ(colorAt(still, 8, 8), InteriorEffects::warm());
    EXPECT_EQ(colorAt(still, 30, 5), InteriorEffects::coral());
    EXPECT_NE(colorAt(still, 30, 3), InteriorEffects::coral()) << "the tips at half strength";

    // Moving, a mark bobs by its piece's place in the list, every piece
    // counted: the second piece's sine starts at sin(1), one row down. The
    // door mark stays put at full strength.
    bare.still = false;
    marked = bare;
    marked.marks = {{"b", {1, false}}};
    marked.door = {1, false};
    const PixelRaster moving = rendered(atlas, marked, 0);
    EXPECT_EQ(texts(differences(moving, rendered(atlas, bare, 0))), sparkleAt({{22, 9}, {30, 5}}));
    EXPECT_EQ(colorAt(moving, 30, 5), InteriorEffects::warm());
    EXPECT_NE(colorAt(moving, 23, 9), InteriorEffects::warm()) << "it pulses below full strength";

    marked.door = {0, true};
    marked.marks.clear();
    EXPECT_EQ(rendered(atlas, marked, 0).pixels(), rendered(atlas, bare, 0).pixels());
}

TEST(InteriorMarks, NeglectDustsThenGrimesThePictureAndWebsTheRooms)
{
    const WorldAtlas atlas = wallAtlas();
    const PixelRaster fresh = worn(atlas, Stage::fresh, 0);
    EXPECT_EQ(worn(atlas, Stage::wilt, 40).pixels(), fresh.pixels());

    // Dust lands only on the wall above the floor, never in the open window.
    const PixelRaster dusty = worn(atlas, Stage::dust, 0);
    const QList<QPoint> specks = differences(dusty, fresh);
    ASSERT_FALSE(specks.isEmpty());
    EXPECT_LE(specks.size(), 62);
    for (const QPoint& speck : specks) {
        EXPECT_LT(speck.y(), floorRow);
        EXPECT_FALSE(inWindow(speck.x(), speck.y())) << speck.x() << "," << speck.y();
        EXPECT_GT(colorAt(dusty, speck.x(), speck.y()).b, 150) << "greyer than the wall";
    }

    // At the weeds every speck settles, over the first ones; grime darkens
    // the wall above the floor by the age, up to 0.28 from about a month on.
    const PixelRaster clean = worn(atlas, Stage::weeds, 0);
    const QList<QPoint> more = differences(clean, fresh);
    for (const QPoint& speck : specks)
        EXPECT_TRUE(more.contains(speck));
    EXPECT_GT(more.size(), specks.size());
    const PixelRaster grimy = worn(atlas, Stage::weeds, 31);
    EXPECT_EQ(grimy.pixels(), worn(atlas, Stage::weeds, 200).pixels());
    EXPECT_NE(grimy.pixels(), worn(atlas, Stage::weeds, 20).pixels());
    EXPECT_LT(colorAt(grimy, 5, 5).r, colorAt(clean, 5, 5).r);
    EXPECT_EQ(colorAt(grimy, 50, 25), colorAt(clean, 50, 25)) << "the sky through the window";
    EXPECT_EQ(colorAt(grimy, 5, floorRow + 2), colorAt(clean, 5, floorRow + 2)) << "the floor";

    // Cobwebs in both upper corners of the room, even where the picture
    // itself is missing, which leaves nothing for dust and grime.
    const PixelRaster webbed = worn(atlas, Stage::webs, 31);
    for (const QPoint& thread : {QPoint(1 + 3, 1), QPoint(1, 1 + 3), QPoint(wide - 2 - 3, 1)}) {
        EXPECT_NE(colorAt(webbed, thread.x(), thread.y()), colorAt(grimy, thread.x(), thread.y()));
    }
    const WorldAtlas empty = wallAtlas(false);
    const PixelRaster sky = worn(empty, Stage::fresh, 0);
    EXPECT_EQ(worn(empty, Stage::weeds, 31).pixels(), sky.pixels());
    EXPECT_NE(colorAt(worn(empty, Stage::webs, 31), 4, 1), colorAt(sky, 4, 1));
}
