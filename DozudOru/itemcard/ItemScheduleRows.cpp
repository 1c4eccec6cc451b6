/*
 * Edits when an item is due, when it reminds and how it repeats. Each control writes to the card's
 * model, and refresh copies the item's state back into the controls; the handlers here do not call
 * it themselves. Quick choices are computed from the clock of the app data and the current
 * calendar. Two actions take a detour before the model is written: clearing the date of a
 * repeating or scheduled item asks for confirmation, and a custom repeat rule comes from a sheet.
 */
#include "DozudOru/itemcard/ItemScheduleRows.h"

#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/itemcard/CardConfirmation.h"
#include "DozudOru/itemcard/CardDates.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/ItemDetailView.h"
#include "DozudOru/itemcard/OptionalDateRow.h"
#include "DozudOru/booking/setup/CalendarCopyButton.h"
#include "DozudOru/items/ItemTimeRows.h"
#include "DozudOru/sheets/CustomRepeatSheet.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/ItemSchedule.h"
#include "ZazorKit/tasks/QuickDue.h"
#include "ZazorKit/tasks/QuickReminder.h"
#include "ZazorKit/tasks/RepeatPreset.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Quick.h"
#include "l10n/generated/Repeat.h"
#include "platform/clock/Clock.h"
#include "DozudOru/app/AppData.h"

#include <QtCore/QLocale>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace item_schedule_rows {

constexpr int controlHeight = 30;

QToolButton* menuButton(const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setMinimumHeight(controlHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

// The reminder a quick choice stands for now, or none when it does not fit.
std::optional<QDateTime> reminderMoment(QuickReminder choice, const Item& item, const QDateTime& now)
{
    // The choice inHour depends on the present time alone, while the others also need the item.
    // Both the list of choices and the later pick go through here, so they follow the same rule.
    const Calendar calendar = Calendar::current();
    if (choice == QuickReminder::inHour)
        return choice.date(now, calendar);
    return choice.date(item, now, calendar);
}

// A reminder choice's time as the system writes times, in the calendar's
// zone: the short style of the system's locale, not of the interface
// language (a 24-hour system shows "18:30" under an English interface).
QString systemShortTime(const QDateTime& moment)
{
    // The moment is moved to the calendar's zone before its time is taken. For example, 16:30 UTC
    // in a zone two hours ahead is written as 18:30.
    return QLocale::system().toString(moment.toTimeZone(Calendar::current().timeZone()).time(), QLocale::ShortFormat);
}

}  // namespace item_schedule_rows

ItemScheduleRows::ItemScheduleRows(ItemDetailView& card, QWidget* parent)
    : QWidget(parent), card_(card), sheets_(new SheetHost(this))
{
    sheets_->setObjectName(QStringLiteral("item.repeat.sheet"));
    setObjectName(QStringLiteral("item.schedule"));
    ItemCardModel& model = card_.model();
    // Several handlers below keep a reference to this clock and read it when they run, so the app
    // data that owns it must outlive these rows.
    Clock& clock = model.data().clock();

    OptionalDateRow::Config due;
    due.title = L10n::Item::Card::due();
    due.systemImage = "calendar"_sym;
    due.defaultValue = [&clock] { return ItemSchedule::endOfToday(clock.now(), Calendar::current()); };
    // Written from the item, not from the date the row was given.
    due.label = [this, &clock](const QDateTime&) {
        // An item for which no label can be made falls back to the row's plain title.
        return ItemSchedule::label(card_.model().item(), clock.now(), Calendar::current())
            .value_or(L10n::Item::Card::due());
    };
    due.quick = [this] { return dueChoices(); };
    due.onChange = [this](const std::optional<QDateTime>& date) { changeDue(date); };
    due_ = new OptionalDateRow(due, this);

    OptionalDateRow::Config remind;
    remind.title = L10n::Item::Card::remind();
    remind.systemImage = "bell"_sym;
    remind.withTime = true;
    // An hour from the moment the default is asked for, not from when the card was built.
    remind.defaultValue = [&clock] { return clock.now().addSecs(3600); };
    remind.label = [](const QDateTime& date) { return CardDates::dateTime(date); };
    remind.quick = [this] { return reminderChoices(); };
    remind.onChange = [this](const std::optional<QDateTime>& date) { card_.model().setRemind(date); };
    remind_ = new OptionalDateRow(remind, this);

    auto* later = item_schedule_rows::menuButton(QStringLiteral("item.remindLater"), this);
    later->setText(L10n::Item::Card::remindLater());
    later->setIcon(SymbolTable::icon("clock.arrow.circlepath"_sym, Theme::text()));
    // Both times count from the click: choosing the first at 14:10 sets the reminder to 14:25,
    // since 900 seconds are 15 minutes. An existing reminder is replaced, not moved on by that
    // amount.
    ActionMenu::attach(later, {MenuAction(QStringLiteral("item.remindLater.15"), L10n::Quick::in15Minutes(),
                                          [this, &clock] { card_.model().setRemind(clock.now().addSecs(900)); }),
                               MenuAction(QStringLiteral("item.remindLater.60"), L10n::Quick::inHour(),
                                          [this, &clock] { card_.model().setRemind(clock.now().addSecs(3600)); })});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));
    layout->addWidget(due_);
    // Not kept in a member, since refresh does not touch these rows. They get the model directly
    // and are deleted with this widget.
    layout->addWidget(new ItemTimeRows(model, this));
    // Starts with no events; refresh, called at the end of the constructor, gives it those of the
    // item.
    copy_ = new CalendarCopyButton({}, this);
    layout->addWidget(copy_);
    layout->addWidget(remind_);
    layout->addWidget(later);
    layout->addWidget(repeatRow());
    // This call also creates the check box and stores it in skipMissed_, so it has to come before
    // the connect that uses it.
    skipRow_ = switchRow(QStringLiteral("item.skipMissed"), L10n::Repeat::skipMissed(), L10n::Repeat::skipMissedHint(),
                         skipMissed_);
    // Connected to clicked and not to toggled, because refresh calls setChecked. That emits
    // toggled but not clicked, so showing the item's state is never taken for a person's choice
    // and written back.
    connect(skipMissed_, &QCheckBox::clicked, this, [this](bool on) { card_.model().setForgivesMiss(on); });
    rotationRow_ = switchRow(QStringLiteral("item.rotation"), L10n::Item::Card::rotation(),
                             L10n::Item::Card::rotationHint(), rotation_);
    connect(rotation_, &QCheckBox::clicked, this, [this](bool on) { card_.model().setRotation(on); });
    layout->addWidget(skipRow_);
    layout->addWidget(rotationRow_);
    refresh();
}

// Builds the repeat menu from the presets, a divider and the custom entry, with a remove button
// beside it. Sets repeat_ and removeRepeat_, which refresh uses, so it must run before the first
// refresh.
QWidget* ItemScheduleRows::repeatRow()
{
    auto* row = new QWidget(this);
    repeat_ = item_schedule_rows::menuButton(QStringLiteral("item.repeat"), row);
    QList<MenuAction> presets;
    for (const RepeatPreset preset : RepeatPreset::allCases()) {
        presets.append(MenuAction(QStringLiteral("item.repeat.") + preset.rawValue(), preset.title(),
                                  [this, preset] { card_.model().applyRepeat(preset); }));
    }
    MenuAction divider;
    divider.separator = true;
    presets.append(divider);
    MenuAction custom(QStringLiteral("item.repeat.custom"), L10n::Repeat::custom(), [this] { editRepeat(); });
    custom.symbol = "slider.horizontal.3"_sym;
    presets.append(custom);
    ActionMenu::attach(repeat_, presets);
    removeRepeat_ = new QToolButton(row);
    removeRepeat_->setObjectName(QStringLiteral("item.repeat.remove"));
    removeRepeat_->setAutoRaise(true);
    removeRepeat_->setIcon(SymbolTable::icon("xmark"_sym, Theme::textMuted()));
    removeRepeat_->setAccessibleName(L10n::Item::Card::removeRepeat());
    // Removing is the same as choosing the preset never, so both go through applyRepeat.
    connect(removeRepeat_, &QToolButton::clicked, this,
            [this] { card_.model().applyRepeat(RepeatPreset::never); });
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(repeat_, 1);
    layout->addWidget(removeRepeat_);
    return row;
}

// Returns the whole row, so that hiding it hides the hint too, and hands the check box back
// through the reference, so that the caller can connect it and refresh can set it.
QWidget* ItemScheduleRows::switchRow(const QString& objectName, const QString& title, const QString& hint,
                                     QCheckBox*& box)
{
    auto* row = new QWidget(this);
    box = new QCheckBox(title, row);
    box->setObjectName(objectName);
    ZazorStyle::setSwitch(box);
    auto* caption = new QLabel(hint, row);
    caption->setWordWrap(true);
    caption->setFont(TypeScale::font(TypeScale::Style::caption));
    CardStyle::tint(caption, QPalette::WindowText, Theme::textMuted());
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(box);
    layout->addWidget(caption);
    return row;
}

void ItemScheduleRows::refresh()
{
    const Item& item = card_.model().item();
    // The start wins over the due time: an item starting at 9:00 and due at 10:00 gives the row
    // 9:00. With neither, the row gets an empty value.
    due_->setValue(item.startAt ? item.startAt : item.dueAt);
    copy_->setEvents(CalendarCopy::item(item, Calendar::current()));
    remind_->setValue(item.remindAt);

    const bool repeats = item.recurrence.has_value();
    const DynamicColor& colour = repeats ? Theme::primary() : Theme::textMuted();
    repeat_->setText(repeats ? RepeatPreset::describe(*item.recurrence) : L10n::Item::Card::repeat());
    repeat_->setIcon(SymbolTable::icon("repeat"_sym, colour));
    CardStyle::tint(repeat_, QPalette::ButtonText, colour);
    removeRepeat_->setVisible(repeats);

    skipRow_->setVisible(repeats);
    // The check on repeats comes first because the recurrence may be empty and must not be read
    // then.
    skipMissed_->setChecked(repeats && item.recurrence->forgivesMiss());
    // Taking turns needs at least two assignees. A rotation that is already set keeps the row
    // visible even with one assignee left, so that it can still be turned off.
    rotationRow_->setVisible(repeats && (item.rotation || item.allAssignees().size() >= 2));
    rotation_->setChecked(item.rotation.has_value());
}

// A new date is written at once, and so is clearing the date of an item with neither a recurrence
// nor a schedule. Clearing it on an item that has either one waits for the confirmation, and until
// then the model is unchanged.
void ItemScheduleRows::changeDue(const std::optional<QDateTime>& due)
{
    ItemCardModel& model = card_.model();
    if (due || (!model.item().recurrence && !model.item().schedule)) {
        model.setDue(due);
        return;
    }
    // The answer arrives later, when the card may already be closed, so the rows are held weakly
    // and the model is reached through them only if they still exist.
    QPointer<ItemScheduleRows> self(this);
    CardConfirmation::ask(this, QStringLiteral("item.clearDueConfirm"), L10n::Item::Card::ClearDueConfirm::title(),
                          L10n::Item::Card::ClearDueConfirm::message(), L10n::Item::Card::ClearDueConfirm::action(),
                          [self] {
                              if (self)
                                  self->card_.model().setDue(std::nullopt);
                          });
}

void ItemScheduleRows::editRepeat()
{
    // The sheet's callback may run after the model is gone, and a finished rule is then dropped.
    QPointer<ItemCardModel> model(&card_.model());
    // A copy of the rule as it is now. The sheet starts from it and does not see later changes to
    // the item; an item that does not repeat gives it an empty value.
    const std::optional<Recurrence> initial = model->item().recurrence;
    sheets_->present(QStringLiteral("repeat"), [model, initial] {
        return new CustomRepeatSheet(initial, [model](const Recurrence& rule) {
            if (model)
                model->setRecurrence(rule);
        });
    });
}

// Works out the date and weekday hint of each choice from a single reading of the clock, so the
// entries agree with each other even around midnight. The last field is left empty, so unlike the
// reminder choices these carry no function to work the date out again.
QList<QuickOption> ItemScheduleRows::dueChoices() const
{
    const QDateTime now = card_.model().data().clock().now();
    const Calendar calendar = Calendar::current();
    QList<QuickOption> options;
    for (const QuickDue choice : QuickDue::allCases())
        options.append(QuickOption{choice.title(), choice.weekdayHint(now, calendar), choice.date(now, calendar), {}});
    return options;
}

QList<QuickOption> ItemScheduleRows::reminderChoices() const
{
    ItemCardModel& model = card_.model();
    Clock& clock = model.data().clock();
    const QDateTime now = clock.now();
    QList<QuickOption> options;
    for (const QuickReminder choice : QuickReminder::allCases()) {
        // A choice with no moment for this item is left out of the list, so the number of entries
        // can differ between items.
        const std::optional<QDateTime> moment = item_schedule_rows::reminderMoment(choice, model.item(), now);
        if (!moment)
            continue;
        // The option can outlive the model, so it holds the model weakly and gives no moment once
        // it is gone.
        QPointer<ItemCardModel> owner(&model);
        // Taken later, the moment is worked out again from the clock then.
        auto resolve = [owner, choice, &clock]() -> std::optional<QDateTime> {
            if (!owner)
                return std::nullopt;
            // Reads the item again as well as the clock, so a due date changed since the list was
            // built counts too. The result can be empty if the choice no longer fits.
            return item_schedule_rows::reminderMoment(choice, owner->item(), clock.now());
        };
        // The time shown and the stored moment are those of the list's creation; resolve may give
        // a later one when the choice is taken.
        options.append(QuickOption{choice.title(), item_schedule_rows::systemShortTime(*moment), *moment, resolve});
    }
    return options;
}
