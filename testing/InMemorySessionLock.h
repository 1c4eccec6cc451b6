/*
 * Keeps the lock state in one flag and emits lockedChanged() only on a real change, after the flag
 * already holds the new value.
 */
#pragma once

#include "platform/power/SessionLock.h"

// A session whose lock the test sets.
class InMemorySessionLock final : public SessionLock {
    Q_OBJECT
public:
    using SessionLock::SessionLock;

    bool locked() const override { return locked_; }

    void setLocked(bool locked)
    {
        if (locked_ == locked)
            return;
        locked_ = locked;
        Q_EMIT lockedChanged(locked);
    }

private:
    bool locked_ = false;
};
