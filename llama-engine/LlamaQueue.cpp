#include "llama-engine/LlamaQueue.h"

#include "platform/async/WorkerThreads.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QThreadPool>

namespace llama_queue {

QThreadPool& pool()
{
    // Destroyed last of all, after it has run every job still queued (the
    // release of an engine freed at exit included).
    static SerialPool queue(QStringLiteral("app.zazor.llama"));
    return queue;
}

}  // namespace llama_queue

QCoro::Task<void> LlamaQueue::run(std::function<void()> job)
{
    QFuture<void> done = QtConcurrent::run(&llama_queue::pool(), std::move(job));
    co_await done;
}

void LlamaQueue::submit(std::function<void()> job)
{
    llama_queue::pool().start(std::move(job));
}
