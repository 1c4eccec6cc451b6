#pragma once

#include "tools/worldgen/ArtPalette.h"
#include "tools/worldgen/ArtSource.h"

#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtGui/QImage>

// The "interiors" member of the manifest and its pictures: the furniture
// catalogue with a sprite per piece (its grid, else a placeholder of the
// piece's size), a layout and a cross-section per house, the rules for
// residents, the objects of items and the seasonal lights.
class InteriorsBuilder {
public:
    struct Result {
        QJsonObject interiors;
        // "piece/…" and "interior/…" sprites; all drawn at their own origin.
        QMap<QString, QImage> sprites;
        QStringList placeholders;
        QStringList handMade;
    };

    static Result build(const ArtSource& source, const ArtPalette& palette, const QStringList& houses,
                        QStringList& errors);
};
