#pragma once

#include "api/records/FamilyCircle.h"
#include "api/schema/Schemas/Goal.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The goal texts every goal screen shares: a person's name, a goal's title,
// whose goal it is, the summary line of a card and the line a task shows
// when it is a step of a goal. Names come only from the circles the caller
// has loaded; what is not found there reads "—".
namespace GoalText {

using Components::Schemas::Goal;

inline const QString unknown = QStringLiteral("—");
inline const QString separator = QStringLiteral(" · ");

// The alias, else the name, of the first member with that id across the
// circles in order; "—" when that member has neither or nobody matches.
QString name(const QString& userId, const QList<FamilyCircle>& circles);
// The goal's title, even when empty; "Help {name}" only when it is hidden.
QString title(const Goal& goal, const QList<FamilyCircle>& circles);
// "Helping {name}" for a helper, "Mine" without a circle, else "Shared · {circle}".
QString owner(const Goal& goal, const QList<FamilyCircle>& circles);
// The due day as the cards show it: day and short month in the interface language.
QString dueDate(const QDateTime& due);
// Owner, progress, due day and status, each where it applies.
QString meta(const Goal& goal, const QList<FamilyCircle>& circles);
// The line of a task that is a step of this goal.
QString stepOf(const Goal& goal, const QList<FamilyCircle>& circles);

}  // namespace GoalText
