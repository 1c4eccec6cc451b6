#pragma once

#include "platform/network/NetworkMonitor.h"

// A network monitor for tests: it reports what the test tells it.
class InMemoryNetworkMonitor final : public NetworkMonitor {
    Q_OBJECT
public:
    using NetworkMonitor::NetworkMonitor;

    void start() override { started_ = true; }
    void cancel() override { started_ = false; }

    bool isStarted() const { return started_; }
    // Reports a path, as the system would, while started.
    void report(bool satisfied)
    {
        if (started_)
            Q_EMIT pathUpdated(satisfied);
    }

private:
    bool started_ = false;
};
