#pragma once

#include <QCoro/QCoroTask>

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

class LocalStore;

// Counts the store's commits that wrote any of the watched tables, for the
// observe… sequences: each counted commit is one more value to yield. Wakes
// its waiter through the event loop, so a consumer never runs inside the
// operation that committed. However many commits arrive, at most one wake-up
// is queued, and it resumes only a reader that is still waiting. It also
// gathers the ids of the item rows those commits changed, for readers that
// merge changes instead of reading everything again.
class StoreChangeCounter : public QObject {
    Q_OBJECT
public:
    StoreChangeCounter(LocalStore* store, QSet<QString> tables);
    ~StoreChangeCounter() override;

    // True once a counted commit is there (taking it), false when the store
    // has gone.
    QCoro::Task<bool> next();
    // Waits for the next turn of the event loop (taking no commit), in which
    // timers, input and painting have their go: true then, false when the
    // store has gone.
    QCoro::Task<bool> turn();
    // Runs `work` on a worker and waits for it, taking no commit: true then,
    // false when the store has gone meanwhile. A sequence that goes first
    // leaves the work to finish on its own, and is not resumed.
    QCoro::Task<bool> aside(std::function<void()> work);
    // The ids of the item rows changed since the last call.
    QSet<QString> takeChangedItems() { return std::exchange(changedItems_, {}); }

private:
    struct Arrival;
    struct Turn;
    struct Handoff;
    struct Aside;

    void count(const QStringList& tables);
    void end();
    void wake();
    void resumeReader();
    void workDone();
    QCoro::Task<bool> awaitAside();

    QSet<QString> tables_;
    QSet<QString> changedItems_;
    int pending_ = 0;
    bool ended_ = false;
    bool wakeQueued_ = false;
    bool awaitsWork_ = false;
    std::shared_ptr<Handoff> handoff_;
    std::function<void()> work_;
    std::coroutine_handle<> reader_;
};
