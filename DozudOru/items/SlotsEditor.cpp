/*
 * Shows slots_ as rows of clock buttons and reports edits without applying them. A button's
 * callback copies slots_, changes the copy and passes it to onChange_; slots_ itself changes only
 * in setTimeSlots, which rebuilds the rows. That is why the indexes and lists captured by the
 * buttons match slots_ for as long as their rows are shown.
 */
#include "DozudOru/items/SlotsEditor.h"

#include "DozudOru/items/ClockButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/generated/Item.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace slots_editor {

constexpr int rowSpacing = 6;

QToolButton* borderless(const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(TypeScale::font(TypeScale::Style::footnote));
    return button;
}

} // namespace slots_editor

// `onChange` must hold a function: the buttons call it without a test, and calling an empty
// std::function throws.
SlotsEditor::SlotsEditor(QList<ScheduleSlot> slots, bool allowEmpty, Change onChange, QWidget* parent)
    : QWidget(parent), slots_(std::move(slots)), allowEmpty_(allowEmpty), onChange_(std::move(onChange)),
      rows_(new QVBoxLayout(this))
{
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(slots_editor::rowSpacing);
    rebuild();
}

// Does not call onChange_, so an owner can answer a change with this without starting a loop.
void SlotsEditor::setTimeSlots(const QList<ScheduleSlot>& slots)
{
    // Shown again even when equal: a refused change must leave the rows.
    slots_ = slots;
    rebuild();
}

void SlotsEditor::rebuild()
{
    // Old rows go later: a change may come from inside one of their buttons.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Until the event loop deletes it, the old widget is still a child of this editor and
            // would be drawn among the new rows if it were not hidden. The layout item is not in
            // use by a signal, so it can be deleted at once.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    if (slots_.isEmpty()) {
        auto* none = new QLabel(L10n::Item::Card::Slots::none(), this);
        none->setObjectName(QStringLiteral("item.slots.none"));
        ThemedText::apply(none, TypeScale::Style::footnote, Theme::textMuted());
        rows_->addWidget(none);
    }
    for (int i = 0; i < slots_.size(); ++i)
        rows_->addWidget(slotRow(i));
    // The longer list is worked out while building, so when no further slot can be added there is
    // no add button at all.
    if (const std::optional<QList<ScheduleSlot>> added = ItemTime::withAddedSlot(slots_)) {
        auto* add = slots_editor::borderless(QStringLiteral("item.slots.add"), this);
        add->setText(L10n::Item::Card::Slots::add());
        add->setIcon(SymbolTable::icon(u"plus", Theme::primary()));
        add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        const QList<ScheduleSlot> next = *added;
        connect(add, &QToolButton::clicked, this, [this, next] { onChange_(next); });
        rows_->addWidget(add, 0, Qt::AlignLeft);
    }
}

// `index` must be a valid position in slots_. It is also part of the row's object name, counted
// from 0.
QWidget* SlotsEditor::slotRow(int index)
{
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("item.slots.row.%1").arg(index));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(int(Theme::Space::s));
    const ScheduleSlot slot = slots_.at(index);
    // Makes the callback for one end of the slot: true writes its start, false its end. The inner
    // lambda captures by value because it outlives this function. With slots 9 to 10 and 14 to 15,
    // setting the end in row 1 to 16 hands over both slots, the second now 14 to 16.
    auto edited = [this, index](bool start) {
        return [this, index, start](const std::optional<QString>& clock) {
            // No clock value means no change, so the owner is not called.
            if (!clock)
                return;
            QList<ScheduleSlot> next = slots_;
            (start ? next[index].start : next[index].end) = *clock;
            onChange_(next);
        };
    };
    auto* from = new ClockButton(L10n::Item::Card::from(), slot.start, false, edited(true), row);
    from->setObjectName(QStringLiteral("item.slots.start"));
    line->addWidget(from);
    auto* dash = new QLabel(QStringLiteral("\u2013"), row);
    ThemedText::apply(dash, TypeScale::Style::body, Theme::textMuted());
    line->addWidget(dash);
    auto* to = new ClockButton(L10n::Item::Card::to(), slot.end, false, edited(false), row);
    to->setObjectName(QStringLiteral("item.slots.end"));
    line->addWidget(to);
    line->addStretch();
    // Without allowEmpty a lone slot gets no remove button, so the list cannot be emptied from
    // here; with two slots, both rows have one.
    if (allowEmpty_ || slots_.size() > 1) {
        auto* remove = slots_editor::borderless(QStringLiteral("item.slots.remove"), row);
        remove->setIcon(SymbolTable::icon(u"xmark", Theme::textMuted()));
        remove->setAccessibleName(L10n::Item::Card::Slots::remove());
        remove->setToolTip(remove->accessibleName());
        connect(remove, &QToolButton::clicked, this, [this, index] {
            QList<ScheduleSlot> next = slots_;
            next.removeAt(index);
            onChange_(next);
        });
        line->addWidget(remove);
    }
    return row;
}
