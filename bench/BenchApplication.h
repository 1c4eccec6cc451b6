#pragma once

#include "platform/async/WorkerThreads.h"
#include "testing/TemporaryProfile.h"

#include <QtWidgets/QApplication>

// The one application object of the benchmark program, made by whichever
// benchmark needs it first. It is kept to the end of the process: destroyed
// among the statics it would outlive storage that Qt has already torn down.
// The benchmarks' shared fixtures (stores, application states, views) are
// kept to the end as well, made with `new` and never destroyed: at the exit
// their objects would be torn down in an order no one chose, after the
// singletons and the application they reach into. What they write by
// default goes to a temporary profile of the process's own.
inline QApplication& benchApplication()
{
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *running;
    static TemporaryProfile profile;
    static int argc = 1;
    static char name[] = "zazor_bench";
    static char* argv[] = {name, nullptr};
    // The window's thread, as the program's own.
    WorkerThreads::favourWindow();
    return *new QApplication(argc, argv);
}
