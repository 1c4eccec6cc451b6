#include "GStreamerElements.h"

#include "platform/media/plugin/GStreamerVideoTranscoder.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <mutex>

namespace gstreamer_video_transcoder_test {

// A short movie made on this machine: test bars and a tone, H.264 and AAC
// in MPEG-4, `frames` frames at 30 per second; only the tone without a size.
bool writeClip(const QString& path, QSize size, int frames)
{
    const QString picture = size.isEmpty()
                                ? QString()
                                : QStringLiteral("videotestsrc num-buffers=%1 ! video/x-raw,width=%2,height=%3,"
                                                 "framerate=30/1 ! videoconvert ! openh264enc ! h264parse ! mux. ")
                                      .arg(frames)
                                      .arg(size.width())
                                      .arg(size.height());
    const QString description =
        picture + QStringLiteral("audiotestsrc num-buffers=%1 ! audio/x-raw,rate=44100,channels=1 ! audioconvert ! "
                                 "voaacenc ! mux. mp4mux name=mux ! filesink name=out")
                      .arg(frames * 44100 / 30 / 1024);
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    if (!pipeline) {
        g_clear_error(&error);
        return false;
    }
    GstElement* out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    g_object_set(out, "location", path.toLocal8Bit().constData(), nullptr);
    gst_object_unref(out);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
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

class GStreamerVideoTranscoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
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
        EXPECT_NEAR(*length, 2.0, 0.15);
        const QImage picture = runTask(transcoder.frame(output, 0.1, 4000));
        EXPECT_EQ(picture.size(), c.size);
        for (const double fraction : reports) {
            EXPECT_GE(fraction, 0);
            EXPECT_LE(fraction, 1);
        }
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
    EXPECT_EQ(runTask(transcoder.frame(clip, 0, 480)).size(), QSize(480, 270));
}

TEST_F(GStreamerVideoTranscoderTest, FailuresLeaveNoOutput)
{
    const QString output = path("out.mp4");
    const VideoTranscoder::Preset preset = VideoTranscoder::presets().front();

    // Cancelled before it began.
    EXPECT_THROW(runTask(transcoder.compress(clip, output, preset, {}, std::make_shared<std::atomic_bool>(true))),
                 VideoTranscoder::Cancelled);
    EXPECT_FALSE(QFile::exists(output));

    // Not a movie.
    const QString text = path("notes.mp4");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no movie here");
    file.close();
    EXPECT_THROW(runTask(transcoder.compress(text, output, preset, {}, {})), VideoTranscoder::Failed);
    EXPECT_FALSE(QFile::exists(output));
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
    ASSERT_TRUE(writeClip(soundOnly, {}, 30));
    const QString output = path("note.mp4");

    // A segment without a picture is skipped; the first one sets the frame.
    runTask(transcoder.join({first, soundOnly, turned}, output));
    const std::optional<double> length = runTask(transcoder.duration(output));
    ASSERT_TRUE(length);
    EXPECT_NEAR(*length, 2.5, 0.15);
    EXPECT_EQ(runTask(transcoder.frame(output, 2.0, 4000)).size(), QSize(640, 480));

    QFile::remove(output);
    EXPECT_THROW(runTask(transcoder.join({soundOnly, path("missing.mp4")}, output)), VideoTranscoder::Failed);
    EXPECT_FALSE(QFile::exists(output));
}

}  // namespace gstreamer_video_transcoder_test
