#include "testing/TempDir.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

// Every test program runs inside one application object on the offscreen
// platform, so that widgets, timers and network replies work as in the
// program. Its cache folder is a temporary one (unless the whole run already
// has a profile of its own), so that the private files the code under test
// writes there never reach the user's own cache.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const TempDir cache;
    if (!qEnvironmentVariableIsSet("ZAZOR_TEMP_HOME"))
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
