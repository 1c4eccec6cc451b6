/*
 * Chooses the one short due text for a task, with overdue taking precedence over the clock time.
 */
#include "DozudOruWidgets/art/WidgetArt.h"

#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"


namespace WidgetArt {

std::optional<QString> dueText(const WidgetSnapshot::Entry& entry)
{
    if (entry.overdue)
        return L10n::string(QStringLiteral("widgets.today.overdue"));
    // Both are needed: dueAt alone gives no text, and it must hold a value before it is read.
    if (entry.hasClock && entry.dueAt)
        return L10n::SystemDates().time(*entry.dueAt);
    return std::nullopt;
}

}  // namespace WidgetArt
