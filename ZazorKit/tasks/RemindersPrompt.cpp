/*
 * Permission, dismissal and completion each rule the prompt out first; then a reminder time or a
 * timed due suffices.
 */
#include "ZazorKit/tasks/RemindersPrompt.h"

#include "ZazorKit/tasks/ItemTime.h"

bool RemindersPrompt::wants(const Item& item, bool undetermined, bool dismissed, const Calendar& calendar)
{
    if (!undetermined || dismissed || item.isDone())
        return false;
    return item.remindAt || (item.dueAt && ItemTime::hasClock(*item.dueAt, calendar));
}
