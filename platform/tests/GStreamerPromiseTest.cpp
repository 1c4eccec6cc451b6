/*
 * Awaits a GStreamerPromise through four endings, an answer from another thread, an error, an
 * interruption and a timeout, and checks what the coroutine finds when it resumes. settle sets off
 * the ending, awaits the promise and copies the outcome into a Settled, while runTask drives the
 * coroutine until it is done.
 */
#include "platform/room/plugin/GStreamerPromise.h"

#include "testing/RunTask.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <thread>

namespace gstreamer_promise_test {

using namespace std::chrono_literals;

struct Settled {
    bool succeeded = false;
    QString field;
};

// Awaits `promise` after `act` has run, and tells how it settled.
QCoro::Task<Settled> settle(GStreamerPromise& promise, std::function<void()> act)
{
    // Runs before the await, so the promise may already be settled when it is awaited.
    act();
    co_await promise;
    Settled settled{promise.succeeded(), {}};
    // An error reply has no "answer" string; the null then becomes an empty QString.
    if (const GstStructure* reply = promise.reply())
        settled.field = QString::fromUtf8(gst_structure_get_string(reply, "answer"));
    co_return settled;
}

TEST(GStreamerPromise, ResumesOnceAnsweredInterruptedOrTimedOut)
{
    ASSERT_TRUE(gst_init_check(nullptr, nullptr, nullptr));
    {
        // Answered on another thread, as an element does.
        GStreamerPromise promise(10s);
        // Declared out here so that it can be joined before the promise, whose raw pointer it
        // uses, goes out of scope.
        std::thread answerer;
        const Settled settled = runTask(settle(promise, [&] {
            answerer = std::thread([p = promise.get()] {
                gst_promise_reply(p, gst_structure_new("reply", "answer", G_TYPE_STRING, "yes", nullptr));
            });
        }));
        answerer.join();
        EXPECT_TRUE(settled.succeeded);
        EXPECT_EQ(settled.field, QStringLiteral("yes"));
    }
    {
        // Answered with an error.
        GStreamerPromise promise(10s);
        const Settled settled = runTask(settle(promise, [&] {
            GError* error = g_error_new_literal(GST_CORE_ERROR, GST_CORE_ERROR_FAILED, "refused");
            // The structure holds a copy of the error, hence the g_error_free below; the promise
            // takes the structure itself.
            gst_promise_reply(promise.get(), gst_structure_new("reply", "error", G_TYPE_ERROR, error, nullptr));
            g_error_free(error);
        }));
        EXPECT_FALSE(settled.succeeded);
    }
    {
        // Its owner gives it up.
        GStreamerPromise promise(10s);
        const Settled settled = runTask(settle(promise, [&] { promise.interrupt(); }));
        EXPECT_FALSE(settled.succeeded);
    }
    {
        // Nobody answers: the time runs out.
        GStreamerPromise promise(50ms);
        const Settled settled = runTask(settle(promise, [] {}));
        EXPECT_FALSE(settled.succeeded);
    }
}

}  // namespace gstreamer_promise_test
