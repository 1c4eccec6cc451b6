/*
 * Keeps a single title in a function-local static: a second set() replaces the first, take()
 * leaves an empty string behind, and an empty string therefore means that nothing waits.
 */
#include "DozudOru/calendar/quickadd/QuickAddPrefill.h"

#include <utility>

namespace quick_add_prefill {

QString& waiting()
{
    static QString title;
    return title;
}

}  // namespace quick_add_prefill

namespace QuickAddPrefill {

void set(const QString& title)
{
    quick_add_prefill::waiting() = title;
}

QString current()
{
    return quick_add_prefill::waiting();
}

QString take()
{
    return std::exchange(quick_add_prefill::waiting(), QString());
}

void clear()
{
    quick_add_prefill::waiting().clear();
}

}  // namespace QuickAddPrefill
