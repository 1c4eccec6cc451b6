/*
 * Shows which goal a task is a step of and opens that goal when pressed. The constructor, each
 * change of the goals model and a language change all run refresh(), which looks the goal up by id
 * again and hides the label if it is not found.
 */
#include "DozudOru/goals/GoalStepLabel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/goals/GoalText.h"
#include "design-system/Theme.h"
#include "design-system/ui/ElidedLabel.h"

#include <QtCore/QEvent>

GoalStepLabel::GoalStepLabel(AppData& data, QString goalId, QList<FamilyCircle> circles, QWidget* parent)
    : PressButton({}, parent), data_(data), goalId_(std::move(goalId)), circles_(std::move(circles)),
      text_(new ElidedLabel)
{
    setObjectName(QStringLiteral("goal.stepLabel"));
    ThemedText::apply(text_, TypeScale::font(TypeScale::Style::caption, QFont::DemiBold), Theme::primary());
    setLabel(text_);
    // Set here, not passed to PressButton, because it reads goalId_ at the time of the press.
    setAction([this] { data_.router().open(Route::goal(goalId_)); });
    connect(&data_.goals(), &GoalsModel::changed, this, &GoalStepLabel::refresh);
    refresh();
}

void GoalStepLabel::changeEvent(QEvent* event)
{
    PressButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

QString GoalStepLabel::text() const
{
    // A hidden label may still hold its last goal's text, so it reports none. isHidden() is false
    // for a child whose parent is not on screen yet, which isVisible() would not tell apart.
    return isHidden() ? QString() : text_->text();
}

void GoalStepLabel::refresh()
{
    const std::optional<GoalsModel::Goal> goal = data_.goals().goal(goalId_);
    if (!goal) {
        hide();
        return;
    }
    // Shown again only inside its row: a parentless widget shown is a window.
    if (isHidden() && parentWidget())
        show();
    text_->setText(GoalText::stepOf(*goal, circles_));
    setAccessibleName(text_->text());
}
