#include "platform/async/NextSignal.h"
#include "testing/RunTask.h"

#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace next_signal_test {

using namespace std::chrono_literals;

// Tells how many connections its signals have.
struct Sender : QObject {
    using QObject::receivers;
};

QCoro::Task<bool> await(SharedOutcome<bool> outcome)
{
    co_return co_await outcome;
}

// Signals that carry Qt's private tag are the ones the sanitizer caught
// when they were awaited with qCoro().
TEST(NextSignal, PrivateSignalsResolveOnceAndFromTheEventLoop)
{
    QObject sender;
    const SharedOutcome<bool> named = nextSignal(&sender, &QObject::objectNameChanged);
    sender.setObjectName(QStringLiteral("first"));
    sender.setObjectName(QStringLiteral("second"));
    EXPECT_FALSE(named.isSettled()) << "no waiter resumes inside the emission";
    EXPECT_TRUE(runTask(await(named)));

    QTimer timer;
    timer.setInterval(1ms);
    const SharedOutcome<bool> ticked = nextSignal(&timer, &QTimer::timeout);
    timer.start();
    EXPECT_TRUE(runTask(await(ticked)));
    timer.stop();
}

TEST(NextSignal, ASenderThatGoesAwayOrStaysSilentEndsTheWait)
{
    auto sender = std::make_unique<QObject>();
    const SharedOutcome<bool> gone = nextSignal(sender.get(), &QObject::objectNameChanged);
    sender.reset();
    EXPECT_FALSE(runTask(await(gone)));

    Sender silent;
    EXPECT_FALSE(runTask(await(nextSignal(&silent, &QObject::objectNameChanged, 5ms))));
    // A later emission finds nothing connected.
    silent.setObjectName(QStringLiteral("late"));
    EXPECT_EQ(silent.receivers(SIGNAL(objectNameChanged(QString))), 0);
}

}  // namespace next_signal_test
