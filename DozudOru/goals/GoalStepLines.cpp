#include "DozudOru/goals/GoalStepLines.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/items/ItemRowDelegate.h"
#include "ZazorKit/goals/GoalText.h"

#include <QtWidgets/QAbstractItemView>

void GoalStepLines::attach(ItemRowDelegate* delegate, QAbstractItemView* view, AppData& data)
{
    GoalsModel* goals = &data.goals();
    AppRouter* router = &data.router();
    // Task rows know no circles: the owner's name there reads "—".
    delegate->setGoalLines(
        [goals](const QString& goalId) -> std::optional<QString> {
            const std::optional<GoalsModel::Goal> goal = goals->goal(goalId);
            return goal ? std::optional(GoalText::stepOf(*goal, {})) : std::nullopt;
        },
        [router](const QString& goalId) { router->open(Route::goal(goalId)); });
    QObject::connect(goals, &GoalsModel::changed, view, [view] {
        // Rows gain or lose their goal line: heights change.
        view->doItemsLayout();
        view->viewport()->update();
    });
}
