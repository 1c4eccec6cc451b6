// The service's realtime signals: revision counters and debounced syncs.
#include "DozudOru/app/AppData.h"

#include "api/account/RealtimeSignal.h"
#include "api/account/RealtimeSignalStream.h"
#include "platform/clock/Clock.h"

#include <QtCore/QLoggingCategory>

namespace app_data_realtime {

Q_LOGGING_CATEGORY(log, "app.zazor.client.realtime")

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* context, const char* detail)
{
    qCInfo(log) << context << detail;
}

[[maybe_unused]] void warn(const char* context, const char* detail = "")
{
    qCWarning(log) << context << detail;
}

// Signals within this pause are served by one synchronisation.
constexpr std::chrono::milliseconds debounce{300};
constexpr qint64 longestPauseSeconds = 30;

}  // namespace app_data_realtime

// One listening: stopped by stopRealtime(), which also ends the open stream.
struct AppData::RealtimeListener {
    // Shared between the owner and the loop, so the loop can still read it after realtime_ has
    // been reset or replaced.
    bool cancelled = false;
    // Not owned: the loop in listenRealtime holds the stream and clears this before destroying it
    // to reconnect.
    RealtimeSignalStream* stream = nullptr;
};

void AppData::stopRealtime()
{
    if (!realtime_)
        return;
    // Set before the stream is cancelled, so a loop woken by that sees it must end and does not
    // reconnect.
    realtime_->cancelled = true;
    if (realtime_->stream)
        realtime_->stream->cancel();
    realtime_.reset();
}

// Listens until stopped or until the object is gone, opening a new stream whenever one ends. A new
// call stops the former listener first, so only one stays active.
QCoro::Task<> AppData::listenRealtime()
{
    using namespace app_data_realtime;
    stopRealtime();
    if (isLocal_)
        co_return;
    const auto listener = std::make_shared<RealtimeListener>();
    realtime_ = listener;
    QPointer<AppData> self(this);
    Clock& clock = *environment_.clock;
    int attempt = 0;
    while (!listener->cancelled) {
        const std::unique_ptr<RealtimeSignalStream> stream = client_.realtimeSignals();
        listener->stream = stream.get();
        try {
            // An empty signal is the stream's normal end; it leads to the same pause and
            // reconnection as an error.
            while (std::optional<RealtimeSignal> signal = co_await stream->next()) {
                if (listener->cancelled || !self)
                    co_return;
                // Only a ready signal resets the pause. A stream that opens but ends before it
                // keeps lengthening the wait.
                if (signal->kind == RealtimeSignal::Kind::ready)
                    attempt = 0;
                self->handle(*signal);
            }
        } catch (const std::exception& error) {
            app_data_realtime::note("signal stream ended:", error.what());
        }
        listener->stream = nullptr;
        if (listener->cancelled || !self)
            co_return;
        // Successive failures wait 1, 2, 4, 8, 16 and then 30 seconds: the shift stops at 32,
        // which the limit cuts to 30.
        const qint64 pause = std::min<qint64>(qint64(1) << std::min(attempt, 5), longestPauseSeconds);
        co_await clock.sleep(std::chrono::seconds(pause));
        if (listener->cancelled || !self)
            co_return;
        ++attempt;
    }
}

void AppData::handle(const RealtimeSignal& signal)
{
    using Kind = RealtimeSignal::Kind;
    switch (signal.kind) {
    case Kind::items:
        scheduleRealtimeSync();
        raise(Revision::calendar);
        break;
    case Kind::room:
        raiseRoomRevision(signal.spaceId);
        break;
    case Kind::talk:
        raise(Revision::talk);
        break;
    case Kind::call:
        raise(Revision::talk);
        raise(Revision::call);
        break;
    // Signals may have been missed while disconnected, so everything listed is refreshed along
    // with a synchronisation.
    case Kind::ready:
        scheduleRealtimeSync();
        for (const Revision revision : {Revision::presence, Revision::energy, Revision::calendar, Revision::circles,
                                        Revision::talk, Revision::call})
            raise(revision);
        break;
    case Kind::presence:
        raise(Revision::presence);
        break;
    case Kind::circles:
    case Kind::spaces:
        scheduleRealtimeSync();
        raise(Revision::circles);
        break;
    case Kind::notifications:
        break;
    case Kind::energy:
        raise(Revision::energy);
        break;
    }
}

// Signals at 0, 100 and 250 ms share the synchronisation started at 300 ms, as the first one's
// timer is not extended. A signal at 310 ms starts a new pause.
void AppData::scheduleRealtimeSync()
{
    if (realtimeSyncPending_)
        return;
    assign(realtimeSyncPending_, true);
    debouncedSync(QPointer<AppData>(this));
}

QCoro::Task<> AppData::debouncedSync(QPointer<AppData> self)
{
    co_await self->environment_.clock->sleep(app_data_realtime::debounce);
    if (!self)
        co_return;
    // Cleared before the run, so that a signal during it asks for one more.
    self->assign(self->realtimeSyncPending_, false);
    co_await self->sync();
}
