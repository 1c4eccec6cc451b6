#pragma once

#include <QtWidgets/QApplication>

// The one application object of the benchmark program, made by whichever
// benchmark needs it first. It is kept to the end of the process: destroyed
// among the statics it would outlive storage that Qt has already torn down.
inline QApplication& benchApplication()
{
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *running;
    static int argc = 1;
    static char name[] = "zazor_bench";
    static char* argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}
