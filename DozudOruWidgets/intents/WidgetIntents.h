#pragma once

#include "ZazorKit/exchange/WidgetAction.h"

#include <optional>

// What every widget button does: record one action in the exchange file
// (which shows it in the stored snapshot at once) and, only when that
// worked, have all widgets redraw. The program carries the action out at
// its next sync, running or not when the button was pressed.
namespace WidgetIntents {

// Throws what recording throws (WidgetFiles::Failure or a file error);
// nothing is reloaded then.
void submit(const WidgetAction& action, const std::optional<QString>& folder);

}  // namespace WidgetIntents
