#pragma once

#include <QtCore/QString>

// Keeps the computer from falling into idle sleep while something the user
// started is running (a recording, a call). The display may still go dark.
class SleepInhibitor {
public:
    virtual ~SleepInhibitor() = default;

    // Starts an inhibition with the reason the system shows; the token to end
    // it with. 0 means the system took none (no session manager): end(0) is
    // harmless. Reports no failure.
    virtual quint32 begin(const QString& reason) = 0;
    virtual void end(quint32 token) = 0;

    // The desktop's session manager.
    static SleepInhibitor& system();
};
