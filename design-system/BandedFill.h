#pragma once

class QPainter;
class QPainterPath;

// Fills a tall shape as bands of a few rows each, split at whole device
// rows, which leaves every pixel as one fill of the whole would. Qt's raster
// painter hands a fill of many rows to the global thread pool in parts and
// waits for them: for a narrow shape (a scroll bar's thumb) waking those
// threads costs many times the fill itself, on the window's thread, in every
// frame that draws it.
namespace BandedFill {

// With the painter's brush (a colour), pen and hints; under a transform
// that turns the shape (which would not keep its rows), in one fill.
void fill(QPainter& painter, const QPainterPath& shape);

} // namespace BandedFill
