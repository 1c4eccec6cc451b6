#pragma once

#include "ZazorKit/tasks/HabitMath.h"
#include "api/schema/Schemas/HabitKind.h"
#include "api/schema/Schemas/HabitMarkValue.h"

#include <QtCore/QString>

// The display texts of a habit's kind, a mark value and a growth stage in
// the current language. A mark's text does not depend on the habit's kind.
namespace HabitText {

QString kind(Components::Schemas::HabitKind kind);
QString mark(Components::Schemas::HabitMarkValue value);
QString stage(HabitMath::Stage stage);

}  // namespace HabitText
