#include "WorldTestShipped.h"

#include "ZazorWorld/engine/PixelWorldEngine.h"
#include "ZazorWorld/interior/InteriorEngine.h"
#include "api/records/AvatarTraits.h"
#include "api/records/PetTraits.h"

#include <QtCore/QCryptographicHash>

// A few frames drawn from the shipped art, compared by hash so that a change
// of the engine or of the art that moves a pixel shows here. When the art is
// redrawn on purpose, the failure message gives the new hash to put in.
namespace {

QString hashOf(const QByteArray& pixels)
{
    return QString::fromLatin1(QCryptographicHash::hash(pixels, QCryptographicHash::Sha256).toHex().left(16));
}

QString worldHash(const QString& season, PixelScene::Sky sky)
{
    PixelWorldEngine engine(world_test::shippedAtlas());
    engine.resize(352, 176, 0, false);
    PixelWorldEngine::State state;
    state.islands = {{"birch", "izba", "garden", "swing", 11, {}},
                     {"meadow", "cottage", "garden", "pets", 4, {{"pier", "pierboat"}}},
                     {"sakura", "temple", "sakuratree", "torii", 7, {}}};
    state.current = 1;
    state.sky = sky;
    state.season = season;
    state.still = true;
    state.lantern = true;
    state.marks = {{"house", {2, true}}};
    state.beacons = {std::nullopt, 2, std::nullopt};
    return hashOf(engine.render(state, 0, 0).pixels());
}

}  // namespace

QString interiorHash()
{
    const WorldAtlas& atlas = world_test::shippedAtlas();
    InteriorEngine interior(atlas);
    InteriorEngine::State inside;
    inside.house = "cottage";
    inside.placed = atlas.interiors.assign("cottage", {{"p1", "sofa", std::nullopt}, {"p2", "tv", std::nullopt}});
    inside.still = true;
    inside.sky = PixelScene::Sky::evening;
    return hashOf(interior.render(inside, 0, 0).pixels());
}

QString avatarHash()
{
    AvatarTraits avatar;
    avatar.hair = AvatarHair::ponytail;
    avatar.accessory = AvatarAccessory::glasses;
    avatar.skin = "#f1c9a5";
    avatar.hairColor = "#4a2c1a";
    avatar.top = "#3a6ea5";
    return hashOf(world_test::shippedSheet().compose(avatar, 300, true));
}

QString petHash()
{
    const PetTraits pet{1, "dog", "floppy", "#c58a55", "patches", "bandana"};
    return hashOf(world_test::shippedSheet().compose(pet, 300, true));
}

TEST(ShippedFrames, DrawTheSameAsBefore)
{
    const QStringList drawn{worldHash("spring", PixelScene::Sky::day),     worldHash("summer", PixelScene::Sky::day),
                            worldHash("autumn", PixelScene::Sky::evening), worldHash("winter", PixelScene::Sky::morning),
                            worldHash("newyear", PixelScene::Sky::night),  interiorHash(),
                            avatarHash(),                                  petHash()};
    // Spring day, summer day, autumn evening, winter morning, New Year night,
    // the cottage's interior, an avatar, a pet.
    const QStringList expected{"163c47731c3b9881", "245b769997bfbd4f", "dac546fe929add74", "3d549dadb6692da0",
                               "d1c8874165cffceb", "4e7500736e758537", "d050de06fa0eaebc", "93ddbe4959cab744"};
    EXPECT_EQ(drawn, expected) << "the frames now hash to \"" << drawn.join("\", \"").toStdString() << "\"";
}
