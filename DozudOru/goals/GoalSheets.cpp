/*
 * Opens the goal sheets through one SheetHost, each under its own identity and built by a factory
 * passed to present(). The factories capture their arguments by value, so they do not depend on
 * the caller's variables.
 */
#include "DozudOru/goals/GoalSheets.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/goals/GoalMoneySheet.h"
#include "DozudOru/goals/GoalStepSheet.h"
#include "DozudOru/goals/NewGoalSheet.h"
#include "design-system/ui/SheetHost.h"

GoalSheets::GoalSheets(AppData& data, QWidget* anchor) : QObject(anchor), data_(data), host_(new SheetHost(anchor)) {}

void GoalSheets::create(std::optional<QString> spaceId)
{
    host_->present(QStringLiteral("goal:new"), [this, spaceId]() -> QWidget* {
        // The callback holds the router itself, so opening the new goal needs neither this object
        // nor the sheet.
        AppRouter* router = &data_.router();
        return new NewGoalSheet(data_, spaceId, [router](const Goal& goal) { router->open(Route::goal(goal.id)); });
    });
}

void GoalSheets::addStep(bool helper, QString defaultSpaceId, OnAdd onAdd)
{
    host_->present(QStringLiteral("goal:step"), [this, helper, defaultSpaceId, onAdd]() -> QWidget* {
        return new GoalStepSheet(data_, helper, defaultSpaceId, onAdd);
    });
}

void GoalSheets::editMoney(Goal goal, OnSaved onSaved)
{
    host_->present(QStringLiteral("goal:money"), [this, goal, onSaved]() -> QWidget* {
        return new GoalMoneySheet(data_, goal, onSaved);
    });
}

QString GoalSheets::shown() const
{
    // Asks the host instead of keeping a copy, so there is no second state to hold in step.
    return host_->identity();
}
