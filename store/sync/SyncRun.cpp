#include "store/sync/SyncRun.h"

#include <QCoro/QCoroSignal>

QCoro::Task<QList<SyncNotice>> SyncRun::result()
{
    if (!done_)
        co_await qCoro(this, &SyncRun::finished);
    if (error_)
        std::rethrow_exception(error_);
    // Every waiter gets its own copy (g++ 12 moves from a member named in
    // co_return).
    QList<SyncNotice> notices = notices_;
    co_return notices;
}

void SyncRun::finish(QList<SyncNotice> notices)
{
    notices_ = std::move(notices);
    done_ = true;
    Q_EMIT finished();
}

void SyncRun::fail(std::exception_ptr error)
{
    error_ = std::move(error);
    done_ = true;
    Q_EMIT finished();
}
