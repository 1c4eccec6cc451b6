#pragma once

#include "ZazorKit/scene/WorldCity.h"
#include "design-system/ColorScheme.h"

class QPainter;

// The small city around the spaces map's districts, drawn in picture points
// (the painter already carries the camera): the ground plate with its
// roads, trees and street lamps, the lamps' glow after dusk, and the cars
// and walkers on their lanes.
namespace MapCityDrawing {

// The top of the ground plate, in plane heights.
inline constexpr double groundTop = -2.6;

void ground(QPainter& painter, const WorldCity::Layout& city, ColorScheme scheme);
void things(QPainter& painter, const WorldCity::Layout& city, WorldCity::DayPhase phase, ColorScheme scheme);
void glow(QPainter& painter, const WorldCity::Layout& city, WorldCity::DayPhase phase);
// At rest (`still`), every mover stands at the start of its lane.
void movers(QPainter& painter, const WorldCity::Layout& city, double t, bool still, ColorScheme scheme);

} // namespace MapCityDrawing
