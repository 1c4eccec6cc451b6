#pragma once

#include <QCoro/QCoroTask>

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <coroutine>

class LocalStore;

// Counts the store's commits that wrote any of the watched tables, for the
// observe… sequences: each counted commit is one more value to yield. Wakes
// its waiter through the event loop, so a consumer never runs inside the
// operation that committed. However many commits arrive, at most one wake-up
// is queued, and it resumes only a reader that is still waiting.
class StoreChangeCounter : public QObject {
    Q_OBJECT
public:
    StoreChangeCounter(LocalStore* store, QSet<QString> tables);

    // True once a counted commit is there (taking it), false when the store
    // has gone.
    QCoro::Task<bool> next();

private:
    struct Arrival;

    void count(const QStringList& tables);
    void end();
    void wake();
    void resumeReader();

    QSet<QString> tables_;
    int pending_ = 0;
    bool ended_ = false;
    bool wakeQueued_ = false;
    std::coroutine_handle<> reader_;
};
