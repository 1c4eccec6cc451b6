#include "platform/async/OneShot.h"

#include "platform/async/AsideOnce.h"
#include "testing/RunTask.h"

#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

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

// Quits with waits pending, and ends with 0 when every one of them ended.
[[noreturn]] void quitWithWaitsPending()
{
    QObject silent;
    AsideOnce unstarted([] { std::_Exit(3); }, 1h);
    std::vector<int> ended;
    const auto follow = [&ended](SharedOutcome<int> outcome) -> QCoro::Task<> {
        ended.push_back(co_await outcome);
    };
    const SharedOutcome<int> late, timed;
    OneShot::settleLater(late, 1);
    OneShot::settleAfter(timed, 1h, 2);
    follow(late);
    follow(timed);
    [](const QObject& sender, AsideOnce& unstarted, std::vector<int>& ended) -> QCoro::Task<> {
        const bool fired = co_await OneShot::nextSignal(&sender, &QObject::objectNameChanged);
        ended.push_back(fired ? 30 : 3);
        // What a resumed coroutine waits for next ends too.
        co_await [](SharedOutcome<int> again) -> QCoro::Task<int> {
            OneShot::settleAfter(again, 1h, 4);
            co_return co_await again;
        }(SharedOutcome<int>());
        ended.push_back(4);
        co_await unstarted.done();
        ended.push_back(5);
    }(silent, unstarted, ended);
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    // The queued settle comes on the loop's last turn or at quit.
    std::sort(ended.begin(), ended.end());
    std::_Exit(ended == std::vector<int>{1, 2, 3, 4, 5} ? 0 : 1);
}

// Waits still pending when the application quits end then, settled as they
// would have been, and the work an AsideOnce had not begun is not begun:
// every coroutine runs to its end and frees its frame. In a child process,
// since a quit happens once.
TEST(OneShot, AQuitEndsTheWaitsStillPending)
{
    EXPECT_EXIT(quitWithWaitsPending(), ::testing::ExitedWithCode(0), "");
}

}  // namespace one_shot_test
