/*
 * Appends the action before it signals the widgets, so that they rebuild from a file already
 * holding it.
 */
#include "DozudOruWidgets/intents/WidgetIntents.h"

#include "DozudOruWidgets/intents/WidgetReloads.h"
#include "ZazorKit/exchange/WidgetActions.h"

namespace WidgetIntents {

void submit(const WidgetAction& action, const std::optional<QString>& folder)
{
    WidgetActions::append(action, folder);
    WidgetReloads::shared().reloadAllTimelines();
}

}  // namespace WidgetIntents
