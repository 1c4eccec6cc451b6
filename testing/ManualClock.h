#pragma once

#include "platform/clock/Clock.h"

#include <QtCore/QObject>

#include <memory>
#include <vector>

// A clock whose time moves only when the test says so. A sleep completes
// when advance() passes its deadline; sleeps wake in deadline order, each
// seeing now() at its own deadline. Sleeps still pending when the clock is
// destroyed throw Clock::Stopped.
class ManualClock final : public QObject, public Clock {
    Q_OBJECT
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC));
    ~ManualClock() override;

    QDateTime now() const override { return now_; }
    // Moves with advance() alone: setNow() is a step of the wall clock.
    std::chrono::milliseconds monotonic() const override { return monotonic_; }
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override;

    void setNow(const QDateTime& now) { now_ = now; }
    // Moves time forward and wakes every sleep whose deadline is passed.
    void advance(std::chrono::milliseconds by);
    // Moves time to the next pending deadline and wakes what is due then.
    bool advanceToNextSleep();

    int pendingSleeps() const { return int(sleepers_.size()); }

private:
    struct Sleeper;
    static bool wakesFirst(const std::shared_ptr<Sleeper>& a, const std::shared_ptr<Sleeper>& b);

    // Moves the time forward to `to`, never back, and the monotonic reading
    // with it.
    void moveTo(const QDateTime& to);

    QDateTime now_;
    std::chrono::milliseconds monotonic_{0};
    bool stopping_ = false;
    std::vector<std::shared_ptr<Sleeper>> sleepers_;
};
