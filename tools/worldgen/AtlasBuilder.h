#pragma once

#include "tools/worldgen/ArtPalette.h"
#include "tools/worldgen/ArtSource.h"
#include "tools/worldgen/WorldCatalogue.h"

#include <QtCore/QJsonObject>
#include <QtCore/QStringList>
#include <QtGui/QImage>

// Turns the world's art folder into the sprite sheet and its manifest:
// island bodies from the themes' parameter blocks, houses, zones, decor, the
// mascot and furniture from their grids (placeholders where a grid is
// missing), house interiors from their layouts, all packed on one sheet.
class AtlasBuilder {
public:
    struct Result {
        QJsonObject manifest;
        QImage sheet;
        // Names drawn as placeholders, by family ("house/igloo"…).
        QStringList placeholders;
        QStringList handMade;
    };

    static Result build(const ArtSource& source, const WorldCatalogue& catalogue, QStringList& errors);
};
