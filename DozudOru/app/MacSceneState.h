#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <QtCore/QHash>

#include <chrono>
#include <functional>
#include <memory>

class AppData;
class Clock;
class QWidget;
class Route;

// The application-wide scene state: whether the application is active and
// which application state the main window shows. While both hold it runs,
// for that state, the realtime listener and a loop that synchronises every
// 30 seconds (for a guest, taking in what the desktop widgets did) and then
// raises the calendar and presence counters. Any change
// of either restarts both; opening or closing windows does not.
class MacSceneState : public QObject {
    Q_OBJECT
public:
    static MacSceneState& shared();

    AppData* data() const;
    // A different object (not an equal one) restarts the tasks.
    void setData(AppData* data);
    bool active() const { return active_; }
    void setActive(bool active);

    bool isRunning() const { return run_ != nullptr; }
    int restarts() const { return restarts_; }

    // The clock of the polling loop (tests put a manual one in place).
    void setClock(Clock* clock);

    static constexpr std::chrono::seconds pollingPeriod{30};

    // A window with a navigation of its own (an island or the calendar in a
    // window of its own): while it is the active window, what its screens
    // open goes onto its own stack, not onto the main window's tab; `open`
    // answers false when the window cannot take it now. An empty function
    // takes it off; a window that goes is taken off by itself.
    using Opener = std::function<bool(const Route&)>;
    void setWindowOpener(QWidget* window, Opener open);
    // The active window's own way to open a route (also while a sheet over it
    // is the active one); empty for any other window.
    Opener activeWindowOpener() const;

Q_SIGNALS:
    void dataChanged();
    void activeChanged();

private:
    struct Run;

    void restart();
    static QCoro::Task<> poll(std::shared_ptr<Run> run, QPointer<AppData> data, Clock& clock);

    QPointer<AppData> data_;
    // The state whose realtime listener runs.
    QPointer<AppData> listening_;
    bool active_ = false;
    std::shared_ptr<Run> run_;
    Clock* clock_ = nullptr;
    int restarts_ = 0;
    QHash<const QWidget*, Opener> openers_;
};
