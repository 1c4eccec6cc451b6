#pragma once

#include "DozudOruWidgets/timeline/ZazorEntry.h"
#include "DozudOruWidgets/views/WidgetFace.h"

// The "Days without" widget: one habit's streak and today's mark.
class HabitsWidgetView : public WidgetFace {
    Q_OBJECT
public:
    explicit HabitsWidgetView(const ZazorEntry& entry, QWidget* parent = nullptr);

    // The first habit that is not a "build" one, else the first.
    static std::optional<WidgetSnapshot::Habit> featured(const QList<WidgetSnapshot::Habit>& habits);
    static QString caption(const WidgetSnapshot::Habit& habit);
};
