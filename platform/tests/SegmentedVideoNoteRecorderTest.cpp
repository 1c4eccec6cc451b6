/*
 * Drives a video note recorder with a scripted camera and a scripted joiner, so that the test
 * decides when a segment begins and ends and how a join goes. A typical run is start(), a turn of
 * the event loop until a segment is requested, begin(), a close() or switchCamera(), then end(),
 * after which the outcome is read from the recorder's finished signal. The folder is then checked
 * for part files left over. The recorder owns the camera; the fixture keeps a raw pointer to it
 * for the steps.
 */
#include "platform/async/OneShot.h"
#include "platform/media/SegmentedVideoNoteRecorder.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace segmented_video_note_recorder_test {

using namespace std::chrono_literals;
using Outcome = VideoNoteRecorder::Outcome;

// A camera the test drives: it writes a segment's file when the segment
// begins and reports what the test says.
class ScriptedCapture final : public VideoSegmentCapture {
public:
    bool startSession() override
    {
        ++sessions;
        // Answers what the test set, so `runs` has to be changed before the recorder's start().
        return runs;
    }
    void stopSession() override { stoppedSession = true; }
    void startSegment(const QString& file) override { requested.append(file); }
    // Only counted: the segment goes on until the test calls end(), which leaves room to act
    // between the request to stop and the end.
    void stopSegment() override { ++stops; }
    bool canSwitchCamera() const override { return otherCamera; }
    void switchCamera() override { ++switches; }
    void setPreview(CameraPreview) override {}

    // The requested segment begins: its file exists.
    void begin()
    {
        QFile file(requested.last());
        file.open(QIODevice::WriteOnly);
        file.write("segment");
        Q_EMIT segmentStarted(requested.last());
    }
    // Speaks for the newest request, so a segment must have been requested. During the warm-up
    // after a switch that is still the first segment; once the second is requested, it is the
    // second.
    void end(bool complete = true, bool atLimit = false) { Q_EMIT segmentFinished(requested.last(), complete, atLimit); }

    bool runs = true;
    bool otherCamera = true;
    bool stoppedSession = false;
    int sessions = 0;
    int stops = 0;
    int switches = 0;
    QStringList requested;
};

// Joins by writing the segments' names; can fail, and can hold the join
// until the test releases it.
class ScriptedJoiner final : public QObject, public VideoTranscoder {
public:
    bool available() const override { return true; }
    QCoro::Task<std::optional<double>> duration(QString) override { co_return std::nullopt; }
    QCoro::Task<QImage> frame(QString, double, int) override { co_return QImage(); }
    // With no co_await or co_return this is an ordinary function, so the exception leaves at the
    // call itself and not through a task.
    QCoro::Task<> compress(QString, QString, Preset, Progress, CancelFlag) override { throw Failed(); }
    // The parameters are taken by value so that they live in the coroutine's frame while it is
    // held.
    QCoro::Task<> join(QList<QString> segments, QString output) override
    {
        // Set before anything can suspend or throw: a non-empty list tells the test that the join
        // was reached, and in which order the segments came.
        joined = segments;
        QFile file(output);
        file.open(QIODevice::WriteOnly);
        file.write(segments.join(QLatin1Char('+')).toUtf8());
        file.close();
        // The output is already written here, so a join that is discarded or fails has left a file
        // behind for the recorder to deal with.
        if (hold)
            co_await OneShot::nextSignal(this, &QObject::objectNameChanged);
        if (fails)
            throw Failed();
    }

    bool fails = false;
    bool hold = false;
    QList<QString> joined;
};

// Public, so that the steps of a table can drive it.
class SegmentedVideoNoteRecorderTest : public ::testing::Test {
public:
    // Also called again by tests that need a fresh recorder in the same folder. It replaces the
    // joiner, the camera, the recorder and both spies, but leaves `startup` as the test set it.
    void SetUp() override
    {
        joiner = std::make_shared<ScriptedJoiner>();
        auto scripted = std::make_unique<ScriptedCapture>();
        // Taken before the move below hands the camera over; it is valid only as long as this
        // recorder lives.
        capture = scripted.get();
        destination = QDir(folder.path()).filePath(QStringLiteral("talk-note-1.mov"));
        QFile::remove(destination);
        recorder = std::make_unique<SegmentedVideoNoteRecorder>(std::move(scripted), destination, joiner,
                                                                SegmentedVideoNoteRecorder::Timing{startup, 0ms});
        // Both spies listen before start() can be called, so no signal is missed.
        started = std::make_unique<QSignalSpy>(recorder.get(), &VideoNoteRecorder::started);
        finished = std::make_unique<QSignalSpy>(recorder.get(), &VideoNoteRecorder::finished);
    }

    // Starts and waits for the warm-up to ask for the first segment.
    void startRecording(bool begin = true)
    {
        recorder->start();
        // A failed ASSERT leaves only this helper, not the test, but it keeps begin() from asking
        // for the last of an empty list.
        ASSERT_TRUE(QTest::qWaitFor([&] { return capture->requested.size() == 1; }, eventWaitMs));
        if (begin)
            capture->begin();
    }

    // The one outcome, once delivered.
    Outcome outcome()
    {
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([this] { return finished->size() > 0; }, eventWaitMs));
        // One more turn of the loop, so that a second finished signal still queued would show in
        // the count.
        QCoreApplication::processEvents();
        EXPECT_EQ(finished->size(), 1);
        // The Failure for an empty spy only avoids reading a missing signal; the wait above has
        // already failed the test by then.
        return finished->isEmpty() ? Outcome::Failure : finished->first().first().value<Outcome>();
    }

    // The pattern matches segments such as "talk-part-…" but not the destination,
    // "talk-note-1.mov".
    QStringList leftovers() const
    {
        return QDir(folder.path()).entryList({QStringLiteral("talk-part-*")}, QDir::Files);
    }

    // Members are destroyed in reverse order: the spies go before the recorder they watch, and the
    // folder goes last.
    TempDir folder;
    std::chrono::milliseconds startup = 5000ms;
    std::shared_ptr<ScriptedJoiner> joiner;
    ScriptedCapture* capture = nullptr;
    QString destination;
    std::unique_ptr<SegmentedVideoNoteRecorder> recorder;
    std::unique_ptr<QSignalSpy> started;
    std::unique_ptr<QSignalSpy> finished;
};

TEST_F(SegmentedVideoNoteRecorderTest, OneSegmentIsMovedIntoPlace)
{
    startRecording();
    EXPECT_EQ(started->size(), 1);
    EXPECT_TRUE(recorder->ready());
    const QString segment = capture->requested.first();
    EXPECT_TRUE(QFileInfo(segment).fileName().startsWith(QStringLiteral("talk-part-")));
    EXPECT_EQ(QFileInfo(segment).absolutePath(), QFileInfo(destination).absolutePath());
    recorder->close(true);
    capture->end();
    EXPECT_EQ(outcome(), Outcome::Success);
    EXPECT_TRUE(QFile::exists(destination));
    // A single segment never reaches the joiner.
    EXPECT_TRUE(joiner->joined.isEmpty());
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_TRUE(capture->stoppedSession);
    // A second send and a late discard change nothing.
    recorder->close(true);
    recorder->close(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(finished->size(), 1);
}

TEST_F(SegmentedVideoNoteRecorderTest, ACameraSwitchRecordsTheNextSegmentAndJoins)
{
    startRecording();
    ASSERT_TRUE(recorder->switchCamera());
    // Between the switch and the next segment's begin the recorder is not ready, and a second
    // switch is refused.
    EXPECT_FALSE(recorder->ready());
    EXPECT_FALSE(recorder->switchCamera());
    capture->end();
    EXPECT_EQ(capture->switches, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture->requested.size() == 2; }, eventWaitMs));
    capture->begin();
    // The second segment does not announce a start again.
    EXPECT_EQ(started->size(), 1);
    recorder->close(true);
    capture->end();
    EXPECT_EQ(outcome(), Outcome::Success);
    EXPECT_EQ(joiner->joined, capture->requested);
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(SegmentedVideoNoteRecorderTest, StopRequestsAndTheirOutcomes)
{
    struct Case {
        const char* name;
        std::function<void(SegmentedVideoNoteRecorderTest&)> steps;
        Outcome outcome;
        // Whether the destination exists in the end.
        bool file;
    };
    const QList<Case> cases{
        {"send during the first warm-up",
         [](SegmentedVideoNoteRecorderTest& t) {
             t.recorder->start();
             // Nothing was recorded yet, so even a send ends as cancelled, with no segment to end.
             t.recorder->close(true);
         },
         Outcome::Cancelled, false},
        {"send during the warm-up after a switch joins what was kept",
         [](SegmentedVideoNoteRecorderTest& t) {
             t.startRecording();
             t.recorder->switchCamera();
             t.capture->end();
             t.recorder->close(true);
         },
         Outcome::Success, true},
        {"send before the segment began stops it once it begins",
         [](SegmentedVideoNoteRecorderTest& t) {
             t.startRecording(false);
             t.recorder->close(true);
             // Counted after close(), so whatever close() itself asked for is left out: exactly
             // one more stop must follow the begin.
             const int stops = t.capture->stops;
             t.capture->begin();
             EXPECT_EQ(t.capture->stops, stops + 1);
             EXPECT_EQ(t.started->size(), 0);
             t.capture->end();
         },
         Outcome::Success, true},
        {"discard while recording",
         [](SegmentedVideoNoteRecorderTest& t) {
             t.startRecording();
             t.recorder->close(false);
             t.capture->end();
         },
         Outcome::Cancelled, false},
        {"the limit sends without a stop",
         [](SegmentedVideoNoteRecorderTest& t) {
             t.startRecording();
             // Complete and at the limit, with no close() before it.
             t.capture->end(true, true);
         },
         Outcome::Success, true},
        {"a segment that ends by itself fails the note",
         [](SegmentedVideoNoteRecorderTest& t) {
             t.startRecording();
             t.capture->end(false);
         },
         Outcome::Failure, false},
        {"a session that does not run",
         [](SegmentedVideoNoteRecorderTest& t) {
             t.capture->runs = false;
             t.recorder->start();
         },
         Outcome::Failure, false},
        {"no other camera: recording goes on",
         [](SegmentedVideoNoteRecorderTest& t) {
             t.capture->otherCamera = false;
             t.startRecording();
             EXPECT_FALSE(t.recorder->switchCamera());
             EXPECT_TRUE(t.recorder->ready());
             t.recorder->close(true);
             t.capture->end();
         },
         Outcome::Success, true},
        {"a failed join",
         [](SegmentedVideoNoteRecorderTest& t) {
             t.joiner->fails = true;
             t.startRecording();
             t.recorder->switchCamera();
             t.capture->end();
             ASSERT_TRUE(QTest::qWaitFor([&] { return t.capture->requested.size() == 2; }, eventWaitMs));
             t.capture->begin();
             t.recorder->close(true);
             t.capture->end();
         },
         Outcome::Failure, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The inherited TearDown does nothing here; it is SetUp that gives each case a new
        // recorder and doubles, so `runs`, `otherCamera` and `fails` are back at their defaults.
        TearDown();
        SetUp();
        c.steps(*this);
        EXPECT_EQ(outcome(), c.outcome);
        EXPECT_EQ(QFile::exists(destination), c.file);
        EXPECT_TRUE(leftovers().isEmpty());
    }
}

TEST_F(SegmentedVideoNoteRecorderTest, DiscardDuringTheJoinWins)
{
    joiner->hold = true;
    startRecording();
    recorder->switchCamera();
    capture->end();
    ASSERT_TRUE(QTest::qWaitFor([&] { return capture->requested.size() == 2; }, eventWaitMs));
    capture->begin();
    recorder->close(true);
    capture->end();
    // Waits until the join is under way; a discard before that would test another path.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !joiner->joined.isEmpty(); }, eventWaitMs));
    recorder->close(false);
    // The name changes from empty to "release", which emits objectNameChanged and lets the held
    // join go on to its end.
    joiner->setObjectName(QStringLiteral("release"));
    EXPECT_EQ(outcome(), Outcome::Cancelled);
    EXPECT_FALSE(QFile::exists(destination));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(SegmentedVideoNoteRecorderTest, TheWatchdogFailsASilentStart)
{
    // The recorder takes its timing when it is built, so the shorter time needs a second SetUp.
    startup = 50ms;
    TearDown();
    SetUp();
    startRecording(false);
    EXPECT_EQ(outcome(), Outcome::Failure);
    // A segment that arrives later is deleted.
    capture->begin();
    // No turn of the loop follows, so the late file must be gone by the time end() returns.
    capture->end();
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_EQ(finished->size(), 1);
}

}  // namespace segmented_video_note_recorder_test
