#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <functional>

// How long a test waits for what it expects before it gives up. A wait
// ends as soon as its event came, so the bound only decides how long a
// failing test takes: it is long enough for a machine under any load.
inline constexpr int eventWaitMs = 60000;

// Runs the event loop until `done` holds or `boundMs` have passed, and
// tells whether it holds: for work that ends on a real socket or timer. A
// shorter bound is for a check that nothing comes.
inline bool waitFor(const std::function<bool()>& done, qint64 boundMs = eventWaitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < boundMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}
