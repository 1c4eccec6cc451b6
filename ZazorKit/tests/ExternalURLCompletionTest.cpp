/*
 * Checks that a wrapped completion runs later on the main thread, whichever thread calls it.
 */
#include "ZazorKit/session/ExternalURLCompletion.h"

#include "testing/WaitFor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace external_url_completion_test {

TEST(ExternalURLCompletion, RunsTheCompletionOnTheMainThreadLater)
{
    QList<std::pair<bool, bool>> calls;  // value, on the main thread
    const auto adapted = ExternalURLCompletion::onMainActor(
        [&](bool opened) { calls.append({opened, QThread::currentThread() == qApp->thread()}); });

    adapted(true);
    // Even a call from the main thread must wait for the event loop.
    EXPECT_TRUE(calls.isEmpty());

    std::unique_ptr<QThread> worker(QThread::create([&] { adapted(false); }));
    worker->start();
    // wait() runs no events here, so both results are still queued when qWaitFor starts.
    worker->wait();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls.size() == 2; }, eventWaitMs));
    EXPECT_EQ(calls.at(0), std::make_pair(true, true));
    EXPECT_EQ(calls.at(1), std::make_pair(false, true));
}

}  // namespace external_url_completion_test
