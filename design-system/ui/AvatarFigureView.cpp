/*
 * Joins an AvatarFigure to the FigureView base: the figure does the drawing, and the base is told
 * of a new one through figureChanged().
 */
#include "design-system/ui/AvatarFigureView.h"

#include "design-system/ui/MotionCalm.h"

// The division is between integers, so the base receives an interval of 33 milliseconds.
AvatarFigureView::AvatarFigureView(const AvatarTraits& avatar, std::optional<Mood> mood,
                                   std::optional<PresenceMode> mode, QWidget* parent)
    : FigureView(std::chrono::milliseconds(1000 / 30), parent), figure_(avatar, mood, mode)
{
}

void AvatarFigureView::setFigure(const AvatarFigure& figure)
{
    figure_ = figure;
    figureChanged();
}

double AvatarFigureView::aspectRatio() const
{
    return AvatarFigure::designSize.width() / AvatarFigure::designSize.height();
}

void AvatarFigureView::paintFigure(QPainter& painter, const QSizeF& size, double t, bool still) const
{
    figure_.paint(painter, size, t, still);
}

bool AvatarFigureView::standsStill() const
{
    return MotionCalm::reduced();
}
