/*
 * Draws a goal's contribution shares as coloured segments side by side in a capsule. The shares
 * are computed once, at construction, so a changed goal needs a new bar; without them the bar is
 * hidden, asks for no height and paints nothing.
 */
#include "DozudOru/goals/ContributionBar.h"

#include "DozudOru/goals/GoalPalette.h"
#include "ZazorKit/goals/GoalRules.h"
#include "design-system/Theme.h"
#include "design-system/ui/AccessibleSilence.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace contribution_bar {

constexpr int height = 8;

}  // namespace contribution_bar

ContributionBar::ContributionBar(const Components::Schemas::Goal& goal, QWidget* parent)
    : QWidget(parent), shares_(GoalRules::contributionShares(goal))
{
    setObjectName(QStringLiteral("goal.contributionBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setVisible(shares_.has_value());
    AccessibleSilence::apply(this);
}

QSize ContributionBar::sizeHint() const
{
    return {120, shares_ ? contribution_bar::height : 0};
}

QSize ContributionBar::minimumSizeHint() const
{
    // A minimum width of 0 lets a narrow row squeeze the bar below its preferred 120.
    return {0, shares_ ? contribution_bar::height : 0};
}

void ContributionBar::paintEvent(QPaintEvent*)
{
    if (!shares_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, (height() - contribution_bar::height) / 2.0, width(), contribution_bar::height);
    QPainterPath capsule;
    capsule.addRoundedRect(track, track.height() / 2, track.height() / 2);
    painter.fillPath(capsule, Theme::surface2().current());
    // Segments past the end (contributions over the total) are cut at the capsule.
    painter.setClipPath(capsule);
    // Each segment starts where the last one ended: on a 200-point track, shares of 0.5 and 0.25
    // fill 0 to 100 and 100 to 150, and the rest keeps the track colour.
    qreal x = track.left();
    for (int i = 0; i < shares_->size(); ++i) {
        const qreal w = track.width() * shares_->at(i);
        painter.fillRect(QRectF(x, track.top(), w, track.height()), GoalPalette::color(i).current());
        x += w;
    }
}
