/*
 * Turns one mark value of a habit into a toggle button. Whether the value is the day's current
 * mark is settled by isActive, and that answer drives the colours, the checkmark and, through
 * sentValue, what a press writes to the shared widget folder. The chip does not repaint itself as
 * marked after a press; its look is fixed when it is built.
 */
#include "DozudOruWidgets/views/HabitMarkChip.h"

#include "DozudOruWidgets/intents/MarkHabitIntent.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/engine/L10n.h"

namespace {

WidgetButton::Look look(bool active, const QString& value)
{
    WidgetButton::Look look;
    // These values turn green when active; any other active value gets the warning colour.
    const bool good = value == QLatin1String("done") || value == QLatin1String("none") || value == QLatin1String("held");
    look.fill = !active ? Theme::surface2().current() : good ? Theme::success().current() : Theme::warning().current();
    look.text = active ? Theme::background().current() : Theme::text().current();
    look.radius = 13;
    look.padX = 8;
    look.padY = 4;
    look.font = TypeScale::font(TypeScale::Style::caption2, QFont::Bold);
    return look;
}

}  // namespace

HabitMarkChip::HabitMarkChip(const WidgetSnapshot::Habit& habit, const QString& value, const QString& day,
                             QWidget* parent)
    : WidgetButton(L10n::string(QStringLiteral("habits.mark.") + value), look(isActive(habit, value, day), value),
                   [habit, value, day] {
                       // The lambda holds copies of the habit, value and day, so it stays valid
                       // after the snapshot is gone.
                       MarkHabitIntent(habit.id, habit.ownerId, sentValue(habit, value, day), day)
                           .perform(WidgetShared::folder());
                   },
                   parent)
{
    setObjectName(QStringLiteral("mark-") + value);
    setMinimumHeight(26);
    if (isActive(habit, value, day))
        setIcon(SymbolTable::pixmap(u"checkmark", 10, Theme::background().current(), 2.0));
    // Without an owner id the chip is shown but cannot be pressed.
    setEnabled(habit.ownerId.has_value());
}

bool HabitMarkChip::isActive(const WidgetSnapshot::Habit& habit, const QString& value, const QString& day)
{
    // The mark counts only for the day it was recorded on: a "done" from yesterday's snapshot
    // leaves today's chip inactive.
    return day == habit.day && habit.today && *habit.today == value;
}

QString HabitMarkChip::sentValue(const WidgetSnapshot::Habit& habit, const QString& value, const QString& day)
{
    // A null string stands for clearing the mark.
    return isActive(habit, value, day) ? QString() : value;
}
