/*
 * Edits or removes a goal's savings through one request. Changes in the fields or the finance
 * model lead to refresh(), which enables the controls from canSave() and busy_. Both buttons end
 * in send(), whose task updates the goal, reloads the goals, tells the opener and then closes the
 * sheet. The task can outlive the sheet, so it works on captured copies and touches the sheet's
 * members only behind its guard.
 */
#include "DozudOru/goals/GoalMoneySheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/GoalMoneyFields.h"
#include "DozudOru/goals/GoalSheetParts.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/main/Haptics.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/KeyedTasks.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Goals.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::GoalMoneyInput;

namespace goal_money_sheet {

// The fields start from the goal's present savings, or from an empty optional when it has none.
std::optional<GoalMoneyInput> initial(const Components::Schemas::Goal& goal)
{
    if (!goal.money)
        return std::nullopt;
    GoalMoneyInput input;
    input.target.amount = goal.money->target.amount;
    input.target.asset = goal.money->target.asset;
    input.accountId = goal.money->accountId;
    return input;
}

}  // namespace goal_money_sheet

// The fields are filled from goal_, as goal has been moved from by then; this relies on goal_
// being declared before fields_.
GoalMoneySheet::GoalMoneySheet(AppData& data, Goal goal, OnSaved onSaved, QWidget* parent)
    : QWidget(parent), data_(data), goal_(std::move(goal)), onSaved_(std::move(onSaved)),
      tasks_(new KeyedTasks(this)), fields_(new GoalMoneyFields(data, goal_money_sheet::initial(goal_), this)),
      error_(GoalSheetParts::errorLine(QStringLiteral("goal.money.error"), L10n::Common::error()))
{
    setObjectName(QStringLiteral("goalMoney"));
    // Cancel closes the sheet also while it saves; the save goes on and
    // its opener still hears of it.
    const GoalSheetParts::Frame frame = GoalSheetParts::frame(
        this, L10n::Goals::Money::title(), QStringLiteral("goalMoney"), L10n::Goals::Money::save(),
        [this] {
            if (canSave())
                send(fields_->value());
        },
        360);
    save_ = frame.confirm;
    save_->setObjectName(QStringLiteral("goal.money.save"));
    frame.form->addWidget(fields_);
    if (goal_.money) {
        remove_ = new QPushButton(L10n::Goals::Money::remove(), this);
        remove_->setObjectName(QStringLiteral("goal.money.remove"));
        ZazorButtonRoles::set(remove_, ZazorButtonRole::destructive);
        connect(remove_, &QPushButton::clicked, this, [this] {
            // Sending no money is what removes the savings; while a request runs the click does
            // nothing.
            if (!busy_)
                send(std::nullopt);
        });
        frame.form->addSpacing(int(Theme::Space::s));
        frame.form->addWidget(remove_, 0, Qt::AlignLeft);
    }
    frame.form->addWidget(error_);
    frame.form->addStretch(1);
    connect(fields_, &GoalMoneyFields::changed, this, &GoalMoneySheet::refresh);
    connect(&data_.finance(), &FinanceModel::changed, this, &GoalMoneySheet::refresh);
    refresh();
}

bool GoalMoneySheet::canSave() const
{
    return fields_->value().has_value() && !busy_ && !data_.finance().offline();
}

void GoalMoneySheet::refresh()
{
    save_->setEnabled(canSave());
    fields_->setEnabled(!busy_);
    // The button exists only if the goal had savings when the sheet opened.
    if (remove_)
        remove_->setEnabled(!busy_);
}

void GoalMoneySheet::send(std::optional<GoalMoneyInput> money)
{
    // Set before the task starts, so that refresh() turns the buttons off and a second click
    // cannot send again.
    busy_ = true;
    error_->hide();
    refresh();
    // Taken now because the task must not reach data_ through a sheet that may be gone by then.
    const ZazorClient client = data_.client();
    GoalsModel* goals = &data_.goals();
    // Closing the sheet does not stop the save: the opener still hears of it.
    tasks_->start(QStringLiteral("save"), [this, client, goals, id = goal_.id, money,
                                           onSaved = onSaved_](TaskGuard guard) -> QCoro::Task<> {
        std::optional<Goal> changed;
        try {
            changed = co_await client.updateGoalMoney(id, money);
        } catch (const std::exception&) {
        }
        // A caught exception leaves changed empty, which is the sign of failure; the sheet then
        // stays open with its fields enabled again.
        if (!changed) {
            if (guard) {
                busy_ = false;
                error_->show();
                refresh();
            }
            co_return;
        }
        // The reload ends before onSaved runs, so the opener's own work comes after it.
        co_await goals->load();
        if (onSaved)
            co_await onSaved(*changed);
        Haptics::tap();
        if (guard) {
            busy_ = false;
            SheetHost::dismissOrHide(this);
        }
    });
}
