/*
 * Edits a schedule through rows of slot editors: one common list or a list per weekday, then a
 * list for each date exception. State comes in through present, which stores it and normally ends
 * in rebuild; user edits go out through write, which stores the new schedule and passes it to
 * onChange_. Since write lays out no rows itself, they follow an edit once present is called
 * again. The callbacks start from the current schedule_, so successive edits build on each other.
 */
#include "DozudOru/calendar/quickadd/CalendarScheduleDraft.h"

#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "DozudOru/items/ScheduleEdits.h"
#include "DozudOru/items/SlotsEditor.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/GraphicalDatePicker.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Item.h"

#include <QtCore/QTimeZone>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace calendar_schedule_draft {

// An empty symbol leaves the button without an icon, as the button that removes the schedule has
// it. The button has no parent until a layout takes it in.
QPushButton* flatButton(const QString& name, const QString& text, QStringView symbol)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setFlat(true);
    if (!symbol.isEmpty())
        button->setIcon(SymbolTable::icon(symbol, Theme::primary()));
    return button;
}

QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    ThemedText::apply(label, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::text());
    return label;
}

}  // namespace calendar_schedule_draft

using namespace calendar_schedule_draft;

CalendarScheduleDraft::CalendarScheduleDraft(Change onChange, QWidget* parent)
    : QWidget(parent), onChange_(std::move(onChange)), rows_(new QVBoxLayout(this)), dateSheet_(new SheetHost(this))
{
    setObjectName(QStringLiteral("quickAdd.schedule"));
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(int(Theme::Space::s));
    dateSheet_->setWriteBack([] {});
    // With no schedule given yet, this first pass shows just the button that starts one.
    rebuild();
}

QString CalendarScheduleDraft::weekdayTitle(int weekday)
{
    // Folds the number into 1 to 7, with 0 and 7 both giving 7: 3 stays 3, and 8 becomes 1.
    const int day = weekday % 7 == 0 ? 7 : weekday % 7;
    return L10n::Formatter().weekdayName(day, L10n::Formatter::Length::full, true);
}

void CalendarScheduleDraft::present(const std::optional<Schedule>& schedule, const std::optional<Recurrence>& recurrence,
                                 const ScheduleSlot& initial)
{
    // Read before recurrence_ is overwritten below, since the check needs the answers for both the
    // old and the new repeat.
    const bool allowedBefore = ScheduleEdits::allowsPerDay(recurrence_);
    schedule_ = schedule;
    recurrence_ = recurrence;
    initial_ = initial;
    // A repeat that has no weekdays takes the weekday lists with it.
    if (allowedBefore && !ScheduleEdits::allowsPerDay(recurrence) && perDay_) {
        // perDay_ and recurrence_ already hold their new values when write runs, so a callback
        // that calls present again at once does not come back into this branch.
        perDay_ = false;
        if (schedule_ && schedule_->byWeekday) {
            write(ScheduleEdits::withoutWeekdays(*schedule_));
            return;
        }
    }
    rebuild();
}

void CalendarScheduleDraft::write(const std::optional<Schedule>& schedule)
{
    // Stored before the callback, so that code called from onChange_ meets the new schedule here,
    // and a present from within it is not overwritten afterwards.
    schedule_ = schedule;
    shownShape_.clear();
    onChange_(schedule);
}

// Turning the switch on changes only the rows; the schedule stays as it is until a weekday's
// editor reports a change. Turning it off drops any weekday lists through write, and with none to
// drop it just lays the rows out again.
void CalendarScheduleDraft::setPerDay(bool on)
{
    perDay_ = on;
    shownShape_.clear();
    if (!on && schedule_ && schedule_->byWeekday)
        write(ScheduleEdits::withoutWeekdays(*schedule_));
    else
        rebuild();
}

void CalendarScheduleDraft::startSchedule()
{
    ScheduleSlot first = initial_;
    // An opening slot that fails validation is replaced by 09:00 to 10:00, so a schedule can be
    // started whatever present was given.
    if (!ItemTime::slotsValid({first}))
        first = ScheduleSlot{QStringLiteral("09:00"), QStringLiteral("10:00")};
    Schedule schedule;
    // When withAddedSlot has no result, the schedule begins with the one slot.
    schedule.slots = ItemTime::withAddedSlot({first}).value_or(QList<ScheduleSlot>{first});
    schedule.timeZone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    write(schedule);
}

void CalendarScheduleDraft::addDate(const QDate& day)
{
    if (!schedule_)
        return;
    const Calendar calendar = Calendar::current();
    // Noon stands for the day because a clock change can skip midnight in some time zones. The
    // same calendar makes the instant and the key, so both mean the same day. If there is no such
    // instant, nothing is written.
    const std::optional<QDateTime> noon = calendar.instant(day, 12, 0);
    if (noon)
        write(ScheduleEdits::withDate(*schedule_, ItemTime::dayKey(*noon, calendar), QList<ScheduleSlot>()));
}

void CalendarScheduleDraft::rebuild()
{
    // Rebuilt only when the rows change shape: a slot edit keeps its editors.
    QString shape = schedule_ ? QStringLiteral("s") : QStringLiteral("none");
    // The shape names everything that decides which rows exist, but no slot times. With weekday
    // lists on, weekdays 1 and 3 and no dates it is "s|day|allow13|"; a date adds its key at the
    // end. A new condition for showing a row has to be added here too, or rows already laid out
    // would not follow it.
    if (schedule_) {
        shape += perDay_ ? QStringLiteral("|day") : QString();
        shape += ScheduleEdits::allowsPerDay(recurrence_) ? QStringLiteral("|allow") : QString();
        for (const int weekday : ScheduleEdits::weekdays(recurrence_))
            shape += QString::number(weekday);
        shape += QLatin1Char('|') + (schedule_->dates ? QStringList(schedule_->dates->keys()).join(u',') : QString());
    }
    if (shape == shownShape_) {
        // The "key" property tells which list an editor shows: "w3" is weekday 3, "d" plus a date
        // key is that date, and the common editor sets none, so its key reads as empty.
        for (SlotsEditor* editor : findChildren<SlotsEditor*>()) {
            const QVariant key = editor->property("key");
            QList<ScheduleSlot> slots;
            if (key.toString().isEmpty())
                slots = schedule_->slots;
            else if (key.toString().startsWith(u'w'))
                slots = ItemTime::slots(*schedule_, key.toString().mid(1).toInt());
            else
                slots = schedule_->dates.value_or(QMap<QString, QList<ScheduleSlot>>()).value(key.toString().mid(1));
            // An editor that already holds these slots is left alone; the others take the new ones
            // without being recreated.
            if (editor->timeSlots() != slots)
                editor->setTimeSlots(slots);
        }
        return;
    }
    shownShape_ = shape;
    LayoutRows::clear(rows_);
    if (!schedule_) {
        auto* add = flatButton(QStringLiteral("quickAdd.schedule.start"), L10n::Item::Card::Slots::add(), u"plus");
        connect(add, &QPushButton::clicked, this, &CalendarScheduleDraft::startSchedule);
        rows_->addWidget(add, 0, Qt::AlignLeft);
        return;
    }
    // The rows are filled from this copy, while their callbacks read schedule_ when they run, so
    // an edit never starts from the values of the layout pass.
    const Schedule schedule = *schedule_;
    if (!perDay_) {
        // The common list gives way to the weekday lists while those are on. Its callback does
        // nothing once the schedule has been removed.
        auto* common = new SlotsEditor(schedule.slots, false, [this](const QList<ScheduleSlot>& slots) {
            if (schedule_)
                write(ScheduleEdits::withSlots(*schedule_, slots));
        });
        common->setObjectName(QStringLiteral("quickAdd.schedule.common"));
        rows_->addWidget(common);
    }
    if (ScheduleEdits::allowsPerDay(recurrence_)) {
        auto* toggle = new QCheckBox(L10n::Item::Card::Slots::byWeekday());
        toggle->setObjectName(QStringLiteral("quickAdd.schedule.byWeekday"));
        ZazorStyle::setSwitch(toggle);
        // Set before the signal is connected; otherwise building the row would call setPerDay and
        // start another rebuild inside this one.
        toggle->setChecked(perDay_);
        connect(toggle, &QCheckBox::toggled, this, &CalendarScheduleDraft::setPerDay);
        rows_->addWidget(toggle);
        if (perDay_) {
            for (const int weekday : ScheduleEdits::weekdays(recurrence_)) {
                rows_->addWidget(heading(weekdayTitle(weekday)));
                auto* editor = new SlotsEditor(ItemTime::slots(schedule, weekday), true,
                                               [this, weekday](const QList<ScheduleSlot>& slots) {
                                                   if (schedule_)
                                                       write(ScheduleEdits::withWeekday(*schedule_, weekday, slots));
                                               });
                editor->setObjectName(QStringLiteral("quickAdd.schedule.weekday.%1").arg(weekday));
                // Has to match the prefixes that the refresh branch above reads; the weekday
                // number follows the "w".
                editor->setProperty("key", QStringLiteral("w%1").arg(weekday));
                rows_->addWidget(editor);
            }
        }
    }
    // A missing map counts as an empty one. QMap iterates in key order, so the date rows are
    // sorted by key.
    const QMap<QString, QList<ScheduleSlot>> dates = schedule.dates.value_or(QMap<QString, QList<ScheduleSlot>>());
    for (auto it = dates.cbegin(); it != dates.cend(); ++it) {
        // Copied because the callbacks below outlive both the iterator and this local map.
        const QString key = it.key();
        auto* titleRow = new QWidget;
        auto* row = new QHBoxLayout(titleRow);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(heading(key));
        row->addStretch(1);
        auto* remove = new QToolButton;
        remove->setObjectName(QStringLiteral("quickAdd.schedule.removeDate.") + key);
        remove->setAutoRaise(true);
        remove->setIcon(SymbolTable::icon(u"trash", Theme::textMuted()));
        remove->setAccessibleName(L10n::Item::Card::Slots::removeDate());
        remove->setToolTip(remove->accessibleName());
        connect(remove, &QToolButton::clicked, this, [this, key] {
            // Passing std::nullopt takes the date out, whereas addDate passes an empty slot list
            // to put one in.
            if (schedule_)
                write(ScheduleEdits::withDate(*schedule_, key, std::nullopt));
        });
        row->addWidget(remove);
        rows_->addWidget(titleRow);
        auto* editor = new SlotsEditor(it.value(), true, [this, key](const QList<ScheduleSlot>& slots) {
            // Also asks for dates, so a callback that comes after the date map is gone does not
            // write one back.
            if (schedule_ && schedule_->dates)
                write(ScheduleEdits::withDate(*schedule_, key, slots));
        });
        editor->setProperty("key", QStringLiteral("d") + key);
        rows_->addWidget(editor);
    }
    auto* addDate = flatButton(QStringLiteral("quickAdd.schedule.addDate"), L10n::Item::Card::Slots::addDate(),
                               u"calendar.badge.plus");
    // The limit is applied here alone; addDate does not count. As the date keys are part of the
    // shape, adding or removing one leads the next rebuild to set this again.
    addDate->setEnabled(dates.size() < Schedule::maxDateExceptions);
    connect(addDate, &QPushButton::clicked, this, &CalendarScheduleDraft::pickDate);
    rows_->addWidget(addDate, 0, Qt::AlignLeft);
    auto* none = flatButton(QStringLiteral("quickAdd.schedule.none"), L10n::Item::Card::noInterval(), {});
    connect(none, &QPushButton::clicked, this, [this] {
        // Reset along with the schedule, so that one started later opens with the common list.
        perDay_ = false;
        write(std::nullopt);
    });
    rows_->addWidget(none, 0, Qt::AlignLeft);
}

void CalendarScheduleDraft::pickDate()
{
    // The content is built by this function when the host asks for it, so today's date and the
    // last pick are read for that showing.
    dateSheet_->present(QStringLiteral("date"), [this]() -> QWidget* {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("quickAdd.schedule.pickDate"));
        auto* column = new QVBoxLayout(sheet);
        column->setContentsMargins(0, 0, 0, 0);
        auto* header = new SheetHeader(L10n::Item::Card::Slots::addDate(), sheet);
        // The program's month grid, from today on, at the date last chosen.
        auto* calendar = new GraphicalDatePicker(sheet);
        calendar->setObjectName(QStringLiteral("quickAdd.schedule.pickDate.picker"));
        calendar->setAccessibleName(L10n::Item::Card::Slots::addDate());
        const int pad = int(Theme::Space::l);
        calendar->setContentsMargins(pad, pad, pad, pad);
        calendar->setMinimumDate(QDate::currentDate());
        // Keeps the selection at or above the minimum: a date picked yesterday moves up to today,
        // a later one stays.
        calendar->setSelectedDate(std::max(pickedDate_, QDate::currentDate()));
        header->addCancelButton(QStringLiteral("quickAdd.schedule.pickDate.cancel"),
                                [this] { dateSheet_->present(QString(), {}); });
        header->addDoneButton(QStringLiteral("quickAdd.schedule.pickDate.done"), [this, calendar] {
            // The day is read before the sheet is dismissed, because the calendar belongs to that
            // sheet. The write comes last, when the host has already been told to show nothing.
            const QDate day = calendar->selectedDate();
            pickedDate_ = day;
            dateSheet_->present(QString(), {});
            addDate(day);
        });
        column->addWidget(header);
        column->addWidget(calendar);
        return sheet;
    });
}
