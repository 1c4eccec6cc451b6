#pragma once

#include "api/schema/Schemas/HabitIcon.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The symbol that draws each habit icon, everywhere a habit is shown.
namespace HabitIcons {

QString symbol(Components::Schemas::HabitIcon icon);
// Every icon, in the order the setup form offers them.
QList<Components::Schemas::HabitIcon> all();

}  // namespace HabitIcons
