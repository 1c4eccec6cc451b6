#include "design-system/ui/VovuvadoView.h"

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
    return std::min(size.width() / design.width(), size.height() / design.height()) * pixelRatio;
}

}  // namespace vovuvado_view

VovuvadoFigure::Pose VovuvadoView::drawnPose(double t, const QSizeF& size, double pixelRatio)
{
    VovuvadoFigure::Pose pose = VovuvadoFigure::pose(t, false);
    if (const double perUnit = vovuvado_view::pixelsPerUnit(size, pixelRatio); perUnit > 0)
        pose.bob = std::round(pose.bob * perUnit) / perUnit;
    return pose;
}

qint64 VovuvadoView::frameAt(double t) const
{
    const QSizeF canvas = canvasSize();
    const VovuvadoFigure::Pose pose = drawnPose(t, canvas, devicePixelRatioF());
    // The body's height in whole device pixels, and the eyes.
    const double risen = pose.bob * vovuvado_view::pixelsPerUnit(canvas, devicePixelRatioF());
    return qint64(std::lround(risen)) * 2 + (pose.eyesClosed ? 1 : 0);
}

void VovuvadoView::paintFigure(QPainter& painter, const QSizeF& size, double t, bool still) const
{
    if (still)
        figure_.paint(painter, size, t, true);
    else
        figure_.paint(painter, size, drawnPose(t, size, devicePixelRatioF()));
}
