/*
 * Builds the form for one new step and turns what was entered into a step for the onAdd callback.
 * The first show reads the spaces from the local store and the circles from the client, then picks
 * an island and fills both lists. spaceId_ and who_ hold the choice, and the lists are refilled
 * from them with signals blocked, so a refill never counts as a choice. Changing the island
 * refills the people, and each edit of title or island decides again whether Add is enabled.
 */
#include "DozudOru/goals/GoalStepSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/goals/GoalSheetParts.h"
#include "design-system/Theme.h"
#include "ZazorKit/goals/GoalRules.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/ui/KeyedTasks.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Goals.h"
#include "store/LocalStore.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

GoalStepSheet::GoalStepSheet(AppData& data, bool helper, std::optional<QString> defaultSpaceId, OnAdd onAdd,
                             QWidget* parent)
    : QWidget(parent), data_(data), helper_(helper), defaultSpaceId_(std::move(defaultSpaceId)),
      onAdd_(std::move(onAdd)), tasks_(new KeyedTasks(this)), title_(new QLineEdit(this)),
      island_(new QComboBox(this)), person_(new QComboBox(this))
{
    setObjectName(QStringLiteral("goalStep"));
    const GoalSheetParts::Frame frame = GoalSheetParts::frame(this, L10n::Goals::addStep(), QStringLiteral("goalStep"),
                                                              L10n::Common::add(), [this] { add(); }, 280);
    addButton_ = frame.confirm;
    // Return in the title only ends the edit; the step is added by its button.
    addButton_->setDefault(false);
    addButton_->setAutoDefault(false);
    title_->setObjectName(QStringLiteral("goalStep.title"));
    title_->setPlaceholderText(L10n::Goals::stepPlaceholder());
    island_->setObjectName(QStringLiteral("goalStep.island"));
    person_->setObjectName(QStringLiteral("goalStep.who"));
    frame.form->addWidget(title_);
    frame.form->addSpacing(int(Theme::Space::s));
    frame.form->addWidget(GoalSheetParts::heading(L10n::Goals::stepIsland()));
    frame.form->addWidget(island_);
    if (!helper_) {
        frame.form->addSpacing(int(Theme::Space::s));
        frame.form->addWidget(GoalSheetParts::heading(L10n::Goals::stepWho()));
        frame.form->addWidget(person_);
    } else {
        // The list is a child of the sheet but in no layout here, so it would show loose in the
        // corner if it were not hidden.
        person_->hide();
    }
    frame.form->addStretch(1);

    connect(title_, &QLineEdit::textChanged, this, &GoalStepSheet::refresh);
    connect(island_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Qt reports -1 when nothing is selected; taking it would replace the chosen island with
        // an empty id.
        if (index < 0)
            return;
        spaceId_ = island_->itemData(index).toString();
        fillPeople();
        refresh();
    });
    // activated comes from the user alone, so refilling the list leaves who_ as it was.
    connect(person_, &QComboBox::activated, this, [this](int index) {
        const QString id = person_->itemData(index).toString();
        who_ = id.isEmpty() ? std::nullopt : std::optional(id);
    });
    fillPeople();
    refresh();
}

void GoalStepSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget is shown again after each hide; loading twice would reset the island the user had
    // picked.
    if (!started_) {
        started_ = true;
        start();
    }
}

void GoalStepSheet::start()
{
    try {
        spaces_ = data_.store().spaces();
    } catch (const std::exception&) {
        spaces_.clear();
    }
    const ZazorClient client = data_.client();
    tasks_->start(QStringLiteral("start"), [this, client](TaskGuard guard) -> QCoro::Task<> {
        QList<FamilyCircle> circles;
        try {
            circles = co_await client.circles();
        } catch (const std::exception&) {
        }
        // The sheet may be gone after the wait, so no member is touched before this check.
        if (!guard)
            co_return;
        circles_ = std::move(circles);
        // Chosen only once the circles are known, so the people fit the island.
        spaceId_ = GoalRules::preselect(defaultSpaceId_, spaces_);
        fillIslands();
        fillPeople();
        refresh();
    });
}

void GoalStepSheet::fillIslands()
{
    // Without the blocker the first item added would become current, and the handler would
    // overwrite spaceId_ with that island before it is looked up below.
    const QSignalBlocker blocker(island_);
    island_->clear();
    for (const Space& space : GoalRules::offered(spaces_))
        island_->addItem(SpaceDisplay::displayName(space), space.id);
    island_->setCurrentIndex(island_->findData(spaceId_));
}

void GoalStepSheet::fillPeople()
{
    const QSignalBlocker blocker(person_);
    person_->clear();
    // The entry for anyone has an empty id and stays at index 0, where an unset who_ points.
    person_->addItem(L10n::Goals::anyone(), QString());
    const QString me = data_.userId();
    for (const FamilyCircleMember& member : GoalRules::people(spaceId_, spaces_, circles_, me))
        person_->addItem(GoalRules::personLabel(member, me), member.userId);
    // A person chosen on another island stays chosen, even when not offered here.
    person_->setCurrentIndex(who_ ? person_->findData(*who_) : 0);
}

bool GoalStepSheet::canAdd() const
{
    return GoalRules::canAdd(title_->text(), spaceId_);
}

void GoalStepSheet::refresh()
{
    addButton_->setEnabled(canAdd() && !adding_);
}

void GoalStepSheet::add()
{
    if (!canAdd() || adding_)
        return;
    // The step is built before the task starts, so edits made during the wait do not reach it. An
    // empty user id is passed on as no id.
    const QString me = data_.userId();
    const Components::Schemas::NewGoalStep step = GoalRules::step(
        title_->text(), spaceId_, helper_, me.isEmpty() ? std::nullopt : std::optional(me), who_);
    // Add stays off until the step is handed over: a double press must not
    // add the same step twice.
    adding_ = true;
    refresh();
    tasks_->start(QStringLiteral("add"), [this, step, onAdd = onAdd_](TaskGuard guard) -> QCoro::Task<> {
        if (onAdd)
            co_await onAdd(step);
        // The task ends after the opener's work; the sheet is closed only if it still exists.
        if (guard)
            SheetHost::dismissOrHide(this);
    });
}
