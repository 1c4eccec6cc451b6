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

double VovuvadoView::aspectRatio() const
{
    return VovuvadoFigure::designSize.width() / VovuvadoFigure::designSize.height();
}

void VovuvadoView::paintFigure(QPainter& painter, const QSizeF& size, double t, bool still) const
{
    figure_.paint(painter, size, t, still);
}
