/*
 * Fits a design-space frame into a canvas and paints one normalised pet there. The constructor
 * settles look and framing, frame() gives the rectangle, and paint() scales, centres and clips
 * before handing a sketch to PetDrawing, all between save() and restore().
 */
#include "ZazorKit/figures/PetFigure.h"

#include "ZazorKit/figures/Pet.h"
#include "ZazorKit/figures/PetDrawing.h"
#include "ZazorKit/figures/Sketch.h"

#include <QtGui/QPainter>

#include <algorithm>

PetFigure::PetFigure(const std::optional<PetTraits>& pet, bool portrait)
    : pet_(Pet::normalized(pet)), portrait_(portrait)
{
}

QRectF PetFigure::frame() const
{
    return portrait_ ? QRectF(4, -8, 100, 90) : QRectF(0, 0, 108, 84);
}

double PetFigure::aspectRatio() const
{
    const QRectF box = frame();
    return box.width() / box.height();
}

void PetFigure::paint(QPainter& painter, const QSizeF& size) const
{
    const QRectF box = frame();
    const double s = std::min(size.width() / box.width(), size.height() / box.height());
    painter.save();
    // Centres the spare room: a 216 by 84 canvas shows the full figure at scale 1 with 54 units
    // free on either side.
    painter.translate((size.width() - box.width() * s) / 2, (size.height() - box.height() * s) / 2);
    painter.scale(s, s);
    painter.translate(-box.x(), -box.y());
    // What lies outside the frame lies outside the canvas: a letter-boxed
    // figure shows nothing of it in the bands around it.
    painter.setClipRect(box, Qt::IntersectClip);
    // Must follow the transforms above, because a Sketch copies the painter's transform when it is
    // made.
    const Sketch sketch(painter);
    if (!portrait_)
        sketch.ellipse(52, 74, 34, 5, Qt::black, 0.12);
    PetDrawing(pet_, sketch).draw();
    painter.restore();
}
