#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class SessionLock;

// The program's phase as its screens react to it. Active: one of its windows
// has the focus. Inactive: a window of it is on screen while another
// program has the focus. Background: none of its windows is on screen (all
// minimised or hidden) or the session is locked. Losing the focus to another
// program is only inactive: nothing is thrown away for it (a dictation ends
// its take and keeps the words for review).
class ScenePhase : public QObject {
    Q_OBJECT
public:
    enum class Phase { active, inactive, background };
    Q_ENUM(Phase)

    static ScenePhase& shared();

    Phase phase() const { return phase_; }
    bool isBackground() const { return phase_ == Phase::background; }

    // The session's lock to follow (tests put an in-memory one in place);
    // the system's by default.
    void setSessionLock(SessionLock* lock);

    // Reads the windows, the focus and the lock again now, rather than at
    // the next turn of the event loop.
    void evaluate();

Q_SIGNALS:
    void changed(ScenePhase::Phase phase);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScenePhase();

    void evaluateLater();
    Phase read() const;

    Phase phase_ = Phase::active;
    QPointer<SessionLock> lock_;
    bool pending_ = false;
};
