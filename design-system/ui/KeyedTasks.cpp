#include "design-system/ui/KeyedTasks.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcTasks, "app.zazor.client.tasks")

namespace keyed_tasks {

// Outside the coroutine: the logging macros do not belong in its frame.
void logFailure(const QString& key, const char* what)
{
    qCWarning(lcTasks) << "task" << key << "failed:" << what;
}

} // namespace keyed_tasks

KeyedTasks::KeyedTasks(QObject* parent) : QObject(parent)
{
}

void KeyedTasks::start(const QString& key, Body body)
{
    const quint64 generation = ++generations_[key];
    running_.insert(key);
    // The returned task is dropped on purpose: the coroutine runs on by
    // itself and frees its frame when it ends.
    run(std::move(body), TaskGuard(this, key, generation));
}

void KeyedTasks::cancel(const QString& key)
{
    if (!running_.remove(key))
        return;
    ++generations_[key];
}

void KeyedTasks::cancelAll()
{
    const auto keys = running_.values();
    for (const QString& key : keys)
        cancel(key);
}

bool KeyedTasks::isCurrent(const QString& key, quint64 generation) const
{
    return generations_.value(key) == generation;
}

// body is taken by value so that it (and whatever its lambda captured)
// lives in this frame for as long as the task runs.
// A task that no longer matters (its owner gone, or a newer one took its key)
// fails quietly: at quit, waits that can no longer finish end by throwing.
QCoro::Task<> KeyedTasks::run(Body body, TaskGuard guard)
{
    try {
        co_await body(guard);
    } catch (const std::exception& error) {
        if (guard.alive())
            keyed_tasks::logFailure(guard.key(), error.what());
    } catch (...) {
        if (guard.alive())
            keyed_tasks::logFailure(guard.key(), "unknown exception");
    }
    if (guard.alive())
        guard.owner_->markFinished(guard);
}

void KeyedTasks::markFinished(const TaskGuard& guard)
{
    running_.remove(guard.key());
    Q_EMIT finished(guard.key());
}
