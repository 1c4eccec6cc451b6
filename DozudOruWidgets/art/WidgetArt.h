#pragma once

#include "ZazorKit/exchange/WidgetSnapshot.h"

#include <optional>

// The short due text of a task line.
namespace WidgetArt {

// "Overdue" for an overdue task, else its clock time in the system's
// locale, else none.
std::optional<QString> dueText(const WidgetSnapshot::Entry& entry);

}  // namespace WidgetArt
