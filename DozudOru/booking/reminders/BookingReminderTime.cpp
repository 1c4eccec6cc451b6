/*
 * Shows the current lead time on a button whose menu offers the choices, and stores a picked one
 * through the caller's save function. A pick runs choose(), which locks the button, awaits the
 * save and records whether it threw. The picked value is not kept here: the label and check mark
 * move only when the caller hands a value to setMinutes(). Both paths end in refresh(), which
 * redraws everything from minutes_, saving_ and failed_.
 */
#include "DozudOru/booking/reminders/BookingReminderTime.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/MeetingRemind.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

BookingReminderTime::BookingReminderTime(std::optional<qint64> minutes, Save save, QWidget* parent)
    : QWidget(parent), minutes_(minutes), save_(std::move(save))
{
    setObjectName(QStringLiteral("meetingRemind.time"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));

    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("meetingRemind.menu"));
    button_->setPopupMode(QToolButton::InstantPopup);
    button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button_->setAutoRaise(true);
    menu_ = new QMenu(button_);
    button_->setMenu(menu_);
    layout->addWidget(button_, 0, Qt::AlignLeft);

    error_ = new QLabel(L10n::Common::error(), this);
    error_->setObjectName(QStringLiteral("meetingRemind.error"));
    ThemedText::apply(error_, TypeScale::Style::caption, Theme::textMuted());
    layout->addWidget(error_);
    refresh();
}

QList<qint64> BookingReminderTime::choices()
{
    return {15, 30, 60, 1440};
}

qint64 BookingReminderTime::current(std::optional<qint64> minutes)
{
    // No stored value counts as 60, so the label and the check mark agree on the hour; a stored 0
    // stays 0.
    return minutes.value_or(60);
}

QString BookingReminderTime::choiceText(qint64 minutes)
{
    return L10n::string(QStringLiteral("meetingRemind.before") + QString::number(minutes));
}

QString BookingReminderTime::labelText(std::optional<qint64> minutes)
{
    return L10n::MeetingRemind::bookingTitle() + QStringLiteral(" · ") + choiceText(current(minutes));
}

void BookingReminderTime::setMinutes(std::optional<qint64> minutes)
{
    // Leaves saving_ alone, so a value handed back during a save updates the label while the
    // button stays disabled.
    minutes_ = minutes;
    refresh();
}

void BookingReminderTime::refresh()
{
    button_->setText(labelText(minutes_));
    button_->setIcon(SymbolTable::icon(u"bell", Theme::text()));
    menu_->clear();
    for (const qint64 choice : choices()) {
        QAction* action = menu_->addAction(choiceText(choice));
        action->setObjectName(QStringLiteral("meetingRemind.before") + QString::number(choice));
        // With 1440 stored the last entry gets the mark; a value outside the choices, such as 45,
        // marks none.
        if (choice == current(minutes_))
            action->setIcon(SymbolTable::icon(u"checkmark", Theme::primary()));
        // Queued: the save may hand a new value back at once, which rebuilds
        // this menu, and the action must not go while it is emitting.
        connect(action, &QAction::triggered, this, [this, choice] { choose(choice); }, Qt::QueuedConnection);
    }
    button_->setEnabled(!saving_);
    // An earlier failure stays visible during a new attempt, until that attempt ends.
    error_->setVisible(failed_);
}

QCoro::Task<> BookingReminderTime::choose(qint64 minutes)
{
    // The widget may be destroyed during the save, so members are touched afterwards only if this
    // pointer still holds.
    QPointer<BookingReminderTime> self(this);
    saving_ = true;
    refresh();
    bool ok = true;
    try {
        co_await save_(minutes);
    } catch (...) {
        ok = false;
    }
    if (!self)
        co_return;
    failed_ = !ok;
    saving_ = false;
    refresh();
}
