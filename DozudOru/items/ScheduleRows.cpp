/*
 * Draws the schedule's rows from schedule_ and perDay_, and turns edits in them into calls on the
 * model. An editor hands over a whole new list, a ScheduleEdits function builds a schedule with
 * that list in place, and save passes it to the model and redraws. schedule_ itself changes only
 * in setSchedule, so an accepted edit shows once the owner has passed the stored schedule back.
 * Editors are made anew by rebuild, not updated in place.
 */
#include "DozudOru/items/ScheduleRows.h"

#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/items/ScheduleEdits.h"
#include "DozudOru/items/SlotsEditor.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/GraphicalDatePicker.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Item.h"
#include "design-system/ZazorStyle.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace schedule_rows {

QLabel* title(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    ThemedText::apply(label, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::text());
    return label;
}

// The layout handed back through `column` belongs to the returned widget: callers fill it, but
// must not delete it or use it once the widget is gone.
QWidget* group(QWidget* parent, QVBoxLayout*& column)
{
    auto* widget = new QWidget(parent);
    column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs));
    return widget;
}

} // namespace schedule_rows

// perDay_ is worked out from the member schedule_, not from the moved-from parameter, which holds
// because the header declares schedule_ before perDay_; keep that order. An absent byWeekday and
// an empty one both start with the common slots.
ScheduleRows::ScheduleRows(ItemCardModel& model, Schedule schedule, Wrong wrong, QWidget* parent)
    : QWidget(parent), model_(model), schedule_(std::move(schedule)), wrong_(std::move(wrong)),
      perDay_(schedule_.byWeekday && !schedule_.byWeekday->isEmpty()),
      pickedDate_(QDateTime::currentDateTime()), rows_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("item.schedule"));
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(int(Theme::Space::s));
    rebuild();
}

// Leaves perDay_ alone, so weekday rows that were switched on but have nothing saved yet stay on
// screen after a redraw.
void ScheduleRows::setSchedule(const Schedule& schedule)
{
    schedule_ = schedule;
    rebuild();
}

// Both outcomes are reported, true for a refusal and false for an acceptance, so the next good
// edit takes back an earlier error. schedule_ is not assigned here, even on success.
void ScheduleRows::save(const Schedule& schedule)
{
    const bool accepted = model_.setSchedule(schedule);
    if (wrong_)
        wrong_(!accepted);
    // A refused list jumps back to what is stored.
    rebuild();
}

// Switching on saves nothing: it shows the weekday editors, and the first edit in one of them
// writes the schedule. Switching off does save, dropping the weekdays' own slots. That save
// redraws while perDay_ is still true, so the rebuild at the end is the one that brings the common
// editor back.
void ScheduleRows::setPerDay(bool on)
{
    if (!on) {
        save(ScheduleEdits::withoutWeekdays(schedule_));
        perDay_ = false;
    } else {
        perDay_ = true;
    }
    rebuild();
}

void ScheduleRows::setDate(const QString& dayKey, const std::optional<QList<ScheduleSlot>>& slots)
{
    save(ScheduleEdits::withDate(schedule_, dayKey, slots));
}

void ScheduleRows::addDate(const QDate& day)
{
    const Calendar calendar = Calendar::current();
    // Noon stands for the day because clock changes fall near midnight or in the early hours, so
    // the instant stays on the picked date. If the calendar gives no instant, no date is added.
    const std::optional<QDateTime> noon = calendar.instant(day, 12, 0);
    if (noon)
        setDate(ItemTime::dayKey(*noon, calendar), QList<ScheduleSlot>());
}

void ScheduleRows::rebuild()
{
    LayoutRows::clear(rows_);
    // Read from the model at each rebuild, so the switch and the list of weekdays follow the
    // item's present recurrence.
    const std::optional<Recurrence> recurrence = model_.item().recurrence;
    if (!perDay_) {
        auto* common = new SlotsEditor(schedule_.slots, false, [this](const QList<ScheduleSlot>& slots) {
            // With weekdays off and no date exceptions, a single slot is no more than a start and
            // an end, so it goes to the model as a clock range. Removing one of two slots takes
            // this path; if schedule_.dates holds a date, the same removal is saved through
            // withSlots.
            const bool noDates = !schedule_.dates || schedule_.dates->isEmpty();
            if (slots.size() == 1 && !perDay_ && noDates) {
                // This path does not go through save, so an error reported earlier is cleared
                // here.
                if (wrong_)
                    wrong_(false);
                model_.setClockRange(slots.at(0).start, slots.at(0).end);
                return;
            }
            save(ScheduleEdits::withSlots(schedule_, slots));
        }, this);
        common->setObjectName(QStringLiteral("item.schedule.common"));
        rows_->addWidget(common);
    }
    if (ScheduleEdits::allowsPerDay(recurrence)) {
        auto* toggle = new QCheckBox(L10n::Item::Card::Slots::byWeekday(), this);
        toggle->setObjectName(QStringLiteral("item.schedule.byWeekday"));
        ZazorStyle::setSwitch(toggle);
        // Set before the connection is made: otherwise setChecked(true) would emit toggled and
        // call setPerDay, which would start another rebuild inside this one.
        toggle->setChecked(perDay_);
        connect(toggle, &QCheckBox::toggled, this, &ScheduleRows::setPerDay);
        rows_->addWidget(toggle);
    }
    if (perDay_) {
        for (const int weekday : ScheduleEdits::weekdays(recurrence)) {
            QVBoxLayout* column = nullptr;
            QWidget* row = schedule_rows::group(this, column);
            row->setObjectName(QStringLiteral("item.schedule.weekday.%1").arg(weekday));
            column->addWidget(schedule_rows::title(ScheduleEdits::weekdayLabel(weekday, L10n::Formatter()), row));
            // The callback reads schedule_ when the edit happens, not when the row is built, and
            // `weekday` is captured by value because the loop variable is gone by then.
            column->addWidget(new SlotsEditor(ItemTime::slots(schedule_, weekday), true,
                                              [this, weekday](const QList<ScheduleSlot>& slots) {
                                                  save(ScheduleEdits::withWeekday(schedule_, weekday, slots));
                                              }, row));
            rows_->addWidget(row);
        }
    }
    const Calendar calendar = Calendar::current();
    const QString today = ItemTime::dayKey(QDateTime::currentDateTime(), calendar);
    for (const ItemTime::DaySlots& date : ItemTime::upcomingDates(schedule_, today)) {
        QVBoxLayout* column = nullptr;
        QWidget* row = schedule_rows::group(this, column);
        row->setObjectName(QStringLiteral("item.schedule.date.") + date.day);
        auto* heading = new QHBoxLayout;
        heading->addWidget(schedule_rows::title(ScheduleEdits::dayLabel(date.day, L10n::Formatter()), row));
        heading->addStretch();
        auto* remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("item.schedule.removeDate"));
        remove->setAutoRaise(true);
        remove->setIcon(SymbolTable::icon(u"trash", Theme::textMuted()));
        remove->setAccessibleName(L10n::Item::Card::Slots::removeDate());
        remove->setToolTip(remove->accessibleName());
        // `date` refers to an element of a list that ends with the loop, so the callbacks below
        // keep their own copy of the key.
        const QString key = date.day;
        // No value and an empty list differ: nullopt takes the exception away, while an empty
        // list, as addDate passes, keeps the date with no slots.
        connect(remove, &QToolButton::clicked, this, [this, key] { setDate(key, std::nullopt); });
        heading->addWidget(remove);
        column->addLayout(heading);
        column->addWidget(new SlotsEditor(date.slots, true, [this, key](const QList<ScheduleSlot>& slots) {
            setDate(key, slots);
        }, row));
        rows_->addWidget(row);
    }
    auto* addDate = new QPushButton(L10n::Item::Card::Slots::addDate(), this);
    addDate->setObjectName(QStringLiteral("item.schedule.addDate"));
    addDate->setFlat(true);
    addDate->setFont(TypeScale::font(TypeScale::Style::footnote));
    addDate->setIcon(SymbolTable::icon(u"calendar.badge.plus", Theme::primary()));
    connect(addDate, &QPushButton::clicked, this, &ScheduleRows::pickDate);
    rows_->addWidget(addDate, 0, Qt::AlignLeft);
}

void ScheduleRows::pickDate()
{
    if (!dateSheet_)
        dateSheet_ = new SheetHost(this);
    dateSheet_->present(QStringLiteral("pickDate"), [this]() -> QWidget* {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("item.schedule.pickDate"));
        auto* column = new QVBoxLayout(sheet);
        column->setContentsMargins(0, 0, 0, 0);
        auto* header = new SheetHeader(L10n::Item::Card::Slots::addDate(), sheet);
        auto* calendar = new GraphicalDatePicker(sheet);
        const int pad = int(Theme::Space::l);
        calendar->setContentsMargins(pad, 0, pad, pad);
        calendar->setMinimumDate(QDate::currentDate());
        // A day picked earlier may have passed since: with the 3rd kept and today the 5th, the
        // sheet opens on the 5th, which also respects the minimum date. The signal is connected
        // after this, so the preset day is not recorded as a pick.
        calendar->setSelectedDate(std::max(pickedDate_.date(), QDate::currentDate()));
        // The day last picked is kept for the next opening, whether or not
        // this one ends with Done.
        connect(calendar, &GraphicalDatePicker::selectionChanged, this, [this, calendar] {
            pickedDate_ = QDateTime(calendar->selectedDate(), pickedDate_.time());
        });
        header->addCancelButton(QStringLiteral("item.schedule.pickDate.cancel"),
                                [sheet] { SheetHost::dismissSheet(sheet); });
        header->addDoneButton(QStringLiteral("item.schedule.pickDate.done"), [this, sheet, calendar] {
            // The day is read before the sheet is dismissed, so nothing here depends on the picker
            // outliving it.
            const QDate day = calendar->selectedDate();
            SheetHost::dismissSheet(sheet);
            addDate(day);
        });
        column->addWidget(header);
        column->addWidget(calendar);
        return sheet;
    });
}
