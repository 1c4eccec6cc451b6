#pragma once

#include "tools/worldgen/ArtGrid.h"

// Stand-ins for names that have no hand-made grid yet: a plain drawing of
// the family (a house, a zone sign, a decor post, a piece of furniture) with
// hatched faces, so that a missing picture is plain to see but the world
// still works. Colours come from the name, so neighbours differ.
namespace PlaceholderPainter {

ArtGrid house(const QString& name);
ArtGrid zone(const QString& name);
ArtGrid decor(const QString& name);
ArtGrid piece(const QString& kind, int w, int h);
ArtGrid mascot(const QString& pose);

}  // namespace PlaceholderPainter
