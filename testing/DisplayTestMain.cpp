#include "testing/TemporaryProfile.h"
#include "testing/TestTeardown.h"
#include "testing/VirtualDisplay.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// The tests of what only a display shows (how windows stack, with no window
// manager to keep a dialog over its window) run on an X server of their own
// through Qt's X11 platform, in a temporary profile. Without Xvfb they are
// skipped (exit 77, which CTest reports as skipped).
int main(int argc, char** argv)
{
    const VirtualDisplay display(true);
    if (!display.isRunning()) {
        std::fprintf(stderr, "No X server could be started: skipped.\n");
        return 77;
    }
    qputenv("DISPLAY", display.name().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    const TemporaryProfile profile;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    TestTeardown::endWorkerThreads();
#if defined(__SANITIZE_ADDRESS__)
    // Leaks are looked for while the display's libraries are still loaded:
    // at exit the graphics drivers are already unloaded, and what they keep
    // could be told from nothing of ours.
    __lsan_do_leak_check();
#endif
    return failed;
}
