/*
 * Holds the pixel art of the plant stages as cell lists, built once on first use and then handed
 * out by reference. The bush and the bloom come from one routine so that their outlines stay
 * alike; the other stages are listed cell by cell.
 */
#include "ZazorKit/habits/SproutLayout.h"

#include <QtCore/QHash>

namespace sprout_layout {

using SproutLayout::Part;
using SproutLayout::Pixel;

void add(QList<Pixel>& into, Part part, std::initializer_list<std::pair<int, int>> cells)
{
    for (const auto& [x, y] : cells)
        into.append({x, y, part});
}

QList<Pixel> bush(bool blooming)
{
    QList<Pixel> cells;
    // Row 9 lies directly above the ground bar, so the plant stands on it.
    add(cells, Part::stem, {{6, 9}, {6, 8}});
    // Rows of leaves from the bottom; a blooming bush turns five of them into
    // blossoms and grows one more on top.
    const QList<QPair<int, QList<int>>> rows{
        {7, {4, 5, 7, 8}}, {6, {3, 4, 5, 6, 7, 8, 9}}, {5, {4, 5, 6, 7, 8}}, {4, {5, 6, 7}}};
    // These pairs are column then row, the reverse of the table above, which puts the row first.
    const QList<QPair<int, int>> blossoms{{4, 6}, {8, 6}, {6, 5}, {5, 4}, {7, 4}};
    for (const auto& [row, columns] : rows)
        for (int column : columns) {
            const bool blossom = blooming && blossoms.contains(QPair<int, int>(column, row));
            cells.append({column, row, blossom ? Part::bloom : Part::leaf});
        }
    // Row 3 is above the top leaf row, so the extra blossom overlaps nothing: 21 cells become 22.
    if (blooming)
        cells.append({6, 3, Part::bloom});
    return cells;
}

QHash<HabitMath::Stage, QList<Pixel>> table()
{
    using HabitMath::Stage;
    QHash<Stage, QList<Pixel>> stages;
    // Inserting another stage may move the hash's values, so each reference is filled completely
    // before the next key is added.
    QList<Pixel>& seed = stages[Stage::seed];
    add(seed, Part::soil, {{5, 9}, {6, 9}});
    add(seed, Part::leaf, {{5, 8}});
    QList<Pixel>& sprout = stages[Stage::sprout];
    add(sprout, Part::stem, {{6, 9}, {6, 8}, {6, 7}});
    add(sprout, Part::leaf, {{5, 6}, {7, 6}, {4, 5}, {8, 6}});
    stages[Stage::bush] = bush(false);
    stages[Stage::bloom] = bush(true);
    QList<Pixel>& wilt = stages[Stage::wilt];
    add(wilt, Part::stem, {{6, 9}, {6, 8}, {6, 7}, {7, 6}});
    add(wilt, Part::dry, {{5, 7}});
    add(wilt, Part::leaf, {{8, 7}});
    add(wilt, Part::dry, {{4, 8}});
    add(wilt, Part::leaf, {{8, 5}});
    add(stages[Stage::dry], Part::dry, {{6, 9}, {6, 8}, {6, 7}, {5, 6}, {7, 7}});
    return stages;
}

}  // namespace sprout_layout

const QList<SproutLayout::Pixel>& SproutLayout::pixels(HabitMath::Stage stage)
{
    static const QHash<HabitMath::Stage, QList<Pixel>> stages = sprout_layout::table();
    // Kept static so that the reference returned for a stage without pixels stays valid after the
    // call.
    static const QList<Pixel> none;
    const auto found = stages.constFind(stage);
    return found == stages.constEnd() ? none : *found;
}
