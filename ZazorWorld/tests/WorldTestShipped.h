/*
 * Gives tests the bundled atlas and character sheet by reference. A null from bundled() becomes an
 * exception, so a failed load fails the test with a message instead of a null dereference.
 */
#pragma once

#include "ZazorWorld/atlas/WorldAtlas.h"
#include "ZazorWorld/character/PixelCharacter.h"

#include <stdexcept>

// The art embedded in the program.
namespace world_test {

inline const WorldAtlas& shippedAtlas()
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    if (!atlas)
        throw std::runtime_error("the embedded atlas did not load");
    return *atlas;
}

inline const PixelCharacter& shippedSheet()
{
    const PixelCharacter* character = PixelCharacter::bundled();
    if (!character)
        throw std::runtime_error("the embedded character sheet did not load");
    return *character;
}

}  // namespace world_test
