#include "DozudOru/world/WindowStateWatch.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

// A view hears once of each minimise and restore of the window it is in,
// however often it is shown, and follows itself into a new window.
TEST(WindowStateWatch, TellsTheViewOfItsWindowsStateOncePerChange)
{
    QWidget window;
    auto* view = new QWidget(&window);
    int changes = 0;
    auto* watch = new WindowStateWatch(*view, [&changes] { ++changes; });
    watch->follow();
    watch->follow();
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(changes, 1);
    window.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(changes, 2);

    QWidget other;
    view->setParent(&other);
    watch->follow();
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(changes, 2);
    other.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(changes, 3);

    // A view that is a window of its own hears of its own minimising.
    QWidget alone;
    int own = 0;
    (new WindowStateWatch(alone, [&own] { ++own; }))->follow();
    alone.setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(own, 1);
}
