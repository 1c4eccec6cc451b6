#pragma once

#include "ZazorKit/tasks/HabitMath.h"
#include "api/schema/Schemas/HabitKind.h"
#include "api/schema/Schemas/HabitPlanWeek.h"
#include "api/schema/Schemas/HabitPrivacy.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The rules of the habit form: the weekly plan it shows and sends, the
// triggers typed as one line, what it may save and the target it sends.
namespace HabitFormRules {

using Components::Schemas::HabitKind;
using Components::Schemas::HabitPlanWeek;
using Mode = Components::Schemas::HabitPrivacy::ModePayload;

// The time of a reminder the form sets; it offers no other.
inline const QString reminderAt = QStringLiteral("21:30");
inline constexpr int maxTriggers = 10;

struct PlanInput {
    HabitKind kind = HabitKind::reduce;
    bool withPlan = true;
    int now = 4;
    QString today;
    // The edited habit's kind and stored plan, when editing.
    std::optional<HabitKind> storedKind;
    QList<HabitPlanWeek> storedPlan;
};
QList<HabitPlanWeek> planWeeks(const PlanInput& input);

// Pieces between commas, trimmed of blanks, empty ones left out, ten at most.
QStringList triggers(const QString& text);

struct SaveInput {
    QString title;
    QString spaceId;
    Mode mode = Mode::me;
    int people = 0;
    bool hasCircle = false;
};
bool canSave(const SaveInput& input);

// 0 for quitting; the last week's limit when cutting down by a plan; else `target`.
int target(HabitKind kind, int target, const QList<HabitPlanWeek>& plan);

// Blanks (spaces and tabs, not line breaks) off both ends.
QString trimmed(const QString& text);

}  // namespace HabitFormRules
