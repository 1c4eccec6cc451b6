#pragma once

#include "design-system/ui/TaskGuard.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>

#include <functional>

// Coroutines started by a view or a model, one per key: starting a task
// under a key drops the one that ran there before, so a late answer of an
// older load never overwrites a newer one. Tasks learn that they were
// dropped through their TaskGuard. A task's exception is caught here and
// logged; it never reaches the event loop.
class KeyedTasks : public QObject {
    Q_OBJECT
public:
    using Body = std::function<QCoro::Task<>(TaskGuard)>;

    explicit KeyedTasks(QObject* parent = nullptr);

    // Runs body at once (up to its first suspension) under key.
    void start(const QString& key, Body body);
    void cancel(const QString& key);
    void cancelAll();

    bool isCurrent(const QString& key, quint64 generation) const;
    // True from start until the current task under key finishes.
    bool isRunning(const QString& key) const { return running_.contains(key); }

Q_SIGNALS:
    // The current task under key ran to its end (not emitted for dropped ones).
    void finished(const QString& key);

private:
    static QCoro::Task<> run(Body body, TaskGuard guard);
    void markFinished(const TaskGuard& guard);

    QHash<QString, quint64> generations_;
    QSet<QString> running_;
};
