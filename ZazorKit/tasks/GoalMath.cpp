/*
 * Grades how far goals have come and picks the leading one for a badge; both work on the ratio of
 * done to total.
 */
#include "ZazorKit/tasks/GoalMath.h"

int GoalMath::beaconStage(int done, int total)
{
    if (total == 0 || done == 0)
        return 0;
    const double ratio = double(done) / double(total);
    if (ratio >= 1.0)
        return 3;
    return ratio >= 0.4 ? 2 : 1;
}

std::optional<GoalMath::Badge> GoalMath::badge(const QList<Goal>& goals)
{
    const Goal* best = nullptr;
    double bestRatio = 0;
    for (const Goal& goal : goals) {
        if (!goal.open || goal.total <= 0)
            continue;
        const double ratio = double(goal.done) / double(goal.total);
        // The strict comparison keeps the earlier goal: 1 of 2, then 2 of 4, leaves the first.
        if (!best || ratio > bestRatio) {
            best = &goal;
            bestRatio = ratio;
        }
    }
    if (!best)
        return std::nullopt;
    return Badge{best->title, best->done, best->total};
}
