/*
 * Gathers the names that art is drawn for: island names come from IslandResolve, pets from Pet,
 * and the character and mascot names are spelled out here. A name added to those lists here is
 * also asked of the art builders on the next run.
 */
#include "tools/worldgen/WorldCatalogue.h"

#include "ZazorKit/figures/Pet.h"
#include "ZazorKit/world/IslandResolve.h"

WorldCatalogue WorldCatalogue::program()
{
    WorldCatalogue c;
    c.themes = IslandResolve::themes();
    c.houses = IslandResolve::houses();
    c.zones = IslandResolve::zones();
    c.decor = IslandResolve::decor();
    c.decorSpots = IslandResolve::decorSpots();
    // The world engine's walk and blink frames and the interior's wave.
    c.mascotPoses = {QStringLiteral("idle"), QStringLiteral("blink"), QStringLiteral("step"), QStringLiteral("wave")};
    c.hair = {QStringLiteral("short"), QStringLiteral("bob"),   QStringLiteral("bun"),     QStringLiteral("curly"),
              QStringLiteral("long"),  QStringLiteral("ponytail"), QStringLiteral("bald")};
    c.outfits = {QStringLiteral("tee"), QStringLiteral("hoodie"), QStringLiteral("apron"), QStringLiteral("dress")};
    c.animals = {QStringLiteral("fox"), QStringLiteral("bear"), QStringLiteral("bunny"), QStringLiteral("cat")};
    c.accessories = {QStringLiteral("none"), QStringLiteral("glasses"), QStringLiteral("cap"), QStringLiteral("bow")};
    // Keeps the order of Pet::kinds() and pairs each kind with the builds looked up under it.
    for (const QString& kind : Pet::kinds()) {
        c.pets.append({kind, Pet::builds().value(kind)});
    }
    return c;
}
