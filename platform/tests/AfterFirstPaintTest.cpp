#include "platform/async/AfterFirstPaint.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <memory>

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
    // Not within the paint itself: on the next turn.
    EXPECT_EQ(ran, QStringList{"at once"});
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{"at once", "first", "second"}));
    EXPECT_FALSE(AfterFirstPaint::isWaiting());

    // A second paint changes nothing; later work runs at once.
    AfterFirstPaint::painted();
    AfterFirstPaint::run(&context, [&] { ran << "later"; });
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{"at once", "first", "second", "later"}));
}
