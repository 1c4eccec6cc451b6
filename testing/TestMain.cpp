#include "platform/async/WorkerThreads.h"
#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// Every test program runs inside one application object on the offscreen
// platform, so that widgets, timers and network replies work as in the
// program. Its home, data, configuration, state and cache folders are
// temporary ones (unless the whole run already has a profile of its own),
// so that nothing the code under test writes by default reaches the user's
// own profile.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const TempDir profile;
    if (!qEnvironmentVariableIsSet("ZAZOR_TEMP_HOME")) {
        const QDir root(profile.path());
        for (const char* name : {"home", "data", "config", "state", "cache"})
            root.mkpath(QString::fromLatin1(name));
        qputenv("HOME", root.filePath(QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_STATE_HOME", root.filePath(QStringLiteral("state")).toUtf8());
        qputenv("XDG_CACHE_HOME", root.filePath(QStringLiteral("cache")).toUtf8());
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    WorkerThreads::joinAll();
#if defined(__SANITIZE_ADDRESS__)
    // Leaks are looked for now, while the threads that remain (the audio
    // back-ends' among them) are parked: at exit the check races with them
    // going away, and its tracer can crash.
    __lsan_do_leak_check();
#endif
    return failed;
}
