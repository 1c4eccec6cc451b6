/*
 * Shows an optional date as a button line and edits it in a picker that unfolds below. Data runs
 * in a circle: a quick choice, Done or the clear button calls onChange, and the line changes only
 * when the owner answers with setValue, which leads to refresh. The picker widgets hold the
 * unsaved draft between pick and done. Closing them throws nothing away by itself, since the next
 * pick loads them afresh.
 */
#include "DozudOru/itemcard/OptionalDateRow.h"

#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/root/layout/GraphicalDatePicker.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/ActionMenu.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Quick.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QTableView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace optional_date_row {

constexpr int controlHeight = 30;

}  // namespace optional_date_row

// The picker must exist before the calendar and the time field, which are its children; members
// are built in the order the class declares them. In the config, quick may be left empty, while
// label, defaultValue and onChange are called unchecked and so have to be set.
OptionalDateRow::OptionalDateRow(Config config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)), line_(new QToolButton(this)), clear_(new QToolButton(this)),
      picker_(new QWidget(this)), calendar_(new GraphicalDatePicker(picker_)), time_(new QTimeEdit(picker_))
{
    const QString name = QStringLiteral("item.date.") + config_.systemImage;
    line_->setObjectName(name);
    line_->setPopupMode(QToolButton::InstantPopup);
    line_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    line_->setAutoRaise(true);
    line_->setMinimumHeight(optional_date_row::controlHeight);
    line_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A tool button does not take ownership of its menu, so the line is made the menu's parent.
    line_->setMenu(new QMenu(line_));
    // Filling the menu at each opening keeps the quick choices and their dates current.
    connect(line_->menu(), &QMenu::aboutToShow, this, &OptionalDateRow::rebuildMenu);

    clear_->setObjectName(name + QStringLiteral(".clear"));
    clear_->setAutoRaise(true);
    clear_->setIcon(SymbolTable::icon("xmark"_sym, Theme::textMuted()));
    clear_->setFixedSize(optional_date_row::controlHeight, optional_date_row::controlHeight);
    clear_->setAccessibleName(
        L10n::Item::Card::clearField(L10n::formattingLocale().toLower(config_.title)));
    connect(clear_, &QToolButton::clicked, this, &OptionalDateRow::clear);

    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(line_, 1);
    line->addWidget(clear_);

    calendar_->setObjectName(name + QStringLiteral(".calendar"));
    time_->setObjectName(name + QStringLiteral(".time"));
    // Hours and minutes, as the interface language writes a time.
    time_->setDisplayFormat(L10n::formattingLocale().timeFormat(QLocale::ShortFormat));
    // The picker's label is hidden on screen, not from screen readers: the
    // day grid and the time's field read it.
    for (QWidget* part :
         std::initializer_list<QWidget*>{calendar_, calendar_->grid(), time_, time_->findChild<QLineEdit*>()}) {
        // findChild gives null when the time field has no line edit inside.
        if (part)
            part->setAccessibleName(config_.title);
    }
    // A date-only row keeps the hidden field; pick still fills it, but draft does not read it.
    time_->setVisible(config_.withTime);
    auto* doneButton = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Common::done(), picker_);
    doneButton->setObjectName(name + QStringLiteral(".done"));
    connect(doneButton, &QAbstractButton::clicked, this, &OptionalDateRow::done);
    auto* pickerLayout = new QVBoxLayout(picker_);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    pickerLayout->setSpacing(int(Theme::Space::s));
    pickerLayout->addWidget(calendar_);
    pickerLayout->addWidget(time_, 0, Qt::AlignLeft);
    pickerLayout->addWidget(doneButton, 0, Qt::AlignLeft);
    picker_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addLayout(line);
    layout->addWidget(picker_);
    rebuildMenu();
    refresh();
}

void OptionalDateRow::setValue(const std::optional<QDateTime>& value)
{
    // QDateTime compares moments, so the same instant given in another time zone counts as
    // unchanged.
    if (value_ == value)
        return;
    value_ = value;
    refresh();
}

void OptionalDateRow::refresh()
{
    const DynamicColor& colour = value_ ? Theme::primary() : Theme::textMuted();
    line_->setText(value_ ? config_.label(*value_) : config_.title);
    line_->setIcon(SymbolTable::icon(config_.systemImage, colour));
    CardStyle::tint(line_, QPalette::ButtonText, colour);
    clear_->setVisible(value_.has_value());
}

void OptionalDateRow::rebuildMenu()
{
    QList<MenuAction> actions;
    const QList<QuickOption> options = config_.quick ? config_.quick() : QList<QuickOption>();
    for (int i = 0; i < options.size(); ++i) {
        const QuickOption option = options.at(i);
        // The option is captured by copy, because the local list is gone when the entry is
        // triggered. Its index makes the object name, such as a trailing ".quick0" for the first.
        actions.append(MenuAction(line_->objectName() + QStringLiteral(".quick%1").arg(i), option.text(),
                                  [this, option] { takeQuick(option); }));
    }
    MenuAction divider;
    divider.separator = true;
    actions.append(divider);
    MenuAction pickEntry(line_->objectName() + QStringLiteral(".pick"),
                         config_.withTime ? L10n::Quick::pickTime() : L10n::Quick::pickDate(), [this] { pick(); });
    pickEntry.symbol = "calendar"_sym;
    actions.append(pickEntry);
    line_->menu()->clear();
    ActionMenu::fill(line_->menu(), actions);
}

QDateTime OptionalDateRow::draft() const
{
    // A date-only row changes the day and keeps the time it started from.
    QDateTime picked(calendar_->selectedDate(), config_.withTime ? time_->time() : startTime_);
    // The picked date and time are local and are reported in UTC: at UTC+3, 5 May with a kept time
    // of 23:59:59 becomes 20:59:59 UTC on the same day.
    return picked.toUTC();
}

void OptionalDateRow::takeQuick(const QuickOption& option)
{
    setEditing(false);
    // An option that yields no date now leaves the value alone; it is not reported as a clear.
    if (const std::optional<QDateTime> date = option.taken())
        config_.onChange(*date);
}

void OptionalDateRow::pick()
{
    // The calendar needs the local day: 22:30 UTC opens at UTC+3 as 01:30 on the next day.
    const QDateTime start = (value_ ? *value_ : config_.defaultValue()).toLocalTime();
    calendar_->setSelectedDate(start.date());
    time_->setTime(start.time());
    // Kept apart from the time field so that a date-only row returns the exact start time, seconds
    // included.
    startTime_ = start.time();
    setEditing(true);
}

void OptionalDateRow::done()
{
    // Hiding the picker does not reset its widgets, so draft can still read them afterwards.
    setEditing(false);
    config_.onChange(draft());
}

void OptionalDateRow::clear()
{
    setEditing(false);
    config_.onChange(std::nullopt);
}

void OptionalDateRow::setEditing(bool editing)
{
    editing_ = editing;
    picker_->setVisible(editing);
}
