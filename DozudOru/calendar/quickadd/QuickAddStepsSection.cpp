/*
 * Shows the model's draft steps as editable rows above a field for the next one, and passes edits,
 * additions and removals to the model. refresh() brings the state back and rebuilds the rows only
 * when the list of step ids has changed, so typing in a row does not replace the field being typed
 * in. For the new-step field focus runs both ways: the event filter reports it to the model, and
 * refresh() applies the model's wish to the widget.
 */
#include "DozudOru/calendar/quickadd/QuickAddStepsSection.h"

#include "DozudOru/calendar/quickadd/CalendarQuickAddModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorCard.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Item.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPalette>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace quick_add_steps_section {

QToolButton* iconButton(QStringView symbol, const QString& label)
{
    // Created without a parent; the layout it is added to gives it one. The button has no text, so
    // the label serves both screen readers and the tooltip.
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(SymbolTable::icon(symbol, Theme::textMuted()));
    button->setAccessibleName(label);
    button->setToolTip(label);
    return button;
}

// A step's field and its button on one small card.
ZazorCard* stepCard(QLineEdit* field, QToolButton* button)
{
    auto* content = new QWidget;
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(field, 1);
    line->addWidget(button);
    return QuickAddStepsSection::fieldCard(content, field);
}

}  // namespace quick_add_steps_section

using namespace quick_add_steps_section;

QuickAddStepsSection::QuickAddStepsSection(CalendarQuickAddModel& model, QWidget* parent)
    : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("quickAdd.steps"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    auto* caption = new QLabel(L10n::Item::Card::addStep());
    ThemedText::apply(caption, TypeScale::Style::subheadline, Theme::textMuted());
    column->addWidget(caption);
    rows_ = new QVBoxLayout;
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(int(Theme::Space::s));
    column->addLayout(rows_);

    newStep_ = new QLineEdit;
    newStep_->setObjectName(QStringLiteral("quickAdd.newStep"));
    newStep_->setPlaceholderText(L10n::Item::Card::addStep());
    NativeLayout::textFieldStyle(newStep_);
    newStep_->installEventFilter(this);
    // textEdited is sent for the user's typing only, not for setText(), so refresh() can write to
    // the field without calling the model again.
    connect(newStep_, &QLineEdit::textEdited, &model_, &CalendarQuickAddModel::setNewStep);
    add_ = iconButton(u"plus.circle", L10n::Item::Card::addStep());
    add_->setObjectName(QStringLiteral("quickAdd.addStep"));
    connect(add_, &QToolButton::clicked, &model_, &CalendarQuickAddModel::addStep);
    auto* newRow = stepCard(newStep_, add_);
    newRow->setObjectName(QStringLiteral("quickAdd.newStepRow"));
    column->addWidget(newRow);
    // Has to come last, since it uses `rows_`, `newStep_` and `add_`.
    refresh();
}

ZazorCard* QuickAddStepsSection::fieldCard(QWidget* content, QWidget* field)
{
    // QLineEdit is not a QFrame and has its own frame switch, so the two kinds of field need
    // separate branches.
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->setFrame(false);
    else if (auto* frame = qobject_cast<QFrame*>(field))
        frame->setFrameShape(QFrame::NoFrame);
    QPalette palette = field->palette();
    // The field paints its background with the Base colour; making it transparent lets the card
    // show through.
    palette.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(palette);
    auto* card = new ZazorCard(content);
    card->setShape(int(Theme::Space::m), Theme::Radius::control);
    return card;
}

QWidget* QuickAddStepsSection::stepRow(const QUuid& id, const QString& title)
{
    auto* field = new QLineEdit(title);
    field->setObjectName(QStringLiteral("quickAdd.step.") + id.toString(QUuid::WithoutBraces).toUpper());
    field->setPlaceholderText(L10n::Item::Card::addStep());
    NativeLayout::textFieldStyle(field);
    // The event filter reads this id to tell which step has gained the focus.
    field->setProperty("stepId", id);
    field->installEventFilter(this);
    // The step is found by its id and not by its position, so the connection still fits after
    // other steps are removed.
    connect(field, &QLineEdit::textEdited, this, [this, id](const QString& text) { model_.setStepTitle(id, text); });
    auto* remove = iconButton(u"minus.circle", L10n::Common::delete_());
    remove->setObjectName(QStringLiteral("quickAdd.deleteStep.") + id.toString(QUuid::WithoutBraces).toUpper());
    connect(remove, &QToolButton::clicked, this, [this, id] { model_.removeStep(id); });
    return stepCard(field, remove);
}

void QuickAddStepsSection::rebuildRows()
{
    LayoutRows::clear(rows_);
    // `shownIds_` mirrors the rows in their order; refresh() compares against it, so both have to
    // change together.
    shownIds_.clear();
    for (const QuickAddState::DraftStep& step : model_.state().steps) {
        rows_->addWidget(stepRow(step.id, step.title));
        shownIds_.append(step.id);
    }
}

void QuickAddStepsSection::refresh()
{
    const QuickAddState& state = model_.state();
    QList<QUuid> ids;
    for (const QuickAddState::DraftStep& step : state.steps)
        ids.append(step.id);
    // Order counts in this comparison. A changed title alone does not rebuild, as the row already
    // shows what was typed into it.
    if (ids != shownIds_)
        rebuildRows();
    // setText() moves the cursor to the end, so text that already matches is left alone while the
    // user types.
    if (newStep_->text() != state.newStep)
        newStep_->setText(state.newStep);
    add_->setEnabled(!state.newStep.trimmed().isEmpty());
    // The focus is taken only if the model asks for it and the field is on screen without it; an
    // unset focus matches nothing.
    if (state.focus == QuickAddState::Field::newStep() && !newStep_->hasFocus() && newStep_->isVisible())
        newStep_->setFocus();
}

bool QuickAddStepsSection::eventFilter(QObject* watched, QEvent* event)
{
    // Return adds the typed step, or goes on from a step to the new one;
    // it never presses a button of the sheet.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // From a step's row this only records the wish in the model; the keyboard moves when
            // refresh() runs.
            if (watched == newStep_)
                model_.addStep();
            else
                model_.setFocus(QuickAddState::Field::newStep());
            // Ends the key here: neither the field nor the widgets around it receive it.
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        // The new-step field carries no "stepId", so it is tested by pointer. The event is still
        // passed on below, which lets the field show its cursor.
        if (watched == newStep_)
            model_.setFocus(QuickAddState::Field::newStep());
        else if (const QVariant id = watched->property("stepId"); id.isValid())
            model_.setFocus(QuickAddState::Field::forStep(id.toUuid()));
    }
    return QWidget::eventFilter(watched, event);
}
