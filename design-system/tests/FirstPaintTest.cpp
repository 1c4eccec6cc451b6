#include "design-system/ui/FirstPaint.h"

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Work waits for the first paint of a window, runs once on a later turn,
// never for a context that is gone; after the first paint it runs on the
// next turn.
TEST(FirstPaint, RunsAfterTheFirstWindowPaints)
{
    int ran = 0;
    QObject context;
    auto gone = std::make_unique<QObject>();
    FirstPaint::after(&context, [&ran] { ++ran; });
    FirstPaint::after(gone.get(), [&ran] { ran += 10; });
    gone.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(FirstPaint::happened());

    QWidget window;
    window.resize(120, 80);
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran == 1; }, FirstPaint::fallbackMs / 2));
    EXPECT_TRUE(FirstPaint::happened());

    FirstPaint::after(&context, [&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran == 2; }));
}

}  // namespace
