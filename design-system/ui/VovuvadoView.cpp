/*
 * Draws the mascot through the frame clock of FigureView. The clock's time becomes a drawing
 * number in frameAt(), built from body height and eyes, and paintFigure() hands the same time to
 * the figure. Stillness follows MotionCalm::reduced() alone.
 */
#include "design-system/ui/VovuvadoView.h"

#include "design-system/ui/MotionCalm.h"

#include <algorithm>
#include <cmath>

VovuvadoView::VovuvadoView(bool lit, QWidget* parent)
    : FigureView(std::chrono::milliseconds(50), parent), figure_(lit)
{
}

void VovuvadoView::setLit(bool lit)
{
    if (lit == figure_.isLit())
        return;
    figure_ = VovuvadoFigure(lit);
    figureChanged();
}

double VovuvadoView::aspectRatio() const
{
    return VovuvadoFigure::designSize.width() / VovuvadoFigure::designSize.height();
}

namespace vovuvado_view {

// Device pixels to a design unit in a canvas of `size`.
double pixelsPerUnit(const QSizeF& size, double pixelRatio)
{
    const QSizeF design = VovuvadoFigure::designSize;
    // The tighter side sets the scale, as the design must fit both ways.
    return std::min(size.width() / design.width(), size.height() / design.height()) * pixelRatio;
}

}  // namespace vovuvado_view

qint64 VovuvadoView::drawingAt(double t, const QSizeF& size, double pixelRatio)
{
    const VovuvadoFigure::Pose pose = VovuvadoFigure::pose(t, false);
    const double risen = pose.bob * vovuvado_view::pixelsPerUnit(size, pixelRatio);
    // The lowest bit carries the eyes, the rest the height, so neither change hides the other: a
    // rise of 0.3 device pixels gives 2.4, rounded to 2, hence 4 with open eyes and 5 with closed
    // ones.
    return std::lround(risen * stepsPerPixel) * 2 + (pose.eyesClosed ? 1 : 0);
}

qint64 VovuvadoView::frameAt(double t) const
{
    return drawingAt(t, canvasSize(), devicePixelRatioF());
}

void VovuvadoView::paintFigure(QPainter& painter, const QSizeF& size, double t, bool still) const
{
    // The painter's offset is a real number: the edges shade between pixels.
    figure_.paint(painter, size, t, still);
}

bool VovuvadoView::standsStill() const
{
    return MotionCalm::reduced();
}
