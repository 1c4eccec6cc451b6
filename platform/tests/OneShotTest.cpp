#include "platform/async/OneShot.h"
#include "testing/RunTask.h"

#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace one_shot_test {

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
TEST(OneShot, PrivateSignalsResolveOnceAndFromTheEventLoop)
{
    QObject sender;
    const SharedOutcome<bool> named = OneShot::nextSignal(&sender, &QObject::objectNameChanged);
    sender.setObjectName(QStringLiteral("first"));
    sender.setObjectName(QStringLiteral("second"));
    EXPECT_FALSE(named.isSettled()) << "no waiter resumes inside the emission";
    EXPECT_TRUE(runTask(await(named)));

    QTimer timer;
    timer.setInterval(1ms);
    const SharedOutcome<bool> ticked = OneShot::nextSignal(&timer, &QTimer::timeout);
    timer.start();
    EXPECT_TRUE(runTask(await(ticked)));
    timer.stop();
}

TEST(OneShot, ASenderThatGoesAwayOrStaysSilentEndsTheWait)
{
    auto sender = std::make_unique<QObject>();
    const SharedOutcome<bool> gone = OneShot::nextSignal(sender.get(), &QObject::objectNameChanged);
    sender.reset();
    EXPECT_FALSE(runTask(await(gone)));

    Sender silent;
    EXPECT_FALSE(runTask(await(OneShot::nextSignal(&silent, &QObject::objectNameChanged, 5ms))));
    // A later emission finds nothing connected.
    silent.setObjectName(QStringLiteral("late"));
    EXPECT_EQ(silent.receivers(SIGNAL(objectNameChanged(QString))), 0);
}

TEST(OneShot, TheFirstSettlingWinsAndResumesFromTheEventLoop)
{
    const SharedOutcome<int> answered;
    OneShot::settleAfter(answered, 5ms, -1);
    OneShot::settleLater(answered, 7);
    OneShot::settleLater(answered, 8);
    EXPECT_FALSE(answered.isSettled()) << "nothing resumes inside the handler";
    EXPECT_EQ(runTask([](SharedOutcome<int> outcome) -> QCoro::Task<int> { co_return co_await outcome; }(answered)), 7);

    const SharedOutcome<int> silent;
    OneShot::settleAfter(silent, 5ms, -1);
    EXPECT_EQ(runTask([](SharedOutcome<int> outcome) -> QCoro::Task<int> { co_return co_await outcome; }(silent)), -1);
}

}  // namespace one_shot_test
