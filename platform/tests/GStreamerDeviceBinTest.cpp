/*
 * Swaps the element inside a GStreamerDeviceBin while a real pipeline plays, and checks that the
 * audio goes on through the new one. The two pipeline tests wrap a lambda that makes the device,
 * wait until buffers flow, change a variable the lambda reads by reference, then call rebuild and
 * compare the elements and the buffer counts. The buffers arrive on GStreamer's own threads, so
 * the counters are atomic and the tests poll with settles. The last test needs no pipeline: it
 * compares element pointers before and after GStreamerAudioDevices is told of a choice.
 */
#include "GStreamerElements.h"

#include "platform/room/plugin/GStreamerAudioDevices.h"
#include "platform/room/plugin/GStreamerDeviceBin.h"
#include "testing/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace gstreamer_device_bin_test {

// Waits (without an event loop: GStreamer's threads do the work) until
// `done` holds or the tests' bound has passed.
bool settles(const std::function<bool()>& done)
{
    // The steady clock keeps the bound right even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(eventWaitMs);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Asked once more, so that a condition met during the last sleep still counts. `done` runs
    // many times and has to bear that.
    return done();
}

// Counts the buffers a fakesink receives.
GstElement* countingSink(std::atomic<int>& count)
{
    // The sink keeps the address of `count`, so the counter must outlive it. The tests declare
    // their counters before the Pipeline, which is therefore destroyed first.
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    g_object_set(sink, "signal-handoffs", TRUE, "sync", TRUE, nullptr);
    // The plus turns the lambda into a plain function pointer, which G_CALLBACK can cast.
    g_signal_connect(sink, "handoff", G_CALLBACK(+[](GstElement*, GstBuffer*, GstPad*, gpointer data) {
                         ++*static_cast<std::atomic<int>*>(data);
                     }),
                     &count);
    return sink;
}

GstElement* liveTone(double frequency)
{
    GstElement* tone = gst_element_factory_make("audiotestsrc", nullptr);
    // The property is read from the variable arguments as a double; an int passed here would be
    // misread.
    g_object_set(tone, "is-live", TRUE, "freq", frequency, nullptr);
    return tone;
}

double frequencyOf(GstElement* tone)
{
    double frequency = 0;
    g_object_get(tone, "freq", &frequency, nullptr);
    return frequency;
}

struct Pipeline {
    GstElement* pipeline = gst_pipeline_new(nullptr);
    ~Pipeline()
    {
        // An element must be in the NULL state before its last reference goes. The change also
        // stops the streaming threads, so no handoff comes afterwards.
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    }
};

// A new microphone while the call runs: the bin's source is a new element
// (made for the new choice) and the audio keeps flowing from it.
TEST(GStreamerDeviceBin, ASourceRebuiltWhilePlayingKeepsTheStreamGoing)
{
    ASSERT_TRUE(hasGStreamerElements({"audiotestsrc", "fakesink"}));
    double chosen = 440;
    // `chosen` is captured by reference: the next element made takes whatever value it holds by
    // then.
    GstElement* source = GStreamerDeviceBin::wrap([&] { return liveTone(chosen); });
    ASSERT_NE(source, nullptr);
    std::atomic<int> received = 0;
    Pipeline p;
    GstElement* sink = countingSink(received);
    gst_bin_add_many(GST_BIN(p.pipeline), source, sink, nullptr);
    ASSERT_TRUE(gst_element_link(source, sink));
    gst_element_set_state(p.pipeline, GST_STATE_PLAYING);
    ASSERT_TRUE(settles([&] { return received > 5; }));

    GstElement* before = GStreamerDeviceBin::device(source);
    chosen = 880;
    ASSERT_TRUE(GStreamerDeviceBin::rebuild(source));
    GstElement* after = GStreamerDeviceBin::device(source);
    EXPECT_NE(after, before);
    EXPECT_EQ(frequencyOf(after), 880);
    GstState state = GST_STATE_NULL;
    // Waits up to a second for a state change still under way, instead of reading a state in
    // passing.
    gst_element_get_state(after, &state, nullptr, GST_SECOND);
    EXPECT_EQ(state, GST_STATE_PLAYING);
    // Counting starts anew here: with 8 buffers at the switch, the 14th is the first that
    // satisfies the check.
    const int atSwitch = received;
    EXPECT_TRUE(settles([&] { return received > atSwitch + 5; })) << "buffers after the switch: " << received - atSwitch;
}

// A new speaker while the call runs: the buffers go to the new sink only.
TEST(GStreamerDeviceBin, ASinkRebuiltWhilePlayingReceivesTheStream)
{
    ASSERT_TRUE(hasGStreamerElements({"audiotestsrc", "fakesink"}));
    std::atomic<int> first = 0;
    std::atomic<int> second = 0;
    std::atomic<int>* counting = &first;
    // The counter is picked when a sink is made, so the old sink goes on adding to `first` after
    // `counting` has moved on.
    GstElement* sink = GStreamerDeviceBin::wrap([&] { return countingSink(*counting); });
    ASSERT_NE(sink, nullptr);
    Pipeline p;
    GstElement* source = liveTone(440);
    gst_bin_add_many(GST_BIN(p.pipeline), source, sink, nullptr);
    ASSERT_TRUE(gst_element_link(source, sink));
    gst_element_set_state(p.pipeline, GST_STATE_PLAYING);
    ASSERT_TRUE(settles([&] { return first > 5; }));

    GstElement* before = GStreamerDeviceBin::device(sink);
    counting = &second;
    ASSERT_TRUE(GStreamerDeviceBin::rebuild(sink));
    // Polled, since the swap may still be under way when rebuild returns.
    ASSERT_TRUE(settles([&] { return GStreamerDeviceBin::device(sink) != before; }));
    EXPECT_TRUE(settles([&] { return second > 5; })) << "buffers at the new sink: " << second;
    // Read once the new sink is at work; while that one receives more, this number must stand
    // still.
    const int oldCount = first;
    EXPECT_TRUE(settles([&] { return second > 10; }));
    EXPECT_EQ(first, oldCount);
    // A sink that has yet to preroll can take a playing pipeline back to PAUSED.
    EXPECT_NE(GST_STATE(p.pipeline), GST_STATE_PAUSED);
}

// Choosing another device rebuilds the element inside what the devices
// made before; choosing the same one again leaves it alone.
TEST(GStreamerAudioDevices, ANewChoiceRebuildsTheElementsMadeBefore)
{
    ASSERT_TRUE(hasGStreamerElements({"autoaudiosrc", "autoaudiosink"}));
    GStreamerAudioDevices devices;
    // No bin adopts these elements, so the test takes the floating references itself and drops
    // them at the end.
    auto* source = GST_ELEMENT(gst_object_ref_sink(devices.createSource()));
    auto* sink = GST_ELEMENT(gst_object_ref_sink(devices.createSink()));
    ASSERT_NE(GStreamerDeviceBin::device(source), nullptr);
    ASSERT_NE(GStreamerDeviceBin::device(sink), nullptr);
    GstElement* sourceBefore = GStreamerDeviceBin::device(source);
    GstElement* sinkBefore = GStreamerDeviceBin::device(sink);

    devices.setInput(QStringLiteral("usb-headset"));
    EXPECT_NE(GStreamerDeviceBin::device(source), sourceBefore);
    EXPECT_EQ(GStreamerDeviceBin::device(sink), sinkBefore);
    devices.setOutput(QStringLiteral("usb-headset"));
    EXPECT_NE(GStreamerDeviceBin::device(sink), sinkBefore);

    GstElement* sourceNow = GStreamerDeviceBin::device(source);
    devices.setInput(QStringLiteral("usb-headset"));
    EXPECT_EQ(GStreamerDeviceBin::device(source), sourceNow);

    gst_object_unref(source);
    gst_object_unref(sink);
    // Elements that are gone are simply passed over.
    devices.setInput(std::nullopt);
}

}  // namespace gstreamer_device_bin_test
