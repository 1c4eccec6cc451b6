#pragma once

#include "store/sync/SyncNotice.h"

#include <QCoro/QCoroTask>

#include <QtCore/QList>
#include <QtCore/QObject>

#include <exception>
#include <optional>

// The outcome of one sync run, awaited by every caller that joined it (a
// QCoro task can be awaited only once).
class SyncRun : public QObject {
    Q_OBJECT
public:
    // The run's notices, or its error rethrown.
    QCoro::Task<QList<SyncNotice>> result();

    void finish(QList<SyncNotice> notices);
    void fail(std::exception_ptr error);

Q_SIGNALS:
    void finished();

private:
    bool done_ = false;
    QList<SyncNotice> notices_;
    std::exception_ptr error_;
};
