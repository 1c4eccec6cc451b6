/*
 * Turns a GstPromise's change callback into a coroutine resumption: the callback posts to the
 * application's event loop, which marks the shared state and resumes the waiter. The timer ends
 * the wait through interrupt(), along the same path.
 */
#include "platform/room/plugin/GStreamerPromise.h"

#include <QtCore/QCoreApplication>

#include <gst/gst.h>

namespace {

using State = GStreamerPromise::State;

// On whichever thread answered or interrupted the promise.
void onChanged(GstPromise*, gpointer data)
{
    // This copy keeps the state alive for the queued call, even if the promise is freed and
    // dropState runs first.
    auto state = *static_cast<std::shared_ptr<State>*>(data);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [state] {
            state->changed = true;
            // The handle is cleared before resuming, because the coroutine may destroy this
            // object's frame while it runs.
            if (auto waiting = std::exchange(state->waiting, {}))
                waiting.resume();
        },
        Qt::QueuedConnection);
}

void dropState(gpointer data)
{
    delete static_cast<std::shared_ptr<State>*>(data);
}

}  // namespace

GStreamerPromise::GStreamerPromise(std::chrono::milliseconds timeout)
    : promise_(gst_promise_new_with_change_func(onChanged, new std::shared_ptr<State>(state_), dropState))
{
    deadline_.setSingleShot(true);
    QObject::connect(&deadline_, &QTimer::timeout, [this] { interrupt(); });
    deadline_.start(timeout);
}

GStreamerPromise::~GStreamerPromise()
{
    gst_promise_unref(promise_);
}

void GStreamerPromise::interrupt()
{
    deadline_.stop();
    // Does nothing to a promise already answered.
    gst_promise_interrupt(promise_);
}

bool GStreamerPromise::succeeded() const
{
    if (gst_promise_wait(promise_) != GST_PROMISE_RESULT_REPLIED)
        return false;
    const GstStructure* reply = gst_promise_get_reply(promise_);
    // An answer without a structure counts as success, so reply() may then return null.
    return !reply || !gst_structure_has_field(reply, "error");
}

const GstStructure* GStreamerPromise::reply() const
{
    return succeeded() ? gst_promise_get_reply(promise_) : nullptr;
}
