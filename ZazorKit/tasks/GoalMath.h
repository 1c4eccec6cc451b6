#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The beacon stage of a goal and the goal whose progress an island shows.
namespace GoalMath {

struct Badge {
    std::optional<QString> title;
    int done = 0;
    int total = 0;
    bool operator==(const Badge&) const = default;
};

// What the badge reads of one goal.
struct Goal {
    std::optional<QString> title;
    bool open = true;
    int done = 0;
    int total = 0;
};

// 0 without progress, then 1, 2 from 40 % and 3 once reached.
int beaconStage(int done, int total);
// The open goal with a total that is furthest along; the earlier one wins a tie.
std::optional<Badge> badge(const QList<Goal>& goals);

} // namespace GoalMath
