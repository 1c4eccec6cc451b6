/*
 * Holds the words a pet may be described with and forces any description into them. The lists are
 * built on first use and shared by reference; normalized checks against them, and ofKind goes
 * through normalized after switching the kind.
 */
#include "ZazorKit/figures/Pet.h"

namespace Pet {

const QStringList& kinds()
{
    static const QStringList list{"cat", "dog", "bird", "rodent", "rabbit", "reptile", "horse", "farm"};
    return list;
}

// The first build of each kind is its default, so the order matters.
const QHash<QString, QStringList>& builds()
{
    static const QHash<QString, QStringList> map{
        {"cat", {"plain", "fold", "fluffy", "slim"}},
        {"dog", {"perky", "floppy", "low", "shaggy"}},
        {"bird", {"parrot", "budgie", "crested", "songbird"}},
        {"rodent", {"hamster", "guinea", "rat", "chinchilla"}},
        {"rabbit", {"upright", "lop", "dwarf"}},
        {"reptile", {"lizard", "turtle", "snake"}},
        {"horse", {"riding", "pony", "heavy"}},
        {"farm", {"cow", "goat", "sheep", "pig"}},
    };
    return map;
}

const QStringList& coats()
{
    static const QStringList list{"#E8E2D9", "#C9A67C", "#A97E52", "#7A5A3C", "#4A3F38",
                                  "#2B211B", "#D9774A", "#8A7B6E", "#F2DDC2", "#6E7A6A"};
    return list;
}

const QStringList& patterns()
{
    static const QStringList list{"plain", "patches", "stripes", "bib"};
    return list;
}

const QStringList& accessories()
{
    static const QStringList list{"none", "collar", "bow", "bandana"};
    return list;
}

// The fallback for each trait. normalized starts from these values without checking them, so they
// must stay in the lists above.
const PetTraits& standard()
{
    static const PetTraits pet{1, "cat", "plain", "#8A7B6E", "plain", "none"};
    return pet;
}

PetTraits normalized(const std::optional<PetTraits>& pet)
{
    PetTraits result = standard();
    if (pet && kinds().contains(pet->kind))
        result.kind = pet->kind;
    // Builds depend on the kind, so the kind is settled first: a dog with build "fold" becomes
    // "perky".
    const QStringList kindBuilds = builds().value(result.kind);
    if (pet && kindBuilds.contains(pet->build))
        result.build = pet->build;
    else
        result.build = kindBuilds.isEmpty() ? QStringLiteral("plain") : kindBuilds.first();
    if (!pet)
        return result;
    // Matching is exact, including case: "#c9a67c" is not found and leaves the standard coat.
    if (coats().contains(pet->coat))
        result.coat = pet->coat;
    if (patterns().contains(pet->pattern))
        result.pattern = pet->pattern;
    if (accessories().contains(pet->accessory))
        result.accessory = pet->accessory;
    return result;
}

// Coat, pattern and accessory carry over while the build restarts at the new kind's first. An
// unknown kind ends as a plain cat, since normalized replaces it.
PetTraits ofKind(const QString& kind, const std::optional<PetTraits>& keeping)
{
    PetTraits changed = keeping.value_or(standard());
    changed.kind = kind;
    const QStringList kindBuilds = builds().value(kind);
    changed.build = kindBuilds.isEmpty() ? QStringLiteral("plain") : kindBuilds.first();
    return normalized(changed);
}

}  // namespace Pet
