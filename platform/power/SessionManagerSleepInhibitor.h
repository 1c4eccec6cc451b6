#pragma once

#include "platform/power/SleepInhibitor.h"

// Inhibition through the desktop session manager on the session bus
// (org.gnome.SessionManager, also offered by other desktops' session
// managers): Inhibit with the "suspend" flag, Uninhibit with its cookie. The
// session manager drops every inhibition of a process whose bus connection
// ends, so nothing outlives the program.
class SessionManagerSleepInhibitor final : public SleepInhibitor {
public:
    quint32 begin(const QString& reason) override;
    void end(quint32 token) override;

    // Inhibit's flag that keeps the session from suspending, idle suspend
    // included; the idle flag (which also keeps the screen on) is not used.
    static constexpr quint32 suspendFlag = 4;
};
