#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

// Every test program runs inside one application object on the offscreen
// platform, so that widgets, timers and network replies work as in the
// program.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
