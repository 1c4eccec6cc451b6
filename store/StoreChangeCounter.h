#pragma once

#include <QCoro/QCoroTask>

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

class LocalStore;

// Counts the store's commits that wrote any of the watched tables, for the
// observe… sequences: each counted commit is one more value to yield. Wakes
// its waiter through the event loop, so a consumer never runs inside the
// operation that committed.
class StoreChangeCounter : public QObject {
    Q_OBJECT
public:
    StoreChangeCounter(LocalStore* store, QSet<QString> tables);

    // True once a counted commit is there (taking it), false when the store
    // has gone.
    QCoro::Task<bool> next();

Q_SIGNALS:
    void changed();

private:
    void count(const QStringList& tables);

    QSet<QString> tables_;
    int pending_ = 0;
    bool ended_ = false;
};
