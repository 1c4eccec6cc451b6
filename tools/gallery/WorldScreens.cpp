/*
 * Renders still pictures of the pixel world, of house interiors and of people and pets, and lays
 * them out on plain pages. Each builder first asks for the bundled art and returns a page with a
 * message if there is none. Otherwise it fills in a state by hand, lets the engine or the
 * character sheet draw it to an image, enlarges that through pixels and wraps the layout with
 * page. The engines live only inside the builders, so the finished page shows fixed frames and
 * does not animate. The state names registered at the end are the strings the builders compare
 * with.
 */
#include "ZazorKit/world/Interiors.h"
#include "ZazorWorld/atlas/WorldAtlas.h"
#include "ZazorWorld/character/PixelCharacter.h"
#include "ZazorWorld/engine/PixelWorldEngine.h"
#include "ZazorWorld/interior/InteriorEngine.h"
#include "api/records/AvatarTraits.h"
#include "api/records/PetTraits.h"
#include "design-system/Theme.h"
#include "tools/gallery/Gallery.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

// The pixel world's frames as the engine draws them from the shipped art:
// the strip of islands in each season and at night, house interiors, people
// and pets.
namespace world_screens {

// A picture enlarged by whole pixels, as pixel art is shown.
QLabel* pixels(const QImage& image, int scale)
{
    auto* label = new QLabel;
    // A null image leaves the label empty instead of being scaled. Both sides grow by the same
    // factor, so ignoring the aspect ratio distorts nothing, and the fast transformation copies
    // pixels without blending, which keeps edges hard.
    if (!image.isNull())
        label->setPixmap(QPixmap::fromImage(image.scaled(image.size() * scale, Qt::IgnoreAspectRatio,
                                                         Qt::FastTransformation)));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Takes over a layout that has no parent yet. Labels added to it before this call have no parent
// either.
QWidget* page(QLayout* layout)
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    const int margin = int(Theme::Space::l);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(int(Theme::Space::m));
    // Installing the layout gives it and the widgets in it to the page, so deleting the page frees
    // them all.
    page->setLayout(layout);
    return page;
}

QWidget* missingArt()
{
    auto* layout = new QVBoxLayout;
    layout->addWidget(new QLabel(QStringLiteral("The world's art did not load.")));
    return page(layout);
}

// The state name doubles as the season: "winter" or "nauryz" goes to the engine unchanged. Only
// "night" and "halloween" are not seasons; they borrow summer and share the night sky and the
// lantern, and "halloween" sets its own flag on top.
PixelWorldEngine::State worldState(const QString& state)
{
    PixelWorldEngine::State world;
    world.islands = {{"birch", "izba", "garden", "swing", 11, {}},
                     {"meadow", "cottage", "garden", "pets", 4, {{"pier", "pierboat"}, {"a", "flowerbed"}}},
                     {"sakura", "temple", "sakuratree", "torii", 7, {}}};
    // Counted from zero, so the middle island, "meadow", is the current one.
    world.current = 1;
    const bool night = state == QLatin1String("night") || state == QLatin1String("halloween");
    // Night is tested first, then autumn gives an evening sky, and the other states get day:
    // "halloween" is night, "autumn" evening, "spring" day.
    world.sky = night ? PixelScene::Sky::night : state == QLatin1String("autumn") ? PixelScene::Sky::evening
                                                                                  : PixelScene::Sky::day;
    world.season = night ? QStringLiteral("summer") : state;
    world.halloween = state == QLatin1String("halloween");
    world.lantern = night;
    world.marks = {{"house", {2, true}}, {"left", {1, false}}, {"right", {0, false}}};
    // Ages, beacons and sprouts hold three entries each, as many as there are islands. Keep the
    // lists the same length when adding or removing an island.
    world.ages = {40, 0, 9};
    world.beacons = {std::nullopt, 3, std::nullopt};
    world.sprouts = {std::nullopt, QStringLiteral("bloom"), std::nullopt};
    return world;
}

QWidget* worldFrame(const QString& state)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    if (!atlas)
        return missingArt();
    PixelWorldEngine engine(*atlas);
    // A frame of 352 by 176 doubled by pixels is 704 by 352, which leaves 56 by 68 of the
    // registered 760 by 420 for the page's margins.
    engine.resize(352, 176, 0, false);
    const PixelWorldEngine::State world = worldState(state);
    // Two seconds of frames, so that the weather and the smoke are under way.
    for (int frame = 0; frame < 125; ++frame)
        engine.render(world, frame * 16.0, 16);
    auto* layout = new QVBoxLayout;
    // Carries on the same clock: the loop's last frame was at 124 * 16 = 1984, and this one is at
    // 2000, one step of 16 later. The label keeps its own pixmap, so the engine can go when the
    // function returns.
    layout->addWidget(pixels(engine.render(world, 2000, 16).image(), 2));
    return page(layout);
}

QWidget* interior(const QString& state)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    if (!atlas)
        return missingArt();
    auto* layout = new QGridLayout;
    const bool night = state == QLatin1String("night");
    int column = 0;
    for (const QString& house : {QStringLiteral("cottage"), QStringLiteral("school")}) {
        // A new engine for each house, so nothing drawn for the cottage carries over into the
        // school.
        InteriorEngine engine(*atlas);
        InteriorEngine::State inside;
        inside.house = house;
        // The furniture is assigned to the house first, because both the mark and the residents
        // below are worked out from the placed list.
        inside.placed = atlas->interiors.assign(house, {{"p1", "sofa", std::nullopt},
                                                        {"p2", "tv", std::nullopt},
                                                        {"p3", "aquarium", std::nullopt},
                                                        {"p4", "xmasTree", std::nullopt}});
        inside.sky = night ? PixelScene::Sky::night : PixelScene::Sky::day;
        // The assignment may place nothing, and first() must not be called on an empty list.
        if (!inside.placed.isEmpty())
            inside.marks = {{inside.placed.first().id, {2, false}}};
        inside.door = {1, true};
        AvatarTraits avatar;
        avatar.skin = "#e0b090";
        avatar.top = "#3a6ea5";
        // One resident has a name and an avatar, the other has neither, so both cases are in the
        // picture. Only the second one sleeps at night.
        inside.residents = atlas->interiors.residentsOf(
            house, inside.placed,
            {{"a", QStringLiteral("Ann"), avatar, "none"}, {"b", std::nullopt, std::nullopt, night ? "sleep" : "none"}});
        // Stage and age are set as a pair: webs with 40 at night, fresh with 0 by day.
        inside.agingStage = night ? IslandAging::Stage::webs : IslandAging::Stage::fresh;
        inside.age = night ? 40 : 0;
        // Each pass overwrites the frame, so the picture shown is the sixtieth, at 1000 + 59 * 16
        // = 1944. The earlier ones only move the engine forward.
        PixelRaster frame;
        for (int i = 0; i < 60; ++i)
            frame = engine.render(inside, 1000 + i * 16.0, 16);
        layout->addWidget(pixels(frame.image(), 2), 0, column++);
    }
    return page(layout);
}

QList<AvatarTraits> people()
{
    QList<AvatarTraits> list;
    // Appends to the list by reference. The fox and the hair colour are the same for every avatar,
    // whatever its style; the arguments supply the rest.
    const auto make = [&](AvatarStyle style, AvatarAge age, std::optional<AvatarHair> hair, AvatarOutfit outfit,
                          AvatarAccessory accessory, const char* skin, const char* top) {
        AvatarTraits avatar;
        avatar.style = style;
        avatar.age = age;
        avatar.hair = hair;
        avatar.animal = AvatarAnimal::fox;
        avatar.accessory = accessory;
        avatar.skin = skin;
        avatar.hairColor = "#4a2c1a";
        avatar.top = top;
        avatar.outfit = outfit;
        list.append(avatar);
    };
    // The underscore in _short and _long is needed because short and long are C++ keywords.
    make(AvatarStyle::human, AvatarAge::adult, AvatarHair::_short, AvatarOutfit::tee, AvatarAccessory::none, "#f1c9a5",
         "#3a6ea5");
    make(AvatarStyle::human, AvatarAge::adult, AvatarHair::_long, AvatarOutfit::dress, AvatarAccessory::bow, "#c58a55",
         "#b04e2a");
    make(AvatarStyle::human, AvatarAge::kid, AvatarHair::curly, AvatarOutfit::hoodie, AvatarAccessory::cap, "#8a5a33",
         "#43a047");
    make(AvatarStyle::human, AvatarAge::elder, AvatarHair::bun, AvatarOutfit::apron, AvatarAccessory::glasses,
         "#f1c9a5", "#8b4486");
    // The animal and the bean are given no hair, so the hair trait is unset and not merely some
    // default style.
    make(AvatarStyle::animal, AvatarAge::adult, std::nullopt, AvatarOutfit::tee, AvatarAccessory::none, "#e8863a",
         "#1f5b4b");
    make(AvatarStyle::bean, AvatarAge::adult, std::nullopt, AvatarOutfit::tee, AvatarAccessory::none, "#f1c9a5",
         "#f2b84b");
    return list;
}

QList<PetTraits> pets()
{
    // The values are matched by position, so their order has to follow PetTraits. Six pets fill
    // six columns, as the six avatars do.
    return {{1, "cat", "plain", "#e8863a", "stripes", "collar"}, {1, "dog", "floppy", "#c58a55", "patches", "bandana"},
            {1, "bird", "parrot", "#43a047", "plain", "none"},   {1, "rabbit", "lop", "#f4efe6", "bib", "bow"},
            {1, "horse", "pony", "#6b3a22", "plain", "none"},    {1, "farm", "cow", "#ffffff", "patches", "none"}};
}

// Each figure takes one column with two pictures, drawn at the same time value with the last two
// flags swapped. A state other than "avatars" shows the pets.
QWidget* characters(const QString& state)
{
    const PixelCharacter* sheet = PixelCharacter::bundled();
    if (!sheet)
        return missingArt();
    auto* layout = new QGridLayout;
    int index = 0;
    if (state == QLatin1String("avatars")) {
        for (const AvatarTraits& avatar : people()) {
            layout->addWidget(pixels(sheet->image(avatar, 300, true, false), 5), 0, index);
            // The index moves on only here, after the second picture, so both land in the same
            // column.
            layout->addWidget(pixels(sheet->image(avatar, 300, false, true), 5), 1, index++);
        }
    } else {
        for (const PetTraits& pet : pets()) {
            layout->addWidget(pixels(sheet->image(pet, 300, true, false), 5), 0, index);
            layout->addWidget(pixels(sheet->image(pet, 300, false, true), 5), 1, index++);
        }
    }
    return page(layout);
}

const bool registered = [] {
    // Apart from "night", "autumn" and "halloween", these names are not tested anywhere in
    // worldState; they go on as the season, so each must be one the engine knows.
    Gallery::add({QStringLiteral("world-frames"),
                  {QStringLiteral("spring"), QStringLiteral("summer"), QStringLiteral("autumn"),
                   QStringLiteral("winter"), QStringLiteral("newyear"), QStringLiteral("nauryz"),
                   QStringLiteral("night"), QStringLiteral("halloween")},
                  QSize(760, 420), [](GalleryWorkspace&, const QString& state) { return worldFrame(state); }});
    Gallery::add({QStringLiteral("world-interior"), {QStringLiteral("day"), QStringLiteral("night")}, QSize(640, 260),
                  [](GalleryWorkspace&, const QString& state) { return interior(state); }});
    Gallery::add({QStringLiteral("world-characters"), {QStringLiteral("avatars"), QStringLiteral("pets")},
                  QSize(760, 320), [](GalleryWorkspace&, const QString& state) { return characters(state); }});
    return true;
}();

}  // namespace world_screens
