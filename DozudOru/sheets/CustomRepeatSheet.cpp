/*
 * Builds the editor for a custom repeat rule around one draft. Each section builder creates its
 * controls from the draft's values and connects them so that an edit is written to the draft;
 * nearly all of these handlers then call refresh(), which derives labels, check marks and
 * visibility from the draft again. The draft must therefore be loaded before the sections are
 * built, and refresh() may run only once they all exist. Done asks the draft for a rule, passes it
 * on and closes.
 */
#include "DozudOru/sheets/CustomRepeatSheet.h"

#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/sheets/DayChip.h"
#include "ZazorKit/tasks/RepeatPreset.h"
#include "design-system/ZazorStyle.h"
#include "design-system/Theme.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Repeat.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace custom_repeat_sheet {

using Length = CustomRepeatDraft::Length;
using Freq = Recurrence::Freq;

// The order matters to the restart picker, where row 0 means never and the unit at position i sits
// in row i + 1. Both directions of that mapping read this list.
const QList<Freq> units{Freq::daily, Freq::weekly, Freq::monthly, Freq::yearly};

QLabel* text(const QString& content, TypeScale::Style style, const DynamicColor& color, QWidget* parent)
{
    auto* label = new QLabel(content, parent);
    label->setWordWrap(true);
    ThemedText::apply(label, style, color);
    return label;
}

// A titled group of rows with an optional footer, in the form's column.
struct Section {
    QWidget* widget;
    QVBoxLayout* rows;
    QLabel* footer;
};

// The footer starts out hidden and empty. A caller that wants it sets the text and shows it, or
// leaves its visibility to refresh(). An empty header adds no label, so no gap appears above the
// rows.
Section section(const QString& objectName, const QString& header)
{
    auto* widget = new QWidget;
    widget->setObjectName(objectName);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    if (!header.isEmpty())
        column->addWidget(text(header, TypeScale::Style::footnote, Theme::textMuted(), widget));
    auto* rows = new QVBoxLayout;
    rows->setSpacing(int(Theme::Space::s));
    column->addLayout(rows);
    QLabel* footer = text(QString(), TypeScale::Style::footnote, Theme::textMuted(), widget);
    footer->hide();
    column->addWidget(footer);
    return {widget, rows, footer};
}

// For limits 1 to 30 and a loaded value of 45 the range becomes 1 to 45, so setValue() doesn't cut
// it to 30. The value is set before the caller connects anything, so building the control never
// writes to the draft.
QSpinBox* stepper(const QString& objectName, int minimum, int maximum, qint64 value)
{
    auto* spin = new QSpinBox;
    spin->setObjectName(objectName);
    // A loaded value outside the range is shown and kept as it is.
    spin->setRange(int(std::min<qint64>(minimum, value)), int(std::max<qint64>(maximum, value)));
    spin->setValue(int(value));
    return spin;
}

QDateEdit* datePicker(const QString& objectName, const QDateTime& value)
{
    // The stored moment is turned into local time first, since near midnight its day in UTC can
    // differ from the user's day.
    auto* picker = new QDateEdit(value.toLocalTime().date());
    picker->setObjectName(objectName);
    picker->setCalendarPopup(true);
    picker->setMinimumDate(QDate::currentDate());
    return picker;
}

QHBoxLayout* labelled(QWidget* label, QWidget* control)
{
    auto* row = new QHBoxLayout;
    // The stretch gives spare width to the label and keeps the control at the row's end.
    row->addWidget(label, 1);
    row->addWidget(control);
    return row;
}

// A layout can't be hidden, a widget can. Rows that refresh() shows and hides as a whole are
// wrapped here, and setLayout() also makes the new widget the parent of the controls in the
// layout.
QWidget* holder(QLayout* layout)
{
    auto* widget = new QWidget;
    layout->setContentsMargins(0, 0, 0, 0);
    widget->setLayout(layout);
    return widget;
}

} // namespace custom_repeat_sheet

namespace crs = custom_repeat_sheet;

// The draft starts from the defaults so that the end day is valid even when the edited rule has
// none, or when there is no rule to edit.
CustomRepeatSheet::CustomRepeatSheet(std::optional<Recurrence> initial, Save onSave, QWidget* parent)
    : QWidget(parent), initial_(std::move(initial)), onSave_(std::move(onSave)),
      draft_(CustomRepeatDraft::startingAt(QDateTime::currentDateTimeUtc()))
{
    setObjectName(QStringLiteral("repeat.custom"));
    if (initial_)
        draft_.load(*initial_);
    auto* header = new SheetHeader(L10n::Repeat::custom(), this);
    header->addCancelButton(QStringLiteral("repeat.custom.cancel"), [this] { cancel(); });
    header->addDoneButton(QStringLiteral("repeat.custom.done"), [this] { done(); });
    auto* form = new AdaptiveForm(this);
    form->addRow(everySection());
    form->addRow(daysSection());
    form->addRow(lengthSection());
    form->addRow(restartSection());
    form->addRow(forgivingSection());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(form);
    // Needs the members that all five sections set, so it can't move above them.
    refresh();
}

QWidget* CustomRepeatSheet::everySection()
{
    crs::Section every = crs::section(QStringLiteral("repeat.every"), L10n::Repeat::CustomDetail::every());
    interval_ = crs::stepper(QStringLiteral("repeat.interval"), 1, 30, draft_.interval);
    intervalLabel_ = crs::text(QString(), TypeScale::Style::body, Theme::text(), every.widget);
    // refresh() doesn't write to this spin box, so the handler can call it without setting itself
    // off again.
    connect(interval_, &QSpinBox::valueChanged, this, [this](int value) {
        draft_.interval = value;
        refresh();
    });
    every.rows->addLayout(crs::labelled(intervalLabel_, interval_));
    ZazorSegmentedControl* row = new ZazorSegmentedControl(every.widget);
    // The buttons are stored by unit, which lets refresh() check the one that matches the draft
    // without relying on their order.
    for (const crs::Freq freq : crs::units) {
        QPushButton* button = row->addSegment(QStringLiteral("repeat.unit.") + toRaw(freq), RepeatPreset::unitTitle(freq));
        button->setAccessibleDescription(L10n::Repeat::CustomDetail::unit());
        units_.insert(freq, button);
        connect(button, &QPushButton::clicked, this, [this, freq] {
            draft_.freq = freq;
            refresh();
        });
    }
    every.rows->addWidget(row);
    return every.widget;
}

QWidget* CustomRepeatSheet::daysSection()
{
    crs::Section days = crs::section(QStringLiteral("repeat.days"), L10n::Repeat::CustomDetail::weekdays());
    days_ = days.widget;
    daysHint_ = days.footer;
    // This hint stays visible for as long as the section does; only its wording changes with the
    // selection.
    daysHint_->show();
    auto* row = new QHBoxLayout;
    row->setSpacing(int(Theme::Space::xs));
    row->addStretch();
    // The chips follow the calendar's first weekday, but their numbers stay 1 for Monday to 7 for
    // Sunday. With Sunday first the row reads 7, 1, 2 and so on to 6, and chips_ is keyed by that
    // number, not by position.
    for (const int day : CustomRepeatDraft::weekdayOrder(Calendar::current().firstWeekday())) {
        auto* chip = new DayChip(weekdayLabel(day), days.widget);
        chip->setObjectName(QStringLiteral("repeat.day.%1").arg(day));
        chips_.insert(day, chip);
        connect(chip, &DayChip::clicked, this, [this, day] {
            // remove() returns false when the day was not in the set, so one click handler serves
            // as a toggle: a picked day goes, any other is added.
            if (!draft_.weekdays.remove(day))
                draft_.weekdays.insert(day);
            refresh();
        });
        row->addWidget(chip);
    }
    row->addStretch();
    days.rows->addLayout(row);
    auto* clear = new QPushButton(L10n::Repeat::CustomDetail::clearDays(), days.widget);
    clear->setObjectName(QStringLiteral("repeat.clearDays"));
    clear->setFlat(true);
    clear->setFont(TypeScale::font(TypeScale::Style::footnote));
    connect(clear, &QPushButton::clicked, this, [this] {
        draft_.weekdays.clear();
        refresh();
    });
    clearDays_ = clear;
    days.rows->addWidget(clear, 0, Qt::AlignLeft);
    return days.widget;
}

QWidget* CustomRepeatSheet::lengthSection()
{
    crs::Section length = crs::section(QStringLiteral("repeat.length"), L10n::Repeat::CustomDetail::length());
    ZazorSegmentedControl* row = new ZazorSegmentedControl(length.widget);
    const QList<std::pair<crs::Length, QString>> choices{
        {crs::Length::forever, L10n::Repeat::CustomDetail::lengthForever()},
        {crs::Length::count, L10n::Repeat::CustomDetail::lengthCount()},
        {crs::Length::until, L10n::Repeat::CustomDetail::lengthUntil()}};
    // Runs parallel to choices: entry i names the segment for choice i. A new choice needs its
    // name at the same position, as names.at(i) must exist for each of them.
    const QStringList names{QStringLiteral("forever"), QStringLiteral("count"), QStringLiteral("until")};
    for (qsizetype i = 0; i < choices.size(); ++i) {
        const crs::Length kind = choices.at(i).first;
        QPushButton* button = row->addSegment(QStringLiteral("repeat.length.") + names.at(i), choices.at(i).second);
        lengths_.insert(kind, button);
        connect(button, &QPushButton::clicked, this, [this, kind] {
            draft_.length = kind;
            refresh();
        });
    }
    length.rows->addWidget(row);
    count_ = crs::stepper(QStringLiteral("repeat.count"), 1, 1000, draft_.count);
    countLabel_ = crs::text(QString(), TypeScale::Style::body, Theme::text(), length.widget);
    connect(count_, &QSpinBox::valueChanged, this, [this](int value) {
        draft_.count = value;
        refresh();
    });
    countRow_ = crs::holder(crs::labelled(countLabel_, count_));
    length.rows->addWidget(countRow_);
    until_ = crs::datePicker(QStringLiteral("repeat.until"), draft_.until);
    // Only the day is replaced; the time of day is kept in local time. If the draft ends on 31
    // January at 14:30 and 5 February is picked, it then ends on 5 February at 14:30, and
    // makeRecurrence() settles the final time when the rule is built.
    connect(until_, &QDateEdit::dateChanged, this, [this](QDate day) {
        draft_.until = QDateTime(day, draft_.until.toLocalTime().time());
        refresh();
    });
    untilRow_ = crs::holder(crs::labelled(crs::text(L10n::Repeat::CustomDetail::until(), TypeScale::Style::body, Theme::text(), nullptr), until_));
    length.rows->addWidget(untilRow_);
    return length.widget;
}

QWidget* CustomRepeatSheet::restartSection()
{
    crs::Section restart = crs::section(QStringLiteral("repeat.restart"), L10n::Repeat::CustomDetail::restart());
    restart_ = restart.widget;
    restartHint_ = restart.footer;
    restartHint_->setText(L10n::Repeat::CustomDetail::restartHint());
    restartUnit_ = new QComboBox(restart.widget);
    restartUnit_->setObjectName(QStringLiteral("repeat.restartUnit"));
    restartUnit_->addItem(L10n::Repeat::CustomDetail::restartNever());
    for (const crs::Freq freq : crs::units)
        restartUnit_->addItem(RepeatPreset::unitTitle(freq), int(freq));
    // Weekly is at position 1 in units and so selects row 2; no restart selects row 0.
    restartUnit_->setCurrentIndex(draft_.restartFreq ? int(crs::units.indexOf(*draft_.restartFreq)) + 1 : 0);
    // Connected after the rows and the selection are in place. Adding the first row to an empty
    // combo box already changes its index to 0, which this handler would take as never, wiping a
    // loaded restart unit.
    connect(restartUnit_, &QComboBox::currentIndexChanged, this, [this](int index) {
        draft_.restartFreq = index > 0 ? std::optional<crs::Freq>(crs::units.at(index - 1)) : std::nullopt;
        refresh();
    });
    restart.rows->addLayout(
        crs::labelled(crs::text(L10n::Repeat::CustomDetail::restart(), TypeScale::Style::body, Theme::text(), nullptr), restartUnit_));
    auto* rows = new QVBoxLayout;
    restartEvery_ = crs::stepper(QStringLiteral("repeat.restartEvery"), 1, 365, draft_.restartEvery);
    restartLabel_ = crs::text(QString(), TypeScale::Style::body, Theme::text(), nullptr);
    connect(restartEvery_, &QSpinBox::valueChanged, this, [this](int value) {
        draft_.restartEvery = value;
        refresh();
    });
    rows->addLayout(crs::labelled(restartLabel_, restartEvery_));
    courseUntil_ = new QCheckBox(L10n::Repeat::CustomDetail::until());
    courseUntil_->setObjectName(QStringLiteral("repeat.courseUntil"));
    ZazorStyle::setSwitch(courseUntil_);
    courseUntil_->setChecked(draft_.courseUntil);
    connect(courseUntil_, &QCheckBox::toggled, this, [this](bool on) {
        draft_.courseUntil = on;
        refresh();
    });
    rows->addWidget(courseUntil_);
    // A second picker for the same draft_.until as in the length section. refresh() keeps the two
    // on one day, so a date picked in either survives a switch between the endings.
    courseDate_ = crs::datePicker(QStringLiteral("repeat.courseDate"), draft_.until);
    courseDate_->setAccessibleName(L10n::Repeat::CustomDetail::until());
    connect(courseDate_, &QDateEdit::dateChanged, this, [this](QDate day) {
        draft_.until = QDateTime(day, draft_.until.toLocalTime().time());
        refresh();
    });
    rows->addWidget(courseDate_, 0, Qt::AlignLeft);
    // The label and controls above were made without a parent; they get one here, when the
    // finished layout is set on the holder.
    restartRows_ = crs::holder(rows);
    restart.rows->addWidget(restartRows_);
    return restart.widget;
}

QWidget* CustomRepeatSheet::forgivingSection()
{
    crs::Section forgiving = crs::section(QStringLiteral("repeat.forgiving"), QString());
    forgiving_ = new QCheckBox(L10n::Repeat::skipMissed(), forgiving.widget);
    forgiving_->setObjectName(QStringLiteral("repeat.skipMissed"));
    ZazorStyle::setSwitch(forgiving_);
    forgiving_->setChecked(draft_.forgiving);
    // No refresh() is needed, since nothing else in the sheet depends on this switch.
    connect(forgiving_, &QCheckBox::toggled, this, [this](bool on) { draft_.forgiving = on; });
    forgiving.rows->addWidget(forgiving_);
    forgiving.footer->setText(L10n::Repeat::skipMissedHint());
    forgiving.footer->show();
    return forgiving.widget;
}

// Writes only what is derived from the draft. The spin boxes, the restart unit and the two
// switches are left alone, because they already hold what the user entered. New controls whose
// look depends on the draft need their line here.
void CustomRepeatSheet::refresh()
{
    intervalLabel_->setText(RepeatPreset::intervalText(draft_.freq, draft_.interval));
    for (auto it = units_.cbegin(); it != units_.cend(); ++it)
        it.value()->setChecked(it.key() == draft_.freq);
    // Days picked earlier stay in the draft while the section is hidden: after a change from
    // weekly to monthly and back they are still checked.
    days_->setVisible(draft_.showsWeekdays());
    for (auto it = chips_.cbegin(); it != chips_.cend(); ++it) {
        // setChecked() doesn't emit clicked, so updating the chips and segments here doesn't run
        // their handlers.
        it.value()->setChecked(draft_.weekdays.contains(it.key()));
        it.value()->setAccessibleDescription(it.value()->isChecked() ? QStringLiteral("selected") : QString());
    }
    clearDays_->setVisible(!draft_.weekdays.isEmpty());
    daysHint_->setText(draft_.weekdays.isEmpty() ? L10n::Repeat::CustomDetail::daysHintEmpty()
                                                 : L10n::Repeat::CustomDetail::daysHint());
    for (auto it = lengths_.cbegin(); it != lengths_.cend(); ++it)
        it.value()->setChecked(it.key() == draft_.length);
    countRow_->setVisible(draft_.length == crs::Length::count);
    countLabel_->setText(L10n::Repeat::CustomDetail::count(draft_.count));
    untilRow_->setVisible(draft_.length == crs::Length::until);
    restart_->setVisible(draft_.showsRestart());
    // Without a restart unit the whole group goes, including the course date, whatever its own
    // switch says.
    restartRows_->setVisible(draft_.restartFreq.has_value());
    restartHint_->setVisible(draft_.restartFreq.has_value());
    // The label needs a unit to word its text. Without one it keeps the old text, unseen in the
    // hidden rows.
    if (draft_.restartFreq)
        restartLabel_->setText(
            RepeatPreset::intervalText(*draft_.restartFreq, draft_.restartEvery));
    courseDate_->setVisible(draft_.courseUntil);
    const QDate day = draft_.until.toLocalTime().date();
    // Both pickers report dateChanged for dates set by code too. Unblocked, moving one to the
    // other's day would write to the draft and call refresh() from within itself. The blockers
    // last until the end of the function, so they cover both calls below.
    const QSignalBlocker untilBlock(until_);
    const QSignalBlocker courseBlock(courseDate_);
    until_->setDate(day);
    courseDate_->setDate(day);
}

Recurrence CustomRepeatSheet::makeRecurrence() const
{
    return draft_.makeRecurrence(initial_, Calendar::current());
}

void CustomRepeatSheet::done()
{
    // The rule is built before the callback runs and the sheet closes only afterwards. Without a
    // callback Done just closes.
    const Recurrence rule = makeRecurrence();
    if (onSave_)
        onSave_(rule);
    close();
}

void CustomRepeatSheet::cancel()
{
    close();
}

void CustomRepeatSheet::close()
{
    SheetHost::dismissOrHide(this);
}

QString CustomRepeatSheet::weekdayLabel(int weekday)
{
    // Takes the draft's numbering, not the calendar's firstWeekday(), in which 1 is Sunday.
    switch (weekday) {
    case 1: return L10n::Repeat::Weekday::mon();
    case 2: return L10n::Repeat::Weekday::tue();
    case 3: return L10n::Repeat::Weekday::wed();
    case 4: return L10n::Repeat::Weekday::thu();
    case 5: return L10n::Repeat::Weekday::fri();
    case 6: return L10n::Repeat::Weekday::sat();
    default: return L10n::Repeat::Weekday::sun();
    }
}
