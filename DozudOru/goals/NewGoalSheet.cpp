/*
 * Collects a new goal in form_ and sends it through the shared GoalsModel. The input widgets write
 * into form_, and refresh() derives from it what is visible and enabled. The first show runs
 * start(), which reads the islands from the local store, waits for the circles and only then fills
 * the island choice. save() turns form_ into a request body and keeps what it needs after the
 * request apart from the sheet, which may be closed meanwhile.
 */
#include "DozudOru/goals/NewGoalSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/GoalMoneyFields.h"
#include "DozudOru/goals/GoalSheetParts.h"
#include "DozudOru/goals/GoalStepRow.h"
#include "DozudOru/goals/GoalStepSheet.h"
#include "DozudOru/goals/GoalsModel.h"
#include "ZazorKit/goals/GoalText.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/KeyedTasks.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Goals.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <QtCore/QTimeZone>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::NewGoalStep;

namespace new_goal_sheet {

QCheckBox* toggle(const QString& text, const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    ZazorStyle::setSwitch(box);
    return box;
}

QPushButton* action(const QString& text, const QString& name, QStringView symbol, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setIcon(SymbolTable::icon(symbol, Theme::primary()));
    ZazorButtonRoles::set(button, ZazorButtonRole::secondary);
    return button;
}

}  // namespace new_goal_sheet

NewGoalSheet::NewGoalSheet(AppData& data, std::optional<QString> spaceId, std::function<void(const Goal&)> onCreated,
                           QWidget* parent)
    : QWidget(parent), data_(data), spaceId_(std::move(spaceId)), onCreated_(std::move(onCreated)),
      tasks_(new KeyedTasks(this)), stepSheet_(new SheetHost(this)), title_(new QLineEdit(this)),
      island_(new QComboBox(this)),
      hasDue_(new_goal_sheet::toggle(L10n::Goals::Form::due(), QStringLiteral("goalForm.hasDue"), this)),
      due_(new QDateEdit(this)),
      hideTitle_(new_goal_sheet::toggle(L10n::Goals::Form::hideTitle(), QStringLiteral("goalForm.hideTitle"), this)),
      stepRows_(new QVBoxLayout),
      addStep_(new_goal_sheet::action(L10n::Goals::addStep(), QStringLiteral("goalForm.addStep"), u"plus", this)),
      suggest_(new_goal_sheet::action(L10n::Goals::Form::suggest(), QStringLiteral("goalForm.suggest"), u"sparkles", this)),
      money_(new GoalMoneyFields(data, std::nullopt, this)),
      error_(GoalSheetParts::errorLine(QStringLiteral("goalForm.error"), L10n::Common::error()))
{
    setObjectName(QStringLiteral("goalForm"));
    // Cancel closes the sheet also while it saves; the save goes on and
    // its opener still hears of it.
    form_.due = data_.clock().now().addSecs(30 * 24 * 3600);
    const GoalSheetParts::Frame frame = GoalSheetParts::frame(this, L10n::Goals::new_(), QStringLiteral("goalForm"),
                                                              L10n::Goals::Form::create(), [this] { save(); }, 560);
    createButton_ = frame.confirm;
    title_->setObjectName(QStringLiteral("goalForm.title"));
    title_->setPlaceholderText(L10n::Goals::Form::titlePlaceholder());
    island_->setObjectName(QStringLiteral("goalForm.island"));
    due_->setObjectName(QStringLiteral("goalForm.due"));
    due_->setCalendarPopup(true);
    // Set before dateChanged is connected, so form_.due keeps the clock's time of day until the
    // user picks another date.
    due_->setDate(form_.due.toLocalTime().date());
    due_->hide();
    hideTitle_->hide();

    QVBoxLayout* form = frame.form;
    form->addWidget(GoalSheetParts::heading(L10n::Goals::Form::title()));
    form->addWidget(title_);
    form->addSpacing(int(Theme::Space::s));
    form->addWidget(GoalSheetParts::heading(L10n::Goals::Form::whose()));
    form->addWidget(island_);
    form->addWidget(hasDue_);
    form->addWidget(due_);
    form->addWidget(hideTitle_);
    form->addSpacing(int(Theme::Space::s));
    form->addWidget(GoalSheetParts::heading(L10n::Goals::steps()));
    stepRows_->setSpacing(int(Theme::Space::xs));
    form->addLayout(stepRows_);
    auto* stepActions = new QHBoxLayout;
    stepActions->addWidget(addStep_);
    stepActions->addWidget(suggest_);
    stepActions->addStretch(1);
    form->addLayout(stepActions);
    form->addSpacing(int(Theme::Space::s));
    form->addWidget(money_);
    form->addWidget(error_);
    form->addStretch(1);

    connect(title_, &QLineEdit::textChanged, this, [this](const QString& text) {
        form_.title = text;
        refresh();
    });
    connect(island_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when nothing is selected; the island chosen before then stays in form_.
        if (index >= 0)
            form_.island = island_->itemData(index).toString();
        refresh();
    });
    connect(hasDue_, &QCheckBox::toggled, this, [this](bool on) {
        form_.hasDue = on;
        refresh();
    });
    connect(due_, &QDateEdit::dateChanged, this, [this](QDate date) {
        // A picked day is stored as noon local time, which leaves twelve hours to either end of
        // that day.
        form_.due = QDateTime(date, QTime(12, 0));
    });
    connect(hideTitle_, &QCheckBox::toggled, this, [this](bool on) { form_.hideTitle = on; });
    connect(addStep_, &QPushButton::clicked, this, [this] {
        stepSheet_->present(QStringLiteral("goal:step"), [this]() -> QWidget* {
            // The step sheet hands its step back later, when this sheet may be gone, hence the
            // QPointer. The step is only put into form_ here and nothing is sent; it goes out with
            // the goal.
            QPointer<NewGoalSheet> self(this);
            return new GoalStepSheet(data_, false, form_.island, [self](NewGoalStep step) -> QCoro::Task<> {
                if (self) {
                    self->form_.steps.append(std::move(step));
                    self->rebuildSteps();
                }
                co_return;
            });
        });
    });
    connect(suggest_, &QPushButton::clicked, this, [this] {
        // The suggestions are added after the steps already entered and replace none of them.
        form_.steps.append(GoalRules::suggestedSteps(form_.island));
        rebuildSteps();
    });
    connect(money_, &GoalMoneyFields::changed, this, [this] {
        // Both values are copied on every change, so form_ holds the money part without asking the
        // fields again in save().
        form_.money = money_->value();
        form_.savings = money_->savings();
        refresh();
    });
    refresh();
}

void NewGoalSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget can be shown more than once. Running start() again would put the island back to the
    // preselected one and lose the user's choice.
    if (!started_) {
        started_ = true;
        start();
    }
}

void NewGoalSheet::start()
{
    try {
        spaces_ = data_.store().spaces();
    } catch (const std::exception&) {
        // If the store cannot be read the form still opens, with no islands taken from it.
        spaces_.clear();
    }
    const ZazorClient client = data_.client();
    tasks_->start(QStringLiteral("start"), [this, client](TaskGuard guard) -> QCoro::Task<> {
        // Stays empty if the request fails; the islands are then labelled without circles instead
        // of not being offered.
        QList<FamilyCircle> circles;
        try {
            circles = co_await client.circles();
        } catch (const std::exception&) {
        }
        if (!guard)
            co_return;
        circles_ = std::move(circles);
        // The island is chosen once the circles are known, to label it.
        form_.island = GoalRules::preselect(spaceId_, spaces_);
        // fillIslands() selects form_.island, so the preselection has to be set first. Its signals
        // are blocked, so refresh() must be called here by hand.
        fillIslands();
        rebuildSteps();
        refresh();
    });
}

void NewGoalSheet::fillIslands()
{
    // A combo box selects the first item added to it. Without the blocker that would overwrite
    // form_.island: with "b" preselected and "a" added first, "a" would be stored and then
    // selected below.
    const QSignalBlocker blocker(island_);
    island_->clear();
    for (const Space& space : GoalRules::offered(spaces_))
        island_->addItem(GoalRules::islandLabel(space, circles_), space.id);
    // findData() gives -1 for an island that is not offered, which leaves the box without a
    // selection.
    island_->setCurrentIndex(island_->findData(form_.island));
}

void NewGoalSheet::rebuildSteps()
{
    // takeAt() passes the layout item to the caller, and deleting the item does not delete its
    // widget, so both are deleted.
    while (QLayoutItem* item = stepRows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < form_.steps.size(); ++i) {
        const NewGoalStep& step = form_.steps[i];
        // A step whose island is not among the offered ones still gets a row, with the unknown
        // text in place of the name.
        const std::optional<Space> space = GoalRules::offeredSpace(spaces_, step.spaceId);
        auto* row = new GoalStepRow(step.title, space ? SpaceDisplay::displayName(*space) : GoalText::unknown, [this, i] {
            // The index belongs to the list as it was when the row was built. After step 0 of
            // three is removed, the old steps 1 and 2 are 0 and 1, so the rows are built again to
            // match.
            if (i < form_.steps.size())
                form_.steps.removeAt(i);
            // Rebuilt after the action: the action is one of the row's.
            QMetaObject::invokeMethod(this, &NewGoalSheet::rebuildSteps, Qt::QueuedConnection);
        }, this);
        row->setObjectName(QStringLiteral("goalForm.step.%1").arg(i));
        stepRows_->addWidget(row);
    }
    // Tab goes through the steps where they stand, between the island's
    // fields and the buttons under them.
    QWidget* before = hideTitle_;
    for (int i = 0; i < stepRows_->count(); ++i) {
        // New rows join the end of the tab chain, so it is linked again each time. Two steps give
        // hideTitle_, row 0, row 1, addStep_, suggest_; without steps, addStep_ follows hideTitle_
        // directly.
        QWidget* row = stepRows_->itemAt(i)->widget();
        QWidget::setTabOrder(before, row);
        before = row;
    }
    QWidget::setTabOrder(before, addStep_);
    QWidget::setTabOrder(addStep_, suggest_);
}

GoalRules::Form NewGoalSheet::form() const
{
    return form_;
}

bool NewGoalSheet::canCreate() const
{
    // The button's state and save() both go by this one answer, so they cannot disagree on what
    // may be sent.
    return GoalRules::canCreate(form_, saving_);
}

void NewGoalSheet::refresh()
{
    due_->setVisible(form_.hasDue);
    // Hiding the switch keeps its value: it is still sent.
    hideTitle_->setVisible(GoalRules::isPersonal(form_.island, spaces_));
    suggest_->setEnabled(!form_.island.isEmpty());
    createButton_->setEnabled(canCreate());
}

void NewGoalSheet::save()
{
    // Checked again here, so a save does not rest on the button being disabled.
    if (!canCreate())
        return;
    // The body is made before the request starts, so edits made while saving do not change what is
    // sent.
    const Components::Schemas::CreateGoalBody body = GoalRules::createBody(form_, QTimeZone::systemTimeZone());
    const bool withMoney = form_.money.has_value();
    // refresh() follows at once so that the button's state is worked out again with saving_ set.
    saving_ = true;
    refresh();
    GoalsModel* goals = &data_.goals();
    FinanceModel* finance = &data_.finance();
    // Closing the sheet does not stop the save: the goal still opens.
    tasks_->start(QStringLiteral("save"), [this, body, withMoney, goals, finance,
                                           onCreated = onCreated_](TaskGuard guard) -> QCoro::Task<> {
        std::optional<Goal> created;
        try {
            created = co_await goals->create(body);
        } catch (const std::exception&) {
        }
        // Runs before the sheet closes and before onCreated, so both wait for the reloaded piggies
        // when the goal has money. It uses the captured finance pointer, not the sheet.
        if (created && withMoney)
            co_await finance->loadPiggies();
        if (guard) {
            // Members are used only while the guard holds. Clearing saving_ lets a failed save be
            // tried again with form_ as it was.
            saving_ = false;
            if (created) {
                SheetHost::dismissOrHide(this);
            } else {
                error_->show();
                refresh();
            }
        }
        // Outside the guard on purpose of a closed sheet: it uses only captured and local values.
        // It runs after the dismissal, and not at all when the creation failed or no callback was
        // given.
        if (created && onCreated)
            onCreated(*created);
    });
}
