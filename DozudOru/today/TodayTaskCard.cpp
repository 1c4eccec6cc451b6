/*
 * Fills a rows card with tasks. The overrides answer by position from the inputs held here, so new
 * inputs are stored before the rows are placed again. Clicks find their task by id and leave
 * through the given actions.
 */
#include "DozudOru/today/TodayTaskCard.h"

#include "DozudOru/islands/IslandTaskCheck.h"
#include "DozudOru/islands/IslandTaskRow.h"
#include "DozudOru/islands/IslandsKit.h"

TodayTaskCard::TodayTaskCard(const QString& objectName, const TodayItemsSection::Inputs& rows, QList<Space> spaces,
                             AppData& data, Actions actions, QWidget* parent, std::chrono::milliseconds rowsBudget)
    : TodayRowsCard(objectName, actions.reveal, rowsBudget, parent), rows_(rows), spaces_(std::move(spaces)),
      data_(data), actions_(std::move(actions))
{
    // Placed from this body because the base constructor could not reach the overrides below.
    placeRows();
}

void TodayTaskCard::setInputs(const TodayItemsSection::Inputs& rows, const QList<Space>& spaces,
                              std::chrono::milliseconds rowsBudget)
{
    rows_ = rows;
    spaces_ = spaces;
    setRowsBudget(rowsBudget);
    placeRows();
}

QString TodayTaskCard::rowKey(qsizetype at) const
{
    return rows_.items.at(at).id;
}

// A row changes in place unless the task moved to another goal, whose look
// the row is made with.
bool TodayTaskCard::updateRow(QWidget* row, qsizetype at, bool showsDivider)
{
    // The unchecked cast holds because makeRow() makes only IslandTaskRow.
    auto* task = static_cast<IslandTaskRow*>(row);
    const Item& item = rows_.items.at(at);
    if (task->item().goalId != item.goalId)
        return false;
    task->setItem(item, IslandsKit::whereLine(item, spaces_), showsDivider);
    return true;
}

QWidget* TodayTaskCard::makeRow(qsizetype at, bool showsDivider)
{
    const Item& item = rows_.items.at(at);
    // The callbacks keep the id, not the position or the item: after setInputs() moves a task from
    // 2 to 0 or changes it, a click still passes its present state. A click does nothing when the
    // id has left the list or the action is empty.
    return new IslandTaskRow(
        data_, item, IslandsKit::whereLine(item, spaces_), showsDivider,
        [this, id = item.id] {
            for (const Item& shown : rows_.items)
                if (shown.id == id && actions_.toggle)
                    return actions_.toggle(shown);
        },
        [this, id = item.id] {
            for (const Item& shown : rows_.items)
                if (shown.id == id && actions_.open)
                    return actions_.open(shown);
        },
        card());
}

QWidget* TodayTaskCard::firstStop(QWidget* row) const
{
    return static_cast<IslandTaskRow*>(row)->check();
}
