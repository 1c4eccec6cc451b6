#pragma once

#include "api/records/Space.h"

#include <QtCore/QDateTime>
#include <QtCore/QSize>
#include <QtGui/QImage>

#include "ZazorWorld/engine/PixelWorldEngine.h"

class WorldAtlas;

// The picture of one island as the pixel world draws it, under the sky of
// the hour and in the season, to be stretched without smoothing over a view
// of the given size: its pixels are as high as the island plus 16 and as
// wide as the view's shape asks.
namespace IslandThumb {

// The raster's size for a view of this size; empty for an empty view.
QSize pixelSize(const QSize& view, qint64 islandHeight);
// What the engine is asked to draw: the one island under the hour's sky, in
// the season (summer while "world.seasons" is off); standing still unless live.
PixelWorldEngine::State state(const Space& space, const QDateTime& now, bool live, bool kazakh);
// Identifies one run of a thumbnail: a run lasts while the island's look,
// the view's size and whether it moves stay the same.
QString renderKey(const Space& space, const QSize& view, bool live);
// One still frame; null without an atlas or for an empty view.
QImage still(const Space& space, const QSize& view, const QDateTime& now, const WorldAtlas* atlas, bool kazakh);

}  // namespace IslandThumb
