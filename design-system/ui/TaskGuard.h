#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>

class KeyedTasks;

// Handed to a task of KeyedTasks. A coroutine cannot be cancelled, so it
// asks its guard after every co_await whether it still matters: the guard
// is dead once its owner is gone or a newer task took the same key (or the
// key was cancelled), and the task then returns without touching anything.
//
//     tasks.start("load", [this](TaskGuard guard) -> QCoro::Task<> {
//         auto page = co_await client.page();
//         if (!guard) co_return;
//         show(page);
//     });
class TaskGuard {
public:
    TaskGuard(KeyedTasks* owner, QString key, quint64 generation);

    bool alive() const;
    explicit operator bool() const { return alive(); }

    const QString& key() const { return key_; }
    quint64 generation() const { return generation_; }

private:
    friend class KeyedTasks;
    QPointer<KeyedTasks> owner_;
    QString key_;
    quint64 generation_;
};
