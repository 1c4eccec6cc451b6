#pragma once

#include "design-system/ui/KeyedTasks.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>

class TalkThreadModel;

// Which messages of a conversation the user has read, and their report to
// the service. A message that stays on screen for a quarter second while
// the window is active is marked seen; marks are reported in batches (the
// read-through number first, then up to 100 of the smallest seen numbers),
// retried every 2 seconds while any stay, and kept in the account's store
// until the service took them, so a lost network or a restart loses none.
class TalkReadMarks : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds seenDelay{250};
    static constexpr std::chrono::milliseconds retryDelay{2000};

    explicit TalkReadMarks(TalkThreadModel& model);

    const QSet<qint64>& seen() const { return seen_; }
    const QSet<qint64>& pending() const { return pending_; }
    qint64 pendingThrough() const { return pendingThrough_; }
    qint64 readThrough() const { return readThrough_; }
    bool isRead(qint64 seq) const;

    // The unreported marks of an earlier visit, read at the first load.
    void restore();
    // The thread is gone: its marks go too.
    void forget();

    // The seqs visible, unread and not yet marked (none before the opening
    // position or while the window is inactive).
    QList<qint64> visibleUnread() const;
    // Re-reads what is visible: a changed set restarts the quarter second.
    void refreshVisible();
    // Everything up to `last` is read (the jump to the latest message).
    void markThrough(qint64 last);
    // Starts reporting when online, active and something is pending.
    void flushIfNeeded();
    bool flushNeeded() const;
    // Reports until nothing is pending or a report fails.
    QCoro::Task<> flushReads();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> markAfterDelay(QList<qint64> seqs, TaskGuard guard);
    QCoro::Task<> flushWhileNeeded(TaskGuard guard);
    void storeReads();

    TalkThreadModel& model_;
    KeyedTasks* tasks_;
    QSet<qint64> seen_;
    QSet<qint64> pending_;
    qint64 pendingThrough_ = 0;
    qint64 readThrough_ = 0;
    QList<qint64> marking_;
};
