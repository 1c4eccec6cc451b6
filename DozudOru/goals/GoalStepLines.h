#pragma once

class AppData;
class ItemRowDelegate;
class QAbstractItemView;

// The goal line of painted task rows: a row whose item is a step of an
// open goal names the goal under its facts ("→ goal: …") and opens it on a
// click. The rows follow the goals as they load.
namespace GoalStepLines {

void attach(ItemRowDelegate* delegate, QAbstractItemView* view, AppData& data);

}  // namespace GoalStepLines
