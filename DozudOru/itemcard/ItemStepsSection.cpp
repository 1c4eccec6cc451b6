/*
 * Keeps one row widget per step of the card's item and turns what the user does in a row into
 * calls on the card or its model. refresh() is the one path from the data to the screen: it reads
 * the steps anew, makes, places and fills rows through makeRow() and updateRow(), and drops those
 * whose step is gone. Handlers hold a step's id and not its position, since positions shift with
 * each move. Dragging and the screen reader's moves both end in the model's moveSteps(), and the
 * new order shows at the next refresh().
 */
#include "DozudOru/itemcard/ItemStepsSection.h"

#include "design-system/ui/GrowingTextField.h"
#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/itemcard/CardDates.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/ItemDetailView.h"
#include "DozudOru/itemcard/ItemLinks.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/root/layout/RowDrag.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/AccessibleActions.h"
#include "design-system/ui/ActionMenu.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Item.h"

#include <QtGui/QTextDocument>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace item_steps_section {

// makeRow() writes the id under this name and the drag's lambda reads it back to identify the row,
// so both must use the same constant.
const char* const stepIdProperty = "stepId";

// Looks among the row's own children and not deeper, so a same-named widget inside, say, the links
// cannot be taken by mistake. It gives nullptr when name or type do not match; updateRow() uses
// the result untested, so the names there must equal those set in makeRow().
template <class T> T* part(QWidget* row, const char* name)
{
    return row->findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// A row's title field, named by its step ("item.step.<id>").
GrowingTextField* fieldOf(QWidget* row)
{
    // A row has a single GrowingTextField as its direct child, so the type is enough to find it
    // without knowing the step's id.
    return row->findChild<GrowingTextField*>(QString(), Qt::FindDirectChildrenOnly);
}

// What a screen reader reads of a step's done button, by the title shown.
// The button shows only a symbol, and Qt gives a screen reader nothing of
// an icon to read: the name says what the button does to which step.
QString checkName(bool done, const QString& title)
{
    return done ? L10n::Item::Card::stepMarkUndone(title) : L10n::Item::Card::stepMarkDone(title);
}

}  // namespace item_steps_section

const QString ItemStepsSection::stepMimeType = QStringLiteral("application/x-zazor-step");

// rows_ is declared before drag_ in the class, so the layout already exists when RowDrag receives
// it. It has no parent until addLayout() below puts it into the section's own layout. The id
// leaves the row as UTF-8 bytes and is decoded the same way on the drop.
ItemStepsSection::ItemStepsSection(ItemDetailView& card, QWidget* parent)
    : QWidget(parent), card_(card), header_(new QLabel(this)), rows_(new QVBoxLayout), newStep_(new QLineEdit(this)),
      drag_(new RowDrag(
          this, rows_, stepMimeType,
          [](QWidget* row) { return row->property(item_steps_section::stepIdProperty).toString().toUtf8(); },
          [this](const QByteArray& stepId, int offset, const QDropEvent&) {
              dropStepAt(QString::fromUtf8(stepId), offset);
              return true;
          },
          QStringLiteral("item.steps.dropLine")))
{
    setObjectName(QStringLiteral("item.steps"));
    header_->setObjectName(QStringLiteral("item.steps.header"));
    header_->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(int(Theme::Space::xs));

    auto* add = new QToolButton(this);
    add->setObjectName(QStringLiteral("item.addStep"));
    add->setAutoRaise(true);
    add->setIcon(SymbolTable::icon("plus"_sym, Theme::primary()));
    add->setAccessibleName(L10n::Item::Card::addStep());
    connect(add, &QToolButton::clicked, this, [this] { card_.commitNewStep(true, true); });
    newStep_->setObjectName(QStringLiteral("item.newStep"));
    newStep_->setAccessibleName(L10n::Item::Card::addStep());
    card_.registerField(newStep_, ItemDetailView::Field::newStep());
    // textEdited fires for the user's typing and not for setText(), so refresh() can write the
    // card's text into the field without it coming back here as an edit.
    connect(newStep_, &QLineEdit::textEdited, this, [this](const QString& text) { card_.setNewStep(text); });
    connect(newStep_, &QLineEdit::returnPressed, this, [this] { card_.commitNewStep(true, true); });
    auto* addRow = new QHBoxLayout;
    addRow->setSpacing(int(Theme::Space::m));
    addRow->addWidget(add);
    addRow->addWidget(newStep_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(header_);
    layout->addLayout(rows_);
    layout->addLayout(addRow);
    // Comes last because it fills the header, the rows and the new-step field, and makeRow() needs
    // drag_ for the handles.
    refresh();
}

// Gives nullptr for an id without a row. That includes a step added to the item since the last
// refresh(), as rows are made nowhere else.
GrowingTextField* ItemStepsSection::stepField(const QString& stepId) const
{
    QWidget* row = rowsById_.value(stepId);
    return row ? item_steps_section::fieldOf(row) : nullptr;
}

void ItemStepsSection::refresh()
{
    // A copy of the list, so that the rows are built from one unchanging state of the item.
    const QList<ItemStep> steps = card_.model().item().allSteps();
    int done = 0;
    QSet<QString> present;
    for (int i = 0; i < steps.size(); ++i) {
        const ItemStep& step = steps.at(i);
        done += step.done ? 1 : 0;
        present.insert(step.id);
        QWidget* row = rowsById_.value(step.id);
        if (!row) {
            row = makeRow(step);
            rowsById_.insert(step.id, row);
        }
        // After pass i the first i + 1 places of the layout match the steps, and rows of removed
        // steps are pushed behind them. With rows A, B, C and steps C, A, the first pass moves C
        // to the front, the second finds A in place, and B is left at the end for the loop below.
        // removeWidget() does nothing for a row just made, which is not in the layout yet.
        if (rows_->indexOf(row) != i) {
            rows_->removeWidget(row);
            rows_->insertWidget(i, row);
        }
        updateRow(row, step);
    }
    for (auto it = rowsById_.begin(); it != rowsById_.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        // deleteLater() keeps the row alive until control is back in the event loop, so a handler
        // started by one of its own widgets can still finish. The pointer therefore stays valid
        // for removeWidget() on the next line.
        it.value()->deleteLater();
        rows_->removeWidget(it.value());
        // erase() returns the next entry, which is why only the branch that keeps a row advances
        // the iterator.
        it = rowsById_.erase(it);
    }
    header_->setVisible(!steps.isEmpty());
    header_->setText(L10n::Item::Card::steps({done, steps.size()}));
    newStep_->setPlaceholderText(steps.isEmpty() ? L10n::Item::Card::addStep() : L10n::Item::Card::nextStep());
    // setText() moves the cursor to the end and clears the undo history, so it is called only when
    // the texts differ.
    if (newStep_->text() != card_.newStep())
        newStep_->setText(card_.newStep());
}

// Builds the widgets and connections of a row but leaves its icons, title and done line to
// updateRow(). The row starts as a child of the section and outside rows_; refresh() places it.
// All parts take the row as parent, because part() and fieldOf() search its direct children.
QWidget* ItemStepsSection::makeRow(const ItemStep& step)
{
    auto* row = new QWidget(this);
    row->setProperty(item_steps_section::stepIdProperty, step.id);
    // The lambdas below outlive the step reference, which points into refresh()'s local list, so
    // they capture this copy of the id.
    const QString id = step.id;

    auto* check = new QToolButton(row);
    check->setObjectName(QStringLiteral("check"));
    check->setAutoRaise(true);
    connect(check, &QToolButton::clicked, this, [this, id] {
        for (const ItemStep& current : card_.model().item().allSteps()) {
            if (current.id != id)
                continue;
            if (!current.done && AppPreferences::storedBehaviorEnabled(QStringLiteral("completionFeedback")))
                Haptics::success();
            card_.model().updateStep(current);
            return;
        }
    });
    // The whole step shows, over as many lines as it takes.
    auto* field = new GrowingTextField(row);
    field->setFrameShape(QFrame::NoFrame);
    field->setObjectName(QStringLiteral("item.step.") + id);
    // The hint stands only in an empty field: screen readers also read it
    // as the field's description (see updateRow).
    connect(field, &QPlainTextEdit::textChanged, field, [field] {
        field->setHint(field->text().isEmpty() ? L10n::Item::Card::addStep() : QString());
    });
    card_.registerField(field, ItemDetailView::Field::step(id));
    connect(field, &GrowingTextField::textEdited, this, [this, id, check](const QString& text) {
        card_.setStepTitle(id, text);
        // The button names the title being typed, as the field shows it.
        for (const ItemStep& current : card_.model().item().allSteps()) {
            if (current.id == id)
                check->setAccessibleName(item_steps_section::checkName(current.done, text));
        }
    });
    connect(field, &GrowingTextField::returnPressed, this, [this] { card_.setFocus(std::nullopt); });
    auto* links = new ItemLinks(row);
    links->setObjectName(QStringLiteral("links"));
    auto* doneLine = CardStyle::label(row, TypeScale::Style::footnote, Theme::textMuted());
    doneLine->setObjectName(QStringLiteral("doneAt"));
    // Its text starts where the field's does, inside the field's margin.
    const int textInset = int(field->document()->documentMargin()) + field->frameWidth();
    doneLine->setContentsMargins(textInset, 0, textInset, 0);
    auto* handle = new QLabel(row);
    handle->setObjectName(QStringLiteral("handle"));
    drag_->addHandle(handle);

    ActionMenu::setContextActions(
        row, {MenuAction(QStringLiteral("item.step.delete"), L10n::Common::delete_(),
                         [this, id] { card_.model().removeStep(id); })});
    // Screen readers move a step by one place; the pointer drags it. The
    // row is this section's child: it never outlives it.
    AccessibleActions::set(row, [this, id] {
        return QList<AccessibleAction>{{L10n::Common::moveUp(), [this, id] { moveStep(id, -1); }},
                                       {L10n::Common::moveDown(), [this, id] { moveStep(id, 1); }}};
    });

    // Nesting this layout adds no widget level: the field, the links and the done line stay direct
    // children of the row.
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(field);
    column->addWidget(links);
    column->addWidget(doneLine);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::m));
    layout->addWidget(check, 0, Qt::AlignVCenter);
    layout->addLayout(column, 1);
    layout->addWidget(handle, 0, Qt::AlignVCenter);
    return row;
}

// Runs for each step on each refresh(), also while its field is being typed in, so it must be
// harmless to repeat.
void ItemStepsSection::updateRow(QWidget* row, const ItemStep& step)
{
    auto* check = item_steps_section::part<QToolButton>(row, "check");
    check->setIcon(step.done ? SymbolTable::icon("checkmark.circle.fill"_sym, Theme::success())
                             : SymbolTable::icon("circle"_sym, Theme::textMuted()));
    // A pixmap is fixed once drawn, so it is made anew here with the colour and the screen's pixel
    // ratio of the moment.
    item_steps_section::part<QLabel>(row, "handle")
        ->setPixmap(SymbolTable::pixmap("line.3.horizontal"_sym, TypeScale::size(TypeScale::Style::body),
                                        Theme::textMuted().current(), row->devicePixelRatioF()));
    auto* field = item_steps_section::fieldOf(row);
    // An unsaved title stays in place of the stored one.
    const QString shown = card_.stepTitles().value(step.id, step.title);
    // Equal text is left alone, so a refresh does not disturb the cursor of someone typing.
    if (field->text() != shown)
        field->setText(shown);
    // Needed besides the textChanged handler: a new row for a step with an empty title has nothing
    // to change, so that signal does not come and the hint would stay unset.
    field->setHint(shown.isEmpty() ? L10n::Item::Card::addStep() : QString());
    check->setAccessibleName(item_steps_section::checkName(step.done, shown));
    QFont font = field->font();
    font.setStrikeOut(step.done);
    field->setFont(font);
    CardStyle::tint(field, QPalette::Text, step.done ? Theme::textMuted() : Theme::text());
    item_steps_section::part<ItemLinks>(row, "links")->setText(shown);
    auto* doneLine = item_steps_section::part<QLabel>(row, "doneAt");
    // Depends on the stored time and not on done: a done step without a completion time shows no
    // line.
    doneLine->setVisible(step.completedAt.has_value());
    if (step.completedAt)
        doneLine->setText(L10n::Item::Card::done(CardDates::dateTime(*step.completedAt)));
}

// With four steps, moving the one at index 1 down calls moveSteps({1}, 3), the gap after its
// neighbour at index 2; moving it up calls moveSteps({1}, 0). Nothing happens for an unknown id,
// for the first step going up or for the last going down.
void ItemStepsSection::moveStep(const QString& stepId, int by)
{
    const QList<ItemStep> steps = card_.model().item().allSteps();
    int index = -1;
    for (int i = 0; i < steps.size(); ++i) {
        if (steps.at(i).id == stepId)
            index = i;
    }
    if (index < 0)
        return;
    // Destinations count places before the step is taken out.
    if (by < 0 && index > 0)
        card_.model().moveSteps({index}, index - 1);
    else if (by > 0 && index + 1 < steps.size())
        card_.model().moveSteps({index}, index + 2);
}

// ---- Dragging ----

int ItemStepsSection::dropOffset(const QList<int>& rowCentres, int y)
{
    return RowDrag::dropOffset(rowCentres, y);
}

// The offset goes to the model as it came, since both count gaps with the step still in place: the
// first of three steps dropped at the end has offset 3. An id no longer in the item, such as a
// step removed during the drag, moves nothing.
void ItemStepsSection::dropStepAt(const QString& stepId, int offset)
{
    const QList<ItemStep> steps = card_.model().item().allSteps();
    for (int i = 0; i < steps.size(); ++i) {
        if (steps.at(i).id == stepId) {
            card_.model().moveSteps({i}, offset);
            return;
        }
    }
}
