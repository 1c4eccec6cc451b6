#pragma once

#include <QtCore/QObject>

// Watches whether the computer has a usable network path. After start() it
// reports the current state once and then every change, on the thread that
// created it; cancel() stops the reports.
class NetworkMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;
    virtual void cancel() = 0;

Q_SIGNALS:
    // satisfied: a route to the outside exists (or the system cannot tell).
    void pathUpdated(bool satisfied);
};
