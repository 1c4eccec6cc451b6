#include "design-system/ui/VovuvadoView.h"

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

std::chrono::milliseconds VovuvadoView::motionSpan() const
{
    // Two breaths of 3.2 s, with a blink among them (one each 4.2 s).
    return std::chrono::milliseconds(6400);
}

double VovuvadoView::aspectRatio() const
{
    return VovuvadoFigure::designSize.width() / VovuvadoFigure::designSize.height();
}

void VovuvadoView::paintFigure(QPainter& painter, const QSizeF& size, double t, bool still) const
{
    figure_.paint(painter, size, t, still);
}
