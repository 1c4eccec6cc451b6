#pragma once

#include "api/records/Space.h"

#include <QtCore/QDateTime>
#include <QtCore/QSize>
#include <QtGui/QImage>
#include <QtGui/QRegion>

#include "ZazorWorld/engine/PixelWorldEngine.h"

class Calendar;
class WorldAtlas;

// The picture of one island as the pixel world draws it, under the sky of
// the hour and in the season, to be stretched without smoothing over a view
// of the given size: its pixels are as high as the island plus 16 and as
// wide as the view's shape asks.
namespace IslandThumb {

// The raster's size for a view of this size; empty for an empty view.
QSize pixelSize(const QSize& view, qint64 islandHeight);
// What the engine is asked to draw: the one island under the sky of the
// hour in the calendar, in the season (summer while "world.seasons" is off);
// standing still unless live.
PixelWorldEngine::State state(const Space& space, const QDateTime& now, const Calendar& calendar, bool live, bool kazakh);
// Identifies one run of a thumbnail: a run lasts while the island's look,
// the view's size and whether it moves stay the same.
QString renderKey(const Space& space, const QSize& view, bool live);
// The pixels of `next` (32 bits a pixel) that differ from `shown`: a
// rectangle for each run of changed rows, runs less than `gap` rows apart
// joined, as wide as the changes in it. Empty for an equal frame, the whole
// frame when nothing of its size was shown. A few rectangles rather than
// every changed pixel: each one costs a pass of painting.
QRegion changedPixels(const QImage& shown, const QImage& next, int gap);
// The view's pixels that show any of these frame pixels once the frame is
// stretched over the view.
QRect viewRect(const QRect& pixels, const QSize& frame, const QSize& view);
// One still frame; null without an atlas or for an empty view.
QImage still(const Space& space, const QSize& view, const QDateTime& now, const WorldAtlas* atlas, bool kazakh);

}  // namespace IslandThumb
