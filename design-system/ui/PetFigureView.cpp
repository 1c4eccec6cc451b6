/*
 * Shows one still pet figure: the base class gets a zero interval, and painting ignores the time
 * and still arguments and hands over to the figure.
 */
#include "design-system/ui/PetFigureView.h"

PetFigureView::PetFigureView(const std::optional<PetTraits>& pet, bool portrait, QWidget* parent)
    : FigureView(std::chrono::milliseconds(0), parent), figure_(pet, portrait)
{
}

void PetFigureView::setFigure(const PetFigure& figure)
{
    figure_ = figure;
    figureChanged();
}

void PetFigureView::paintFigure(QPainter& painter, const QSizeF& size, double, bool) const
{
    figure_.paint(painter, size);
}
