#include "platform/async/AfterFirstPaint.h"

#include "testing/WaitFor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

// First in this file: no window has painted yet in the test program.
// Work for a window waits for the first paint of one, runs once on a later
// turn, never for a context that is gone; after the first paint it runs on
// the next turn. Nothing here began waiting, so run() is not held.
TEST(AfterFirstPaint, LaterWorkWaitsForTheFirstWindowToPaint)
{
    int ran = 0;
    QObject context;
    auto gone = std::make_unique<QObject>();
    AfterFirstPaint::later(&context, [&ran] { ++ran; });
    AfterFirstPaint::later(gone.get(), [&ran] { ran += 10; });
    gone.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(AfterFirstPaint::hasPainted());
    EXPECT_FALSE(AfterFirstPaint::isWaiting());

    QWidget window;
    window.resize(120, 80);
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran == 1; }, eventWaitMs));
    EXPECT_TRUE(AfterFirstPaint::hasPainted());

    AfterFirstPaint::later(&context, [&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran == 2; }, eventWaitMs));

    // One piece a turn, in order, skipping a context that went meanwhile.
    QStringList order;
    auto goneLater = std::make_unique<QObject>();
    AfterFirstPaint::later(&context, [&order] { order << "a"; });
    AfterFirstPaint::later(goneLater.get(), [&order] { order << "dropped"; });
    AfterFirstPaint::later(&context, [&order] {
        order << "b";
        AfterFirstPaint::later(qApp, [&order] { order << "asked by b"; });
    });
    goneLater.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(order, QStringList{"a"});
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (QStringList{"a", "b"}));
    EXPECT_TRUE(QTest::qWaitFor([&order] { return order.size() == 3; }, eventWaitMs));
    EXPECT_EQ(order.last(), QStringLiteral("asked by b"));
}

// A program whose window never paints: what waits runs after the fallback
// time, held start work first.
TEST(AfterFirstPaint, WaitingEndsWhenNoWindowPaints)
{
    QObject context;
    QStringList ran;
    AfterFirstPaint::beginWaiting();
    EXPECT_FALSE(AfterFirstPaint::hasPainted());
    AfterFirstPaint::later(&context, [&] { ran << "window"; });
    AfterFirstPaint::run(&context, [&] { ran << "start"; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 2; }, eventWaitMs));
    EXPECT_EQ(ran, (QStringList{"start", "window"}));
    EXPECT_FALSE(AfterFirstPaint::isWaiting());
}

// Nothing waits unless the program began waiting: work runs at once. Once
// waiting, work is held until the first paint and then run in its order on
// the next turn of the event loop; work whose context went first is dropped.
TEST(AfterFirstPaint, HoldsWorkUntilTheFirstPaintThenRunsItInOrder)
{
    QObject context;
    QStringList ran;
    AfterFirstPaint::run(&context, [&] { ran << "at once"; });
    EXPECT_EQ(ran, QStringList{"at once"});

    AfterFirstPaint::beginWaiting();
    EXPECT_TRUE(AfterFirstPaint::isWaiting());
    auto gone = std::make_unique<QObject>();
    AfterFirstPaint::run(&context, [&] { ran << "first"; });
    AfterFirstPaint::run(gone.get(), [&] { ran << "dropped"; });
    AfterFirstPaint::run(&context, [&] { ran << "second"; });
    gone.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, QStringList{"at once"});

    AfterFirstPaint::painted();
    // Not within the paint itself: on the next turn, one piece a turn; what
    // is asked for meanwhile comes after it.
    EXPECT_EQ(ran, QStringList{"at once"});
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{"at once", "first"}));
    EXPECT_FALSE(AfterFirstPaint::isWaiting());
    AfterFirstPaint::run(&context, [&] { ran << "third"; });
    EXPECT_EQ(ran, (QStringList{"at once", "first"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{"at once", "first", "second"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 4; }, eventWaitMs));
    EXPECT_EQ(ran.last(), QStringLiteral("third"));

    // A second paint changes nothing; later work runs at once.
    AfterFirstPaint::painted();
    AfterFirstPaint::run(&context, [&] { ran << "later"; });
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{"at once", "first", "second", "third", "later"}));
}

// What the first frame left out of the window comes on the turn right
// after it, before the start's held work and the work for a window.
TEST(AfterFirstPaint, LeftOutWorkComesFirstAfterThePaint)
{
    QObject context;
    QStringList ran;
    AfterFirstPaint::beginWaiting();
    AfterFirstPaint::later(&context, [&] { ran << "later"; });
    AfterFirstPaint::run(&context, [&] { ran << "held"; });
    AfterFirstPaint::next(&context, [&] { ran << "next"; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran.isEmpty());
    AfterFirstPaint::painted();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, QStringList{"next"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 3; }, eventWaitMs));
    EXPECT_EQ(ran, (QStringList{"next", "held", "later"}));
}

// A coroutine that waits for the first frame goes on at once when nothing
// waits for one, and otherwise only once the start has painted.
TEST(AfterFirstPaint, FirstFrameResumesOnlyOnceTheStartHasPainted)
{
    bool resumed = false;
    const auto afterFrame = [&resumed]() -> QCoro::Task<> {
        co_await AfterFirstPaint::firstFrame();
        resumed = true;
    };
    ASSERT_FALSE(AfterFirstPaint::isWaiting());
    QCoro::Task<> atOnce = afterFrame();
    EXPECT_TRUE(resumed);

    resumed = false;
    AfterFirstPaint::beginWaiting();
    QCoro::Task<> held = afterFrame();
    QTest::qWait(50);
    EXPECT_FALSE(resumed);
    AfterFirstPaint::painted();
    EXPECT_TRUE(QTest::qWaitFor([&resumed] { return resumed; }, eventWaitMs));
}
