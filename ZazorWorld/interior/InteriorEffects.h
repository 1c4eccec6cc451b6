#pragma once

#include "ZazorKit/world/Resident.h"
#include "ZazorWorld/raster/PixelRaster.h"

#include <QtCore/QList>

// The small animated details inside a house: fires, lamps, screens, a
// washing drum, an aquarium, a pendulum, seasonal lights, cobwebs and the
// residents. Pure painters over a raster; t is the frame time in ms.
namespace InteriorEffects {

// The engine's colours.
const PixelRaster::Color& amber();
const PixelRaster::Color& ember();
const PixelRaster::Color& warm();
const PixelRaster::Color& coral();

void fire(PixelRaster& raster, qint64 x, qint64 y, qint64 w, bool dark, double t);
void lamp(PixelRaster& raster, qint64 x, qint64 y, bool dark);
void iconLamp(PixelRaster& raster, qint64 x, qint64 y, double t);
void television(PixelRaster& raster, qint64 x, qint64 y, qint64 w, qint64 h, double t);
void screen(PixelRaster& raster, qint64 x, qint64 y, qint64 w, qint64 h, double t);
void drum(PixelRaster& raster, qint64 x, qint64 y, double t);
// Narrower than 3 pixels there is no room to swim and nothing is drawn.
void aquarium(PixelRaster& raster, qint64 x, qint64 y, qint64 w, double t);
void glow(PixelRaster& raster, qint64 x, qint64 y, bool dark);
void pendulum(PixelRaster& raster, qint64 x, qint64 y, double t);
void lights(PixelRaster& raster, qint64 x, qint64 y, const QList<QList<qint64>>& offsets, double t);
// A cobweb in a room corner, spreading right (c = 1) or left (c = -1).
void web(PixelRaster& raster, qint64 x, qint64 y, qint64 c);
// A figure, or the sleep marks of a sleeping one.
void resident(PixelRaster& raster, const Resident& resident, bool still, double t);

}  // namespace InteriorEffects
