#include "testing/TemporaryProfile.h"
#include "testing/TestTeardown.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// Every test program runs inside one application object on the offscreen
// platform, so that widgets, timers and network replies work as in the
// program, in a temporary profile of its own.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const TemporaryProfile profile;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    TestTeardown::endWorkerThreads();
#if defined(__SANITIZE_ADDRESS__)
    // Leaks are looked for now, while the threads that remain (the audio
    // back-ends' and the desktop bus's among them) are parked: at exit the
    // check races with them going away, and its tracer can crash.
    __lsan_do_leak_check();
#endif
    return failed;
}
