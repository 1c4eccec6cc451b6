#pragma once

#include "ZazorKit/scene/WorldScene.h"

#include <QtGui/QColor>

class QPainter;

// The small figure that stands for an item on a room's floor: a box, a bag,
// a plant and so on, a few vector shapes in a body colour and an ink colour
// (the ink only translucent, for lids, tape and shadows). The origin is the
// figure's base point, the middle of the line it stands on; y grows
// downwards and every figure stays within 18 units to each side and 37 up.
namespace RoomObjectShape {

// Draws the figure at the painter's origin and transform.
void draw(SceneObject kind, QPainter& painter, const QColor& fill, const QColor& ink);
// Whether the figure says by itself what it is; the others share a plain
// tile on which the caller draws the item's symbol.
bool hasOwnShape(SceneObject kind);

} // namespace RoomObjectShape
