#pragma once

#include <QtCore/QString>

#include <memory>

class SleepInhibitor;

// Keeps the computer awake (not the display) for exactly as long as its
// owner says that a recording or a call is on. Each owner keeps its own
// instance; an instance holds at most one inhibition, and dropping the
// instance ends it.
class RecordingScreenAwake {
public:
    // One held inhibition; ends it when released.
    class Activity {
    public:
        Activity(SleepInhibitor& inhibitor, quint32 token) : inhibitor_(inhibitor), token_(token) {}
        ~Activity();
        Activity(const Activity&) = delete;
        Activity& operator=(const Activity&) = delete;

        quint32 token() const { return token_; }

    private:
        SleepInhibitor& inhibitor_;
        quint32 token_;
    };

    static inline const QString reason = QStringLiteral("Zazor recording");

    // The desktop's session manager unless another inhibitor is given.
    RecordingScreenAwake();
    explicit RecordingScreenAwake(SleepInhibitor& inhibitor);
    ~RecordingScreenAwake();
    RecordingScreenAwake(const RecordingScreenAwake&) = delete;
    RecordingScreenAwake& operator=(const RecordingScreenAwake&) = delete;

    // On begins an inhibition unless one is held; off ends the held one.
    void setActive(bool on);
    bool isActive() const { return activity_ != nullptr; }

private:
    SleepInhibitor& inhibitor_;
    std::unique_ptr<Activity> activity_;
};
