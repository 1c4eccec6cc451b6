/*
 * Builds the finance screen's block of open money goals: a header with a button to all goals, then
 * a card with one row per goal or a text when there are none. The rows are built once in the
 * constructor from the finance model's piggies and do not follow later changes by themselves.
 * Opening a goal goes through the router. Marking one reached goes through the goals model, after
 * which the piggies are loaded again, with the owner's setBusy told at the start and at the end.
 */
#include "DozudOru/finance/FinancePiggySection.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/FinanceRows.h"
#include "DozudOru/finance/GoalMoneyProgress.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "api/schema/Schemas/UpdateGoalBody.h"
#include "design-system/Theme.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Goals.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::Goal;
using Components::Schemas::UpdateGoalBody;

namespace finance_piggy_section {

// One goal's row: the whole row opens the goal; a line under all but the last.
class Row : public QWidget {
public:
    Row(bool divider, std::function<void()> open) : divider_(divider), open_(std::move(open))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (divider_)
            QPainter(this).fillRect(QRect(0, height() - 1, width(), 1), Theme::surface2().current());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A press that is dragged off the row and let go outside it opens nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            open_();
        QWidget::mouseReleaseEvent(event);
    }

private:
    bool divider_;
    std::function<void()> open_;
};

}  // namespace finance_piggy_section

FinancePiggySection::FinancePiggySection(AppData& data, bool busy, std::function<void(bool)> setBusy, QWidget* parent)
    : QWidget(parent), data_(data), busy_(busy), setBusy_(std::move(setBusy))
{
    setObjectName(QStringLiteral("finance.piggies"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(header());
    auto* card = new IslandCard;
    const QList<Goal> goals = openPiggies(data_.finance().piggies());
    if (goals.isEmpty()) {
        QLabel* empty = ThemedText::label(L10n::Finance::Piggy::empty(), TypeScale::Style::subheadline, Theme::textMuted());
        empty->setObjectName(QStringLiteral("finance.piggy.empty"));
        empty->setWordWrap(true);
        empty->setContentsMargins(12, 12, 12, 12);
        card->addWidget(empty);
    }
    // The flag is true while another goal follows: with three goals, the first two rows get a line
    // and the third does not.
    for (qsizetype i = 0; i < goals.size(); ++i)
        card->addWidget(row(goals[i], i + 1 < goals.size()));
    layout->addWidget(card);
}

QList<Goal> FinancePiggySection::openPiggies(const QList<Goal>& piggies)
{
    // Goals of any other status are left out, so a goal marked reached is gone from the section
    // built after the next load.
    QList<Goal> open;
    for (const Goal& goal : piggies) {
        if (goal.status == Goal::StatusPayload::open)
            open.append(goal);
    }
    return open;
}

QWidget* FinancePiggySection::header()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel* title = ThemedText::label(L10n::Finance::Piggy::title(), TypeScale::Style::headline, Theme::text());
    title->setFont(TypeScale::font(TypeScale::Style::headline, QFont::DemiBold));
    names->addWidget(title);
    QLabel* hint = ThemedText::label(L10n::Finance::Piggy::hint(), TypeScale::Style::caption, Theme::textMuted());
    hint->setWordWrap(true);
    names->addWidget(hint);
    layout->addLayout(names, 1);
    QPushButton* all = FinanceRows::plainButton(L10n::Goals::all(), QStringLiteral("finance.piggy.all"), nullptr);
    connect(all, &QPushButton::clicked, this, [this] { data_.router().open(Route::goals()); });
    layout->addWidget(all);
    return row;
}

QWidget* FinancePiggySection::row(const Goal& goal, bool divider)
{
    // Copied out, since the callbacks below run long after the goal reference, an element of the
    // constructor's local list, has ended.
    const QString id = goal.id;
    auto* row = new finance_piggy_section::Row(divider, [this, id] { data_.router().open(Route::goal(id)); });
    row->setObjectName(QStringLiteral("finance.piggy.") + goal.id);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(12, 12, 12, 12);
    // A goal whose title is hidden from this user is named by its owner,
    // who is not known here.
    const QString title = goal.title ? *goal.title : L10n::Goals::hiddenTitle(QStringLiteral("—"));
    std::function<void()> onReach;
    // A helper gets an empty callback, so the progress view has nothing to call for them.
    if (goal.viewer != Goal::ViewerPayload::helper)
        onReach = [this, id] { reach(id); };
    // Busy and offline are read here as one plain flag; a change of either shows only when the row
    // is built again.
    layout->addWidget(new GoalMoneyProgress(goal, title, busy_ || data_.finance().offline(), std::move(onReach)));
    return row;
}

void FinancePiggySection::reach(const QString& goalId)
{
    // Told before the request starts, so the busy state covers the whole time the update is under
    // way.
    setBusy_(true);
    // Through the goals model, so that every goal screen and island sees the
    // goal reached and the status change is recorded.
    [](AppData* data, QString id, std::function<void(bool)> setBusy) -> QCoro::Task<> {
        // Only the status is set in the body. The coroutine gets the data, the id and the callback
        // as parameters, which live in its own frame. It does not touch this section, which the
        // screen may have replaced by the time the reply comes.
        UpdateGoalBody body;
        body.status = UpdateGoalBody::StatusPayload::reached;
        bool reached = false;
        try {
            co_await data->goals().update(id, body);
            reached = true;
        } catch (...) {
            // A refused or failed change leaves the goal as it was; the row
            // becomes usable again.
        }
        // Awaiting is kept out of the catch block, where C++ does not allow it; the flag carries
        // the outcome here instead. After a failed update there is no tap and no reload, and the
        // busy state simply ends.
        if (reached) {
            Haptics::tap();
            co_await data->finance().loadPiggies();
        }
        setBusy(false);
    }(&data_, goalId, setBusy_);
}
