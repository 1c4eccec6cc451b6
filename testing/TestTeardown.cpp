#include "testing/TestTeardown.h"

#include "platform/async/WorkerThreads.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QThread>

#include <glib.h>

namespace {

qsizetype threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// Until the count of threads has stayed the same for a while: a thread
// told to end leaves the list only once it is gone.
void waitUntilSettled()
{
    const QDeadlineTimer giveUp(5000);
    qsizetype before = threadCount();
    int steady = 0;
    while (steady < 5 && !giveUp.hasExpired()) {
        QThread::msleep(20);
        const qsizetype now = threadCount();
        steady = now == before ? steady + 1 : 0;
        before = now;
    }
}

} // namespace

void TestTeardown::endWorkerThreads()
{
    WorkerThreads::joinAll();
    // No idle GLib pool thread is kept from now on, and those kept end now.
    g_thread_pool_set_max_unused_threads(0);
    g_thread_pool_stop_unused_threads();
    waitUntilSettled();
}
