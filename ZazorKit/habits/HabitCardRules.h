#pragma once

#include "ZazorKit/tasks/HabitMath.h"
#include "api/schema/Schemas/HabitKind.h"
#include "api/schema/Schemas/HabitMark.h"
#include "api/schema/Schemas/HabitMarkValue.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// What a habit's rows and its card offer and chart, worked out from the
// habits page alone.
namespace HabitCardRules {

using Components::Schemas::HabitKind;
using Components::Schemas::HabitMarkValue;

// The mark buttons of a row: done and skip for building, none and slip otherwise.
QList<HabitMarkValue> rowValues(HabitKind kind);
// The card adds "tempted, held on" for cutting down and quitting.
QList<HabitMarkValue> cardValues(HabitKind kind);

// The value a tap on `tapped` sends: none (clearing the day) when it is the
// day's mark already.
std::optional<HabitMarkValue> tapValue(HabitMarkValue tapped, std::optional<HabitMarkValue> current);
// After a tap, the card asks what triggered a held-on or a slip that was
// set (not cleared), when the habit has triggers to choose from.
bool asksTrigger(HabitMarkValue tapped, std::optional<HabitMarkValue> current, bool hasTriggers);

struct TriggerCount {
    QString trigger;
    int count = 0;
    bool operator==(const TriggerCount&) const = default;
};
// Each trigger of the habit's marks, most frequent first, equals by text.
QList<TriggerCount> triggerCounts(const QList<Components::Schemas::HabitMark>& marks, const QString& habitId);

struct WeekBar {
    QString week;
    int used = 0;
    int limit = 0;
    bool operator==(const WeekBar&) const = default;
};
// The eight weeks up to today's, oldest first.
QList<WeekBar> weekBars(const HabitMath::Habit& habit, const QList<HabitMath::Mark>& marks, const QString& today);
// The tallest figure of the bars, at least 1.
int peak(const QList<WeekBar>& bars);

// The month of `today` as grid cells from Monday: none for a blank before
// the first day, else the day key.
QList<std::optional<QString>> monthCells(const QString& today);

}  // namespace HabitCardRules
