/*
 * Moves favourites to the front of a copy of the list; a space with no favourite flag counts as
 * not favourite.
 */
#include "ZazorKit/tasks/SpaceOrder.h"

#include <algorithm>

QList<Space> SpaceOrder::favoritesFirst(const QList<Space>& spaces)
{
    QList<Space> result = spaces;
    std::stable_partition(result.begin(), result.end(),
                          [](const Space& space) { return space.favorite.value_or(false); });
    return result;
}
