#pragma once

#include <QtCore/QRectF>
#include <QtGui/QImage>

class QPainter;

// The mascot's idle sprite from the world's atlas, for the small places
// that show the mascot still (the onboarding's guide, the chat history).
namespace MascotSprite {

// The sprite as the atlas holds it; a null image without the atlas.
const QImage& idle();
// Draws it stretched into `frame` with its pixels kept sharp; nothing
// without the atlas.
void paintIdle(QPainter& painter, const QRectF& frame);

}  // namespace MascotSprite
