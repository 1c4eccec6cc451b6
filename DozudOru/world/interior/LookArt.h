#pragma once

#include "ZazorKit/figures/LookPreset.h"
#include "api/records/LookSlot.h"

#include <QtCore/QRectF>
#include <QtCore/QString>

class QPainter;

// The drawn art of a look preset: the whole scene for a banner, its middle
// square for a thumbnail, painted from the shared art cache. The look
// sheet's preset tiles and every look view without a picture show it.
namespace LookArt {

// Fills `rect` with the preset's art at the painter's device resolution.
void paint(QPainter& painter, const QRectF& rect, LookPreset preset, LookSlot slot);
// The localised name of a preset ("look.preset.<word>").
QString title(LookPreset preset);

} // namespace LookArt
