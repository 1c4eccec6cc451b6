#pragma once

#include "api/records/Space.h"

#include <QtCore/QDateTime>
#include <QtCore/QSize>
#include <QtGui/QImage>

class WorldAtlas;

// The picture of one island as the pixel world draws it, under the sky of
// the hour and in the season, to be stretched without smoothing over a view
// of the given size: its pixels are as high as the island plus 16 and as
// wide as the view's shape asks.
namespace IslandThumb {

// The raster's size for a view of this size; empty for an empty view.
QSize pixelSize(const QSize& view, qint64 islandHeight);
// One still frame; null without an atlas or for an empty view.
QImage still(const Space& space, const QSize& view, const QDateTime& now, const WorldAtlas* atlas, bool kazakh);

}  // namespace IslandThumb
