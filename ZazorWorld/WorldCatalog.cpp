/*
 * Lists the names of the world's art by group, so that other code can go through all of them.
 * Island parts are passed on from IslandResolve, pet builds are gathered from Pet, and shop
 * sprites are derived from WorldShop, while the remaining lists are written out here. Most
 * functions build their list on the first call and return a reference to it that stays valid
 * afterwards; rooms and shopSprites compute a new list on each call.
 */
#include "ZazorWorld/WorldCatalog.h"

#include "ZazorKit/figures/Pet.h"
#include "ZazorKit/world/IslandResolve.h"
#include "ZazorKit/world/WorldShop.h"

#include <QtCore/QSet>

namespace WorldCatalog {

namespace {

// Takes plain literals to keep the tables short. They are read as Latin-1, so a name with
// characters outside that set would come out wrong.
QStringList words(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* word : list)
        result.append(QString::fromLatin1(word));
    return result;
}

}  // namespace

// Returns the resolver's own list rather than a copy, so a theme added there appears here without
// a second edit. The three functions that follow do the same for their parts.
const QStringList& themes()
{
    return IslandResolve::themes();
}

const QStringList& houses()
{
    return IslandResolve::houses();
}

const QStringList& zones()
{
    return IslandResolve::zones();
}

const QStringList& decor()
{
    return IslandResolve::decor();
}

const QStringList& mascotFrames()
{
    static const QStringList list = words({"idle", "blink", "step", "wave"});
    return list;
}

const QStringList& paletteNames()
{
    static const QStringList list =
        words({"glassDay", "glassOff", "grass", "grassL", "honey", "honeyL", "ink", "waterL", "wood", "woodDD"});
    return list;
}

const QStringList& roomEditorFurniture()
{
    static const QStringList list =
        words({"rug", "sofa", "armchair", "table", "desk", "chair", "bed", "wardrobe", "shelf", "rack", "lamp",
               "plant", "tree", "tv", "kitchen", "bench", "gardenBed", "box"});
    return list;
}

const QStringList& furniture()
{
    // Begins with the room editor's pieces in their order and appends the others. A piece added to
    // the editor list therefore shows up here too, and naming it again in the second part would
    // list it twice.
    static const QStringList list = roomEditorFurniture()
        + words({"anvil",     "aquarium", "armor",       "barrel",    "bathtub",   "bunk",    "campStove",
                 "cannon",    "cauldron", "chart",       "chest",     "clock",     "crystal", "dragonEgg",
                 "easel",     "fireplace", "fridge",     "hammock",   "hayBale",   "lantern", "laptop",
                 "piano",     "samovar",  "schoolDesk",  "sleepingBag", "telescope", "throne", "washer",
                 "workbench", "xmasTree"});
    return list;
}

const QList<QPair<QString, QStringList>>& layouts()
{
    // Each house name is paired with its rooms. A list of pairs keeps the written order, which a
    // hash would not. Room names may repeat between houses, but rooms() treats equal names as one
    // room.
    static const QList<QPair<QString, QStringList>> list{
        {QStringLiteral("cottage"), words({"living", "kitchen", "bedroom", "attic"})},
        {QStringLiteral("izba"), words({"living", "kitchen", "loft", "cellar"})},
        {QStringLiteral("dacha"), words({"veranda", "kitchen", "bedroom", "banya"})},
        {QStringLiteral("block"), words({"living", "kitchen", "bedroom", "bath"})},
        {QStringLiteral("yurt"), words({"hall"})},
        {QStringLiteral("office"), words({"office", "meeting", "kitchen"})},
        {QStringLiteral("garage"), words({"garage", "workshop", "storage"})},
        {QStringLiteral("school"), words({"classroom", "artroom", "sport", "library"})},
        {QStringLiteral("barn"), words({"stable", "hayloft", "storage"})},
        {QStringLiteral("cafe"), words({"shop", "kitchen", "storage"})},
        {QStringLiteral("treehouse"), words({"nest", "loft"})},
        {QStringLiteral("castle"), words({"hall", "armory", "library", "dungeon"})},
        {QStringLiteral("ship"), words({"deck", "cabin", "crew", "hold"})},
        {QStringLiteral("module"), words({"control", "lab", "bedroom"})},
        {QStringLiteral("lighthome"), words({"observatory", "living", "kitchen"})},
        {QStringLiteral("manor"), words({"hall", "library", "guestroom", "cellar"})},
        {QStringLiteral("keep"), words({"hall", "armory", "forge", "dungeon"})},
        {QStringLiteral("mushroom"), words({"greenhouse", "living", "study"})},
    };
    return list;
}

QStringList rooms()
{
    // The set merges names shared by several houses: "kitchen" belongs to cottage, izba and
    // others, yet appears once in the result.
    QSet<QString> seen;
    for (const auto& [house, list] : layouts())
        seen.unite(QSet<QString>(list.begin(), list.end()));
    QStringList result(seen.begin(), seen.end());
    // A QSet has no dependable order, so without sorting the same rooms could come out in a
    // different order from one run to the next.
    result.sort();
    return result;
}

const QStringList& seasonMaps()
{
    // Both names are spelled as PixelScene::season returns them.
    static const QStringList list = words({"winter", "newyear"});
    return list;
}

const QStringList& snowSeasons()
{
    // Equal to seasonMaps() at present but a separate list, so changing one leaves the other as it
    // is.
    static const QStringList list = words({"winter", "newyear"});
    return list;
}

const QStringList& characterColors()
{
    static const QStringList list =
        words({"ink", "mouth", "cheek", "elderHair", "apron", "pants", "glass", "cap", "capShade", "bow", "spark"});
    return list;
}

const QStringList& hairStyles()
{
    static const QStringList list = words({"short", "bob", "bun", "curly", "long", "ponytail", "bald"});
    return list;
}

const QStringList& outfits()
{
    static const QStringList list = words({"tee", "hoodie", "apron", "dress"});
    return list;
}

const QStringList& ears()
{
    static const QStringList list = words({"fox", "bear", "bunny", "cat"});
    return list;
}

const QStringList& accessories()
{
    static const QStringList list = words({"glasses", "cap", "bow"});
    return list;
}

const QStringList& petColors()
{
    static const QStringList list = words({"pink", "ear", "beak", "horn", "collar", "bow", "bandana"});
    return list;
}

const QList<QPair<QString, QStringList>>& petBuilds()
{
    // The lambda is called on the spot and runs only once, on the first use. The kinds are named
    // here to fix their order, while the builds of each come from Pet, so a new kind has to be
    // added to this word list before it appears.
    static const QList<QPair<QString, QStringList>> list = [] {
        QList<QPair<QString, QStringList>> result;
        for (const QString& kind : words({"cat", "dog", "bird", "rodent", "rabbit", "reptile", "horse", "farm"}))
            result.append({kind, Pet::builds().value(kind)});
        return result;
    }();
    return list;
}

QStringList shopSprites()
{
    // The shop sells themes, houses, zones and decor; a theme is its bodies.
    const QHash<QString, QString> family{{QStringLiteral("theme"), QStringLiteral("body/")},
                                         {QStringLiteral("house"), QStringLiteral("house/")},
                                         {QStringLiteral("zone"), QStringLiteral("zone/")},
                                         {QStringLiteral("decor"), QStringLiteral("decor/")}};
    QStringList result;
    for (const auto& [kind, ids] : WorldShop::items()) {
        for (const QString& id : ids) {
            if (kind == QLatin1String("theme")) {
                // A theme has one sprite per body variant, numbered from 0, so maple begins with
                // "body/maple/0" and adds bodyVariants names in total.
                for (qint64 variant = 0; variant < bodyVariants; ++variant)
                    result.append(QStringLiteral("body/%1/%2").arg(id).arg(variant));
            } else {
                // Other kinds have a single sprite each: the house igloo becomes "house/igloo".
                result.append(family.value(kind) + id);
            }
        }
    }
    return result;
}

}  // namespace WorldCatalog
