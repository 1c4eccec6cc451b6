#include "DozudOru/app/MacSceneState.h"

#include "DozudOru/app/AppData.h"
#include "platform/clock/SystemClock.h"

#include <QtWidgets/QApplication>

// The two tasks of one published state; cancelled together.
struct MacSceneState::Run {
    bool cancelled = false;
};

MacSceneState& MacSceneState::shared()
{
    static MacSceneState state;
    return state;
}

AppData* MacSceneState::data() const
{
    return data_;
}

void MacSceneState::setClock(Clock* clock)
{
    clock_ = clock;
}

void MacSceneState::setData(AppData* data)
{
    if (data_ == data)
        return;
    data_ = data;
    Q_EMIT dataChanged();
    restart();
}

void MacSceneState::setActive(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    Q_EMIT activeChanged();
    restart();
}

void MacSceneState::restart()
{
    if (run_) {
        run_->cancelled = true;
        run_.reset();
    }
    if (listening_)
        listening_->stopRealtime();
    listening_ = nullptr;
    ++restarts_;
    if (!active_ || !data_)
        return;
    run_ = std::make_shared<Run>();
    listening_ = data_;
    data_->listenRealtime();
    // A guest is polled too: its pass has no service to ask, but it takes in
    // what was ticked in the desktop widgets meanwhile, which no notice of
    // the store announces.
    poll(run_, data_, clock_ ? *clock_ : SystemClock::shared());
}

QCoro::Task<> MacSceneState::poll(std::shared_ptr<Run> run, QPointer<AppData> data, Clock& clock)
{
    while (!run->cancelled) {
        co_await clock.sleep(pollingPeriod);
        if (run->cancelled || !data)
            co_return;
        co_await data->sync();
        if (!data)
            co_return;
        data->raise(AppData::Revision::calendar);
        data->raise(AppData::Revision::presence);
    }
}

void MacSceneState::setWindowOpener(QWidget* window, Opener open)
{
    if (!open) {
        openers_.remove(window);
        return;
    }
    if (!openers_.contains(window))
        connect(window, &QObject::destroyed, this, [this, window] { openers_.remove(window); });
    openers_.insert(window, std::move(open));
}

MacSceneState::Opener MacSceneState::activeWindowOpener() const
{
    // A sheet over such a window is the active window while it shows: what
    // it opens belongs to the window under it.
    for (QWidget* window = QApplication::activeWindow(); window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (const auto own = openers_.constFind(window); own != openers_.cend())
            return *own;
    }
    return {};
}
