/*
 * Tells a task whether it still counts: a destroyed owner nulls the pointer, a living one is asked
 * about key and generation.
 */
#include "design-system/ui/TaskGuard.h"

#include "design-system/ui/KeyedTasks.h"

TaskGuard::TaskGuard(KeyedTasks* owner, QString key, quint64 generation)
    : owner_(owner), key_(std::move(key)), generation_(generation)
{
}

bool TaskGuard::alive() const
{
    return owner_ && owner_->isCurrent(key_, generation_);
}
