/*
 * Holds the catalogues of names from which islands are built and completes a stored look that may
 * have gaps or unknown names. `resolve` starts from the default look of the space's kind and lets
 * a stored name replace a part only if the matching catalogue contains it. The ready-made looks,
 * the tags and the starters use the same vocabulary as plain strings that the compiler cannot
 * check, so a renamed entry has to be changed in all these tables. The tables are built on first
 * use and handed out by reference.
 */
#include "ZazorKit/world/IslandResolve.h"

#include "api/records/Space.h"

namespace island_resolve {

QStringList words(const char* text)
{
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}

// An absent name counts as unknown, so callers may dereference the name once this returns true.
bool known(const std::optional<QString>& name, const QStringList& catalogue)
{
    return name && catalogue.contains(*name);
}

}  // namespace island_resolve

using island_resolve::words;

namespace IslandResolve {

const QStringList& themes()
{
    // Adjacent literals are joined before they are split, so each line but the last must end with
    // a blank. Without it "maple" and "aurora" would merge into a single name.
    static const QStringList list = words(
        "meadow birch steppe mountain city sea jungle dune spooky moon candy neon reef sakura snow lava maple "
        "aurora clouds savanna rainforest oasis");
    return list;
}

const QStringList& houses()
{
    static const QStringList list = words(
        "cottage izba dacha block yurt office garage school bungalow barn tent cafe treehouse domes ranger manor "
        "herotower ship castle saloon module gingerbread neonblock dome temple pyramid santa volcano keep "
        "houseboat teahouse lighthome mushroom igloo treetop");
    return list;
}

const QStringList& zones()
{
    static const QStringList list = words(
        "garden pets workshop gazebo pond lighthouse swing banya tires car bikes playground goal umbrella boat "
        "coop well campfire terrace palms waterfall vaporator droid fence dino graves hunters hero helipad chest "
        "cannon cauldron magetower cactus wagon rocket rover lollipops cupcake vending hoverbike coral sub "
        "sakuratree torii obelisk camel firs sleigh lavapool stonehut knight dragon greenhouse apiary windmill "
        "pier telescope mailbox");
    return list;
}

const QStringList& decor()
{
    static const QStringList list = words("lanterns flowerbed flags pierboat kite fireflies");
    return list;
}

const QStringList& decorSpots()
{
    static const QStringList list = words("pier a b c");
    return list;
}

const QHash<QString, DefaultLook>& defaults()
{
    // The key is the kind of space, and the values are theme, house, left zone and right zone in
    // that order. The "other" row has to stay, because `resolve` uses it for any kind not listed
    // here.
    static const QHash<QString, DefaultLook> table{
        {QStringLiteral("personal"), {"meadow", "cottage", "garden", "pets"}},
        {QStringLiteral("home"), {"city", "block", "gazebo", "pets"}},
        {QStringLiteral("dacha"), {"meadow", "dacha", "garden", "banya"}},
        {QStringLiteral("trip"), {"sea", "cottage", "lighthouse", "pond"}},
        {QStringLiteral("project"), {"mountain", "office", "lighthouse", "workshop"}},
        {QStringLiteral("other"), {"birch", "izba", "garden", "swing"}},
        {QStringLiteral("public"), {"city", "office", "gazebo", "pond"}},
    };
    return table;
}

// This is the 32-bit FNV-1a hash, fed with whole UTF-16 units rather than bytes and reduced to 0
// to 9999. The unsigned type matters, since the multiplication is meant to wrap. The text "a"
// hashes to 3826002220 and gives 2220. A different step here would change the look of each island
// that has no stored seed.
qint64 seed(const QString& text)
{
    quint32 hash = 2166136261u;
    for (QChar unit : text) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    return qint64(hash % 10000u);
}

ResolvedIsland resolve(const QString& id, const QString& kind, const std::optional<IslandLook>& island)
{
    const DefaultLook base = defaults().value(kind, defaults().value(QStringLiteral("other")));
    if (!island)
        return {base.theme, base.house, base.left, base.right, seed(id), {}};
    using island_resolve::known;
    ResolvedIsland result;
    // The four parts are decided separately, so one unknown name does not discard the others. For
    // kind "home" with the stored theme "sea" and house "palace", the theme becomes "sea" and the
    // house falls back to "block".
    result.theme = known(island->theme, themes()) ? *island->theme : base.theme;
    result.house = known(island->house, houses()) ? *island->house : base.house;
    result.left = known(island->left, zones()) ? *island->left : base.left;
    result.right = known(island->right, zones()) ? *island->right : base.right;
    // A stored seed is used as it is, without the reduction to 0 to 9999 that a computed one has
    // had.
    result.seed = island->seed.value_or(seed(id));
    for (const IslandDecorItem& item : island->decor.value_or(QList<IslandDecorItem>())) {
        // Both the id and the spot must be known; otherwise the item is dropped, as there is no
        // default to put in its place. A "kite" at "pier" stays, a "kite" at "d" goes. The rest
        // keep their order, and repeated items are not merged.
        if (decor().contains(item.id) && decorSpots().contains(item.spot))
            result.decor.append(item);
    }
    return result;
}

ResolvedIsland resolve(const Space& space)
{
    return resolve(space.id, space.kind, space.island);
}

}  // namespace IslandResolve

namespace IslandLooks {

const QStringList& categories()
{
    // "all" is missing on purpose of lookup: it is no tag, and `IslandLooks::contains` answers it
    // before the tags are read.
    static const QStringList list = words("family rest work exotic");
    return list;
}

const QList<Look>& all()
{
    // id theme house left right tags (comma-separated)
    static const char* const rows[] = {
        "flat city block gazebo pets family",
        "dacha meadow dacha garden banya family",
        "gran birch izba garden swing family",
        "aul steppe yurt pets pond family",
        "farm birch barn coop well family",
        "school meadow school playground goal family,work",
        "sea sea bungalow umbrella boat rest",
        "camp mountain tent campfire pond rest",
        "jungle jungle treehouse palms waterfall rest,exotic",
        "japan sakura temple sakuratree torii rest,exotic",
        "pole snow santa firs sleigh rest,exotic",
        "work mountain office lighthouse workshop work",
        "garage city garage tires car work",
        "cafe city cafe terrace bikes work",
        "desert dune domes vaporator droid exotic",
        "dino jungle ranger fence dino exotic",
        "ghosts spooky manor graves hunters exotic",
        "heroes city herotower hero helipad exotic",
        "pirates sea ship chest cannon exotic",
        "magic birch castle cauldron magetower exotic",
        "west steppe saloon cactus wagon exotic",
        "moonbase moon module rocket rover exotic",
        "candy candy gingerbread lollipops cupcake exotic",
        "neon neon neonblock vending hoverbike exotic",
        "undersea reef dome coral sub exotic",
        "egypt dune pyramid obelisk camel exotic",
        "volcano lava volcano lavapool stonehut exotic",
        "dragon meadow keep knight dragon exotic",
        "teahouse maple teahouse windmill apiary family,rest",
        "north aurora igloo telescope mailbox rest,exotic",
        "beacon clouds lighthome pier telescope rest,exotic",
        "mushroom rainforest mushroom greenhouse apiary family,exotic",
        "riverboat oasis houseboat pier greenhouse rest",
        "savanna savanna treetop windmill mailbox rest,exotic",
    };
    static const QList<Look> looks = [] {
        QList<Look> list;
        for (const char* row : rows) {
            const QStringList f = words(row);
            // The fields are taken by position without a check, so a row needs six words, and its
            // tags must be joined by commas without blanks. In the "school" row the last word
            // "family,work" becomes two tags.
            list.append({f[0], f[1], f[2], f[3], f[4], f[5].split(u',')});
        }
        return list;
    }();
    return looks;
}

const QHash<QString, QHash<QString, QStringList>>& tags()
{
    // Per catalogue kind and category, the names that carry the tag.
    struct Group {
        const char* kind;
        const char* category;
        const char* names;
    };
    static const Group groups[] = {
        {"theme", "family", "meadow birch steppe city maple"},
        {"theme", "work", "city mountain"},
        {"theme", "rest", "mountain sea jungle sakura snow maple aurora clouds rainforest oasis"},
        {"theme", "exotic",
         "jungle dune spooky moon candy neon reef sakura snow lava aurora clouds savanna rainforest oasis"},
        {"house", "family", "cottage izba dacha block yurt school barn"},
        {"house", "work", "office garage school cafe ranger"},
        {"house", "rest", "bungalow barn tent treehouse temple houseboat teahouse lighthome treetop"},
        {"house", "exotic",
         "treehouse domes ranger manor herotower ship castle saloon module gingerbread neonblock dome temple "
         "pyramid santa volcano keep houseboat mushroom igloo treetop"},
        {"zone", "family",
         "garden pets workshop gazebo pond swing banya car playground coop well greenhouse apiary windmill mailbox"},
        {"zone", "work", "workshop tires car bikes terrace helipad windmill mailbox"},
        {"zone", "rest",
         "pond lighthouse bikes goal umbrella boat campfire palms waterfall sakuratree firs pier telescope"},
        {"zone", "exotic",
         "palms waterfall vaporator droid fence dino graves hunters hero helipad chest cannon cauldron magetower "
         "cactus wagon rocket rover lollipops cupcake vending hoverbike coral sub sakuratree torii obelisk camel "
         "firs sleigh lavapool stonehut knight dragon"},
    };
    static const QHash<QString, QHash<QString, QStringList>> table = [] {
        QHash<QString, QHash<QString, QStringList>> map;
        const QList<QPair<QString, QStringList>> catalogues{{QStringLiteral("theme"), IslandResolve::themes()},
                                                            {QStringLiteral("house"), IslandResolve::houses()},
                                                            {QStringLiteral("zone"), IslandResolve::zones()}};
        // Enters each catalogue name with an empty list first, so a name that no group mentions
        // can still be found in the table.
        for (const auto& [kind, names] : catalogues) {
            for (const QString& name : names)
                map[kind][name];
        }
        for (const Group& group : groups) {
            // Tags are appended in the order of the groups, so the theme "mountain" ends up with
            // "work" and then "rest". The lookup creates missing entries, which means a name in a
            // group but not in its catalogue would appear in the table as well.
            for (const QString& name : words(group.names))
                map[QString::fromLatin1(group.kind)][name].append(QString::fromLatin1(group.category));
        }
        return map;
    }();
    return table;
}

bool contains(const QString& kind, const QString& name, const QString& category)
{
    // Answered before the lookup, so "all" is true even for an unknown kind or name. With any
    // other category an unknown kind or name yields an empty list and therefore false.
    if (category == QStringLiteral("all"))
        return true;
    return tags().value(kind).value(name).contains(category);
}

}  // namespace IslandLooks

namespace IslandStarters {

IslandLook Starter::look() const
{
    // Only the four names are filled in; the seed and the decor stay as a new IslandLook has them.
    IslandLook look;
    look.theme = theme;
    look.house = house;
    look.left = left;
    look.right = right;
    return look;
}

const QList<Starter>& all()
{
    // The position counts as well as the id: `suggested` ends with index 1, so "house" must stay
    // second or that index has to move with it.
    static const QList<Starter> list{
        {"flat", "city", "block", "gazebo", "pets"},
        {"house", "meadow", "cottage", "garden", "swing"},
        {"dacha", "meadow", "dacha", "garden", "banya"},
        {"aul", "steppe", "yurt", "pets", "pond"},
    };
    return list;
}

Starter suggested(const std::optional<QString>& country)
{
    QString id = QStringLiteral("house");
    // The country code is compared exactly, so "KZ" gives "aul" but "kz" gives "house". An absent
    // country equals neither code and also ends at "house".
    if (country == QStringLiteral("KZ"))
        id = QStringLiteral("aul");
    else if (country == QStringLiteral("RU"))
        id = QStringLiteral("dacha");
    for (const Starter& starter : all()) {
        if (starter.id == id)
            return starter;
    }
    // Reached only if no starter has the chosen id, for example after one was renamed in the list
    // but not here.
    return all().at(1);
}

}  // namespace IslandStarters
