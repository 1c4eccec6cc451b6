#pragma once

#include "DozudOruWidgets/views/WidgetButton.h"
#include "ZazorKit/exchange/WidgetSnapshot.h"

// The capsule that marks a habit with one value for one day; pressed while
// active it clears the mark.
class HabitMarkChip : public WidgetButton {
    Q_OBJECT
public:
    HabitMarkChip(const WidgetSnapshot::Habit& habit, const QString& value, const QString& day,
                  QWidget* parent = nullptr);

    static bool isActive(const WidgetSnapshot::Habit& habit, const QString& value, const QString& day);
    // What a press sends: its own value, or nothing to clear an active mark.
    static QString sentValue(const WidgetSnapshot::Habit& habit, const QString& value, const QString& day);
};
