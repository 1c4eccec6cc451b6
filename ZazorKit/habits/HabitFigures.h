#pragma once

#include "ZazorKit/tasks/HabitMath.h"
#include "api/schema/Schemas/Habit.h"
#include "api/schema/Schemas/HabitMark.h"

#include <QtCore/QList>
#include <QtCore/QString>

// A habit's figures for one day and the one-line status made from them, as
// every habits view and the widgets show them.
namespace HabitFigures {

struct Line {
    int streak = 0;
    int best = 0;
    int used = 0;
    int limit = 0;
    HabitMath::Stage stage = HabitMath::Stage::seed;
    bool operator==(const Line&) const = default;
};

// The habit as the rules see it: its kind by wire word, target and plan.
HabitMath::Habit mathHabit(const Components::Schemas::Habit& habit);
// The marks of one habit among `marks`, in their order, as the rules read them.
QList<HabitMath::Mark> marksOf(const QList<Components::Schemas::HabitMark>& marks, const QString& habitId);

Line line(const HabitMath::Habit& habit, const QList<HabitMath::Mark>& marks, const QString& today);
// "week 3 of 5 · 4 days in a row" for building, "2 days without · week 1 of
// 3" for cutting down, "10 days without" for quitting.
QString text(HabitMath::Kind kind, const Line& line);

// What joins the pieces of a status line.
inline const QString separator = QStringLiteral(" \u00B7 ");

}  // namespace HabitFigures
