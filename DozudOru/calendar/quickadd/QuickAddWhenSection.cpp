/*
 * Shows when the new item is due, as a plain line while the title itself carries a date, and
 * otherwise as the header of a foldable editor with two switches and two pickers. Changes by the
 * user go straight to the model. refresh() writes the state back with the widgets' signals
 * blocked, so that a value from the model is not sent to it again as an edit. The pickers show
 * local time, while the model is handed UTC.
 */
#include "DozudOru/calendar/quickadd/QuickAddWhenSection.h"

#include "DozudOru/calendar/quickadd/CalendarQuickAddModel.h"
#include "DozudOru/calendar/quickadd/QuickAddRules.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/FullRowDisclosure.h"
#include "DozudOru/root/motion/Reveal.h"
#include "design-system/ZazorStyle.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Item.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

QString QuickAddWhenSection::dateAndClock(const QLocale& locale)
{
    // Removes the seconds with the separator before them: "HH:mm:ss" becomes "HH:mm" and "h:mm:ss
    // AP" becomes "h:mm AP". Trimming takes off a space left at an end.
    static const QRegularExpression seconds(QStringLiteral("[:.]?s+"));
    return locale.dateTimeFormat(QLocale::ShortFormat).remove(seconds).trimmed();
}

namespace quick_add_when_section {

void setPicker(QDateTimeEdit* picker, const QDateTime& value, const QDateTime& minimum)
{
    // Raising the minimum can move the picker's value by itself, and without the blocker that
    // would reach the model as an edit by the user.
    const QSignalBlocker blocker(picker);
    // Set before the value, because a minimum left from an earlier call would otherwise hold back
    // an earlier time. Without a valid minimum the bound drops to 1900.
    picker->setMinimumDateTime(minimum.isValid() ? minimum.toLocalTime() : QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    // A value that already matches is not set again, which leaves a picker in use undisturbed.
    if (picker->dateTime() != value.toLocalTime())
        picker->setDateTime(value.toLocalTime());
}

QDateTimeEdit* picker(const QString& name, const QString& title)
{
    auto* edit = new QDateTimeEdit;
    edit->setObjectName(name);
    edit->setAccessibleName(title);
    edit->setCalendarPopup(true);
    // A date picker writes in the language the screens are given, the
    // interface language: its short date, then hours and minutes.
    const QLocale locale = L10n::formattingLocale();
    edit->setLocale(locale);
    edit->setDisplayFormat(QuickAddWhenSection::dateAndClock(locale));
    return edit;
}

}  // namespace quick_add_when_section

using namespace quick_add_when_section;

QuickAddWhenSection::QuickAddWhenSection(CalendarQuickAddModel& model, QWidget* parent)
    : QWidget(parent), model_(model)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    datedLine_ = whenLine(this);
    layout->addWidget(datedLine_);

    // editor() also fills the members for the switches, pickers and reveals, so this has to run
    // before refresh().
    disclosure_ = new FullRowDisclosure(QString(), editor(), std::nullopt, this);
    disclosure_->setObjectName(QStringLiteral("quickAdd.whenSection"));
    // The header shows a calendar symbol and the summary line.
    auto* row = static_cast<QHBoxLayout*>(disclosure_->header()->layout());
    auto* symbol = new QLabel(disclosure_->header());
    // Clicks on the symbol, and on the line below, pass through to the header.
    symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    symbol->setPixmap(SymbolTable::pixmap(u"calendar", TypeScale::size(TypeScale::Style::subheadline),
                                          Theme::textMuted().current(), devicePixelRatioF()));
    disclosureLine_ = whenLine(disclosure_->header());
    disclosureLine_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Both go in after the header's first entry; the stretch of 1 gives the summary line the spare
    // width.
    row->insertWidget(1, symbol);
    row->insertWidget(2, disclosureLine_, 1);
    // The model keeps the open state, from which refresh() sets it again.
    connect(disclosure_, &FullRowDisclosure::expandedChanged, &model_, &CalendarQuickAddModel::setShowsWhen);
    layout->addWidget(disclosure_);
    refresh();
}

QLabel* QuickAddWhenSection::whenLine(QWidget* parent)
{
    auto* line = new QLabel(parent);
    line->setObjectName(QStringLiteral("quickAdd.when"));
    return line;
}

void QuickAddWhenSection::refreshLine(QLabel* line, const CalendarQuickAddModel& model)
{
    line->setText(model.whenText());
    ThemedText::apply(line, TypeScale::Style::subheadline, model.titleIsDated() ? Theme::primary() : Theme::textMuted());
}

QWidget* QuickAddWhenSection::editor()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, int(Theme::Space::m), 0, 0);
    column->setSpacing(int(Theme::Space::m));
    due_ = new QCheckBox(L10n::Item::Card::due());
    due_->setObjectName(QStringLiteral("quickAdd.due"));
    ZazorStyle::setSwitch(due_);
    // toggled is also sent when code changes the check, which is why refresh() blocks both
    // switches.
    connect(due_, &QCheckBox::toggled, &model_, &CalendarQuickAddModel::setScheduled);
    allDay_ = new QCheckBox(L10n::Calendar::New::allDay());
    allDay_->setObjectName(QStringLiteral("quickAdd.allDay"));
    ZazorStyle::setSwitch(allDay_);
    connect(allDay_, &QCheckBox::toggled, &model_, &CalendarQuickAddModel::setAllDay);
    column->addWidget(due_);
    column->addWidget(allDay_);

    pickers_ = new QWidget;
    auto* form = new QFormLayout(pickers_);
    form->setContentsMargins(0, 0, 0, 0);
    from_ = picker(QStringLiteral("quickAdd.from"), L10n::Item::Card::from());
    to_ = picker(QStringLiteral("quickAdd.to"), L10n::Item::Card::to());
    connect(from_, &QDateTimeEdit::dateTimeChanged, this,
            [this](const QDateTime& value) { model_.moveStart(value.toUTC()); });
    connect(to_, &QDateTimeEdit::dateTimeChanged, this,
            [this](const QDateTime& value) { model_.setEndTime(value.toUTC()); });
    form->addRow(L10n::Item::Card::from(), from_);
    form->addRow(L10n::Item::Card::to(), to_);
    column->addWidget(pickers_);
    allDayReveal_ = new Reveal(allDay_);
    pickersReveal_ = new Reveal(pickers_);
    return box;
}

void QuickAddWhenSection::refresh()
{
    const QuickAddState& state = model_.state();
    const bool dated = model_.titleIsDated();
    datedLine_->setVisible(dated);
    disclosure_->setVisible(!dated);
    // Both lines are kept current, also the hidden one, so either can appear as soon as the title
    // gains or loses its date.
    refreshLine(datedLine_, model_);
    refreshLine(disclosureLine_, model_);
    // The header's label is the when line: a screen reader reads it too.
    disclosure_->header()->setAccessibleName(model_.whenText());
    {
        // Keeps an expansion set from the state from returning to the model through
        // setShowsWhen().
        const QSignalBlocker blocker(disclosure_);
        disclosure_->setExpanded(state.showsWhen);
    }
    {
        const QSignalBlocker a(due_);
        const QSignalBlocker b(allDay_);
        due_->setChecked(state.scheduled);
        allDay_->setChecked(state.allDay);
    }
    // The all-day switch has a meaning only for a scheduled item, and the pickers only for one
    // with a time of day.
    allDayReveal_->setShown(state.scheduled);
    pickersReveal_->setShown(state.scheduled && !state.allDay);
    // The state's time is invalid until it is first given a value; the pickers are left as they
    // are until then.
    if (state.time.isValid()) {
        setPicker(from_, state.time, QDateTime());
        // With a start of 14:00 the earliest end shown is 14:15. If the state holds 14:05, the
        // picker shows 14:15 and the state keeps its value; QuickAddRules::lengthSeconds() applies
        // the same 15 minutes, so the span agrees with what is shown.
        setPicker(to_, state.endTime, state.time.addSecs(QuickAddRules::minimumSeconds));
    }
}
