/*
 * Tests the transcoder on movies encoded on the spot, so no sample files are needed. writeClip
 * makes them from test bars and a tone, and the fixture prepares a two-second clip of 1280 by 720
 * for each test in a temporary folder. The tests then compress, measure and join such clips, or
 * take still pictures from them, with runTask waiting for each coroutine to end. Results are
 * judged by reading the output again: length and picture through the transcoder itself, sound
 * through soundOf and loudness.
 */
#include "GStreamerElements.h"

#include "platform/media/plugin/GStreamerVideoTranscoder.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <cmath>
#include <mutex>

namespace gstreamer_video_transcoder_test {

// A short movie made on this machine: test bars and a tone, H.264 and AAC
// in MPEG-4, `frames` frames at 30 per second and a tone as long as
// `soundFrames` of them (as the picture when not given, none at 0); only the
// tone without a size.
bool writeClip(const QString& path, QSize size, int frames, int soundFrames = -1)
{
    if (soundFrames < 0)
        soundFrames = frames;
    // The source makes one buffer per frame, so 60 buffers at 30 a second last two seconds. The
    // trailing "mux." links this branch to the muxer named further on in the description.
    const QString picture = size.isEmpty()
                                ? QString()
                                : QStringLiteral("videotestsrc num-buffers=%1 ! video/x-raw,width=%2,height=%3,"
                                                 "framerate=30/1 ! videoconvert ! openh264enc ! h264parse ! mux. ")
                                      .arg(frames)
                                      .arg(size.width())
                                      .arg(size.height());
    // audiotestsrc puts 1024 samples in a buffer by default. For 60 frames that is 60 * 44100 / 30
    // = 88200 samples, and the whole-number division gives 86 buffers, a little under two seconds.
    // Multiplying first keeps the rounding to the last step.
    const QString sound = soundFrames == 0
                              ? QString()
                              : QStringLiteral("audiotestsrc num-buffers=%1 ! audio/x-raw,rate=44100,channels=1 ! "
                                               "audioconvert ! voaacenc ! mux. ")
                                    .arg(soundFrames * 44100 / 30 / 1024);
    const QString description = picture + sound + QStringLiteral("mp4mux name=mux ! filesink name=out");
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    if (!pipeline) {
        g_clear_error(&error);
        return false;
    }
    GstElement* out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    // Set as a property and not written into the description, where spaces or quotes in the path
    // would need escaping.
    g_object_set(out, "location", path.toLocal8Bit().constData(), nullptr);
    gst_object_unref(out);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // mp4mux completes the file when the stream ends, so the pipeline must not be stopped earlier.
    // After 30 seconds without a message the result is null, which counts as a failure just as an
    // error does.
    GstMessage* message =
        gst_bus_timed_pop_filtered(bus, 30 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool done = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message)
        gst_message_unref(message);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return done;
}

// The sound of a movie as 8 kHz mono samples; empty when it has none.
QList<qint16> soundOf(const QString& path)
{
    // decodebin shows its pads only once it knows the content; the link is then made with the pad
    // audioconvert accepts, and a picture's pad stays unlinked. With sync off the samples come as
    // fast as they are decoded, not in playing time.
    const QString description = QStringLiteral("filesrc name=in ! decodebin ! audioconvert ! audioresample ! "
                                               "audio/x-raw,format=S16LE,rate=8000,channels=1 ! "
                                               "appsink name=out sync=false");
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    if (!pipeline) {
        g_clear_error(&error);
        return {};
    }
    GstElement* in = gst_bin_get_by_name(GST_BIN(pipeline), "in");
    g_object_set(in, "location", path.toLocal8Bit().constData(), nullptr);
    gst_object_unref(in);
    GstElement* out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    QList<qint16> samples;
    // Null ends the loop, either at the end of the stream or after ten seconds without a sample.
    while (GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(out), 10 * GST_SECOND)) {
        GstMapInfo map;
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            const auto* values = reinterpret_cast<const qint16*>(map.data);
            // The map's size is in bytes and a sample takes two: 320 bytes are 160 samples.
            samples.append(QList<qint16>(values, values + map.size / 2));
            gst_buffer_unmap(buffer, &map);
        }
        gst_sample_unref(sample);
    }
    gst_object_unref(out);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return samples;
}

// The root mean square of the samples between two times, in seconds.
double loudness(const QList<qint16>& samples, double from, double to)
{
    double sum = 0;
    // Seconds become indexes at 8000 samples a second: 0.2 to 0.8 covers 1600 up to, but not
    // including, 6400. The end is cut to the samples there are, and an empty range gives 0 instead
    // of a division by zero.
    const qsizetype first = qsizetype(from * 8000);
    const qsizetype last = std::min(samples.size(), qsizetype(to * 8000));
    // The squares are summed as doubles, because one loud sample squared already comes to about a
    // thousand million.
    for (qsizetype index = first; index < last; ++index)
        sum += double(samples.at(index)) * samples.at(index);
    return last > first ? std::sqrt(sum / double(last - first)) : 0;
}

// A new fixture is made for each test, so no test sees another's files. The folder is declared
// first and so is removed last, after the transcoder is gone.
class GStreamerVideoTranscoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test's body from running.
        ASSERT_TRUE(hasGStreamerElements(
            {"decodebin", "openh264enc", "h264parse", "voaacenc", "mp4mux", "videotestsrc", "audiotestsrc"}));
        ASSERT_TRUE(transcoder.available());
        clip = QDir(folder.path()).filePath(QStringLiteral("clip.mp4"));
        ASSERT_TRUE(writeClip(clip, {1280, 720}, 60));
    }

    QString path(const char* name) const { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }

    TempDir folder;
    GStreamerVideoTranscoder transcoder;
    QString clip;
};

TEST_F(GStreamerVideoTranscoderTest, CompressesIntoThePresetsFrame)
{
    struct Case {
        VideoTranscoder::Preset preset;
        QSize size;
    };
    const QList<Case> cases{{VideoTranscoder::presets().at(1), {960, 540}},
                            {VideoTranscoder::presets().at(2), {640, 360}},
                            // A larger frame never enlarges the picture.
                            {{1920, 1080, 4'000'000, 128'000}, {1280, 720}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset.maxWidth);
        const QString output = path("out.mp4");
        // The mutex allows for progress being reported from a thread other than the test's.
        std::mutex lock;
        QList<double> reports;
        const VideoTranscoder::Progress progress = [&](double fraction) {
            const std::lock_guard guard(lock);
            reports.append(fraction);
        };
        runTask(transcoder.compress(clip, output, c.preset, progress, std::make_shared<std::atomic_bool>(false)));
        ASSERT_TRUE(QFile::exists(output));
        const std::optional<double> length = runTask(transcoder.duration(output));
        ASSERT_TRUE(length);
        // Sound is stored in whole blocks of samples, so the length comes close to two seconds
        // without hitting it exactly.
        EXPECT_NEAR(*length, 2.0, 0.15);
        // The limit of 4000 is above any size used here, so the picture comes back as large as it
        // was encoded.
        const QImage picture = runTask(transcoder.frame(output, 0.1, 4000));
        EXPECT_EQ(picture.size(), c.size);
        for (const double fraction : reports) {
            EXPECT_GE(fraction, 0);
            EXPECT_LE(fraction, 1);
        }
        // Otherwise the next case could find this file and take it for its own.
        QFile::remove(output);
    }
}

TEST_F(GStreamerVideoTranscoderTest, LengthAndStillPicture)
{
    const std::optional<double> length = runTask(transcoder.duration(clip));
    ASSERT_TRUE(length);
    EXPECT_NEAR(*length, 2.0, 0.1);
    // No side longer than the limit, the shape kept.
    EXPECT_EQ(runTask(transcoder.frame(clip, 0.1, 480)).size(), QSize(480, 270));
    // Both sides shrink by the same factor: 1280 to 480 is 0.375, and 720 * 0.375 is 270. Time 0
    // asks for the very first picture.
    EXPECT_EQ(runTask(transcoder.frame(clip, 0, 480)).size(), QSize(480, 270));
}

TEST_F(GStreamerVideoTranscoderTest, FailuresLeaveNoOutput)
{
    // All the failing calls share this path, so a file left by one of them would be seen.
    const QString output = path("out.mp4");
    const VideoTranscoder::Preset preset = VideoTranscoder::presets().front();

    // Cancelled before it began.
    EXPECT_THROW(runTask(transcoder.compress(clip, output, preset, {}, std::make_shared<std::atomic_bool>(true))),
                 VideoTranscoder::Cancelled);
    EXPECT_FALSE(QFile::exists(output));

    // Not a movie.
    const QString text = path("notes.mp4");
    // The name ends in .mp4, so it is the content that has to give the file away.
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no movie here");
    // Closing writes out what QFile still buffers, before the transcoder reads the file.
    file.close();
    // There is neither a progress function nor a cancel flag here, and the call must still end in
    // Failed.
    EXPECT_THROW(runTask(transcoder.compress(text, output, preset, {}, {})), VideoTranscoder::Failed);
    EXPECT_FALSE(QFile::exists(output));
    // Unlike compress, duration and frame report a failure by an empty value and not by an
    // exception.
    EXPECT_FALSE(runTask(transcoder.duration(text)));
    EXPECT_TRUE(runTask(transcoder.frame(text, 0.1, 480)).isNull());
    EXPECT_FALSE(runTask(transcoder.duration(path("missing.mp4"))));
}

TEST_F(GStreamerVideoTranscoderTest, JoinsSegmentsBackToBack)
{
    const QString first = path("part-1.mp4");
    const QString turned = path("part-2.mp4");
    const QString soundOnly = path("part-3.mp4");
    ASSERT_TRUE(writeClip(first, {640, 480}, 30));
    ASSERT_TRUE(writeClip(turned, {480, 640}, 45));
    // The empty size makes writeClip leave the picture out.
    ASSERT_TRUE(writeClip(soundOnly, {}, 30));
    const QString output = path("note.mp4");

    // A segment without a picture is skipped; the first one sets the frame.
    runTask(transcoder.join({first, soundOnly, turned}, output));
    const std::optional<double> length = runTask(transcoder.duration(output));
    ASSERT_TRUE(length);
    // 30 and 45 frames make 75, or 2.5 seconds. Had the segment without a picture counted, it
    // would be 3.5.
    EXPECT_NEAR(*length, 2.5, 0.15);
    // Two seconds in, the upright segment is showing, yet the frame still has the first segment's
    // 640 by 480.
    EXPECT_EQ(runTask(transcoder.frame(output, 2.0, 4000)).size(), QSize(640, 480));

    // Removed so that the check at the end speaks of the second join alone.
    QFile::remove(output);
    // One input has no picture and the other does not exist, which leaves nothing to join.
    EXPECT_THROW(runTask(transcoder.join({soundOnly, path("missing.mp4")}, output)), VideoTranscoder::Failed);
    EXPECT_FALSE(QFile::exists(output));
}

// After a camera switch one segment may hold no sound: the others keep
// theirs, each under its own picture, and a sound longer than its picture is
// cut where the picture ends.
TEST_F(GStreamerVideoTranscoderTest, EachSegmentKeepsItsSoundUnderItsPicture)
{
    const QString longTone = path("part-1.mp4");
    const QString silent = path("part-2.mp4");
    const QString tone = path("part-3.mp4");
    // One second of picture under two seconds of tone.
    ASSERT_TRUE(writeClip(longTone, {640, 480}, 30, 60));
    ASSERT_TRUE(writeClip(silent, {640, 480}, 45, 0));
    ASSERT_TRUE(writeClip(tone, {640, 480}, 30));
    const QString output = path("note.mp4");

    runTask(transcoder.join({longTone, silent, tone}, output));
    const QList<qint16> sound = soundOf(output);
    // The pictures last 1.0, 1.5 and 1.0 seconds, and the sound must last as long as all three.
    // Without silence filling the second segment it would come out 1.5 seconds short.
    EXPECT_NEAR(double(sound.size()) / 8000, 3.5, 0.15);
    struct Stretch {
        double from;
        double to;
        bool heard;
    };
    // The segments meet at 1.0 and 2.5 seconds. Each stretch keeps 0.2 seconds away from those
    // borders, so that sound smeared a little by the encoder does not upset the measurement.
    const QList<Stretch> stretches{{0.2, 0.8, true}, {1.2, 2.3, false}, {2.7, 3.3, true}};
    for (const Stretch& stretch : stretches) {
        SCOPED_TRACE(stretch.from);
        const double level = loudness(sound, stretch.from, stretch.to);
        // The wide gap between 50 and 1000 leaves room for coding noise in the silence and for
        // losses in the tone.
        if (stretch.heard)
            EXPECT_GT(level, 1000);
        else
            EXPECT_LT(level, 50);
    }
}

}  // namespace gstreamer_video_transcoder_test
