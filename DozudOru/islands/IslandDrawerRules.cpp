/*
 * Picks, orders and counts the tasks of the island in view, as plain functions that keep no state.
 * currentSpace finds the island, tasksOf narrows the items to it, and shown and countAt work on
 * that result.
 */
#include "DozudOru/islands/IslandDrawerRules.h"

#include "ZazorKit/world/IslandAging.h"
#include "ZazorKit/world/PixelScene.h"

#include <algorithm>

namespace IslandDrawerRules {

int clamped(int current, qsizetype count)
{
    // Index 5 of 3 islands gives 2. Only the upper end is limited: a negative index passes
    // through, and currentSpace turns it into none.
    return std::min(current, std::max(int(count) - 1, 0));
}

std::optional<Space> currentSpace(const QList<Space>& spaces, int current)
{
    const int at = clamped(current, spaces.size());
    if (at < 0 || at >= spaces.size())
        return std::nullopt;
    return spaces.at(at);
}

QList<Item> tasksOf(const QList<Item>& items, const QString& spaceId)
{
    QList<Item> tasks;
    for (const Item& item : items)
        if (item.spaceId == spaceId)
            tasks.append(item);
    return tasks;
}

QList<Item> sorted(const QList<Item>& tasks)
{
    QList<Item> out = tasks;
    std::stable_sort(out.begin(), out.end(), [](const Item& a, const Item& b) {
        // Two undated tasks compare as equal, which keeps the ordering strict as std::stable_sort
        // requires.
        if (!a.dueAt || !b.dueAt)
            return a.dueAt.has_value() && !b.dueAt.has_value();
        return *a.dueAt < *b.dueAt;
    });
    return out;
}

QList<Item> shown(const QList<Item>& tasks, const std::optional<QString>& area, bool cleaning, const QDateTime& now)
{
    // Cleaning wins over the place: the area is not looked at here.
    if (cleaning)
        return IslandAging::overdue(tasks, now);
    QList<Item> out = sorted(tasks);
    if (area)
        out.removeIf([&](const Item& item) { return PixelScene::area(item) != *area; });
    return out;
}

int countAt(const QList<Item>& tasks, const QString& area)
{
    return int(std::count_if(tasks.begin(), tasks.end(), [&](const Item& item) { return PixelScene::area(item) == area; }));
}

QString chipTitle(const QString& name, int count)
{
    return name + QStringLiteral(" · ") + QString::number(count);
}

}  // namespace IslandDrawerRules
