/*
 * Drives the composer's recording controller with presses, drags and releases against an in-memory
 * capture device and a clock moved by hand, and checks which voice or video note comes out. A
 * press turns into a recording once the hold time has passed; a release, a tap on a locked
 * recording or the length limit ends it, and the take leaves as a draft through a signal. The
 * fixture gathers drafts, failure texts and note-hold calls in lists for the tests to compare.
 * After a draft has left, recordingSendEnded() must be called before the next press can record.
 */
#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "DozudOru/talk/composer/TalkComposerView.h"
#include "DozudOru/talk/composer/TalkNotePreview.h"
#include "DozudOru/talk/composer/TalkRecordButton.h"
#include "DozudOru/talk/composer/TalkRecordingController.h"
#include "api/client/JsonReader.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"
#include "testing/InMemoryMediaCapture.h"
#include "testing/ManualClock.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QAccessible>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

namespace talk_recording_test {

using namespace std::chrono_literals;
using Components::Schemas::TalkConfig;
using Components::Schemas::TalkMessage;

// Goes through the JSON parser, so the message has the shape of one from the service. Just the id
// varies, and the reply tests tell messages apart by it. The id is put in unescaped, so it must
// not hold quotes or backslashes.
TalkMessage message(const QString& id)
{
    return TalkMessage::fromJson(JsonReader::parse(
        QStringLiteral(R"({"id":"%1","threadId":"t","seq":1,"authorId":"u","authorName":"Ann","text":"hi",
            "createdAt":"2025-03-01T10:00:00Z"})")
            .arg(id)
            .toUtf8()));
}

class TalkRecording : public ::testing::Test {
protected:
    // Joins the model to the fake device, the clock and the lists below. The config allows both
    // voice and video, so a test that expects a refusal has to bring it about itself.
    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        model.setConfig(TalkConfig::fromJson(JsonReader::parse(
            R"({"chats":true,"calls":true,"video":true,"direct":true,"files":true,"voice":true,"toItem":true,
                "fileMaxMb":20,"callMaxParticipants":8,"callMaxMinutes":60})")));
        recording().setMedia(&media);
        recording().setClock(&clock);
        // Voice and video drafts go into one list in the order they were sent; the tests tell them
        // apart by the draft's video flag.
        QObject::connect(&recording(), &TalkRecordingController::sendVoiceRequested,
                         [this](const TalkRecordingDraft& draft) { drafts << draft; });
        QObject::connect(&recording(), &TalkRecordingController::sendVideoRequested,
                         [this](const TalkRecordingDraft& draft) { drafts << draft; });
        QObject::connect(&model, &TalkComposerModel::failed, [this](const QString& text) { failures << text; });
        // The last callback reads takeWaiting when it is asked, so a test can change the answer
        // after SetUp. The "settled" entry shows when the composer itself lets waiting texts go.
        model.setNoteHold({[this](bool video) { holds << (video ? "video" : "voice"); },
                           [this] { holds << "settled"; }, {}, [this] { return takeWaiting; }});
    }
    // The file of a sent draft belongs to whoever received the draft, here the fixture. Discarded
    // and refused takes are not in the list; the controller deletes those itself, which the tests
    // check.
    void TearDown() override
    {
        for (const TalkRecordingDraft& draft : drafts)
            QFile::remove(draft.file);
    }

    TalkRecordingController& recording() { return model.recording(); }
    // A press held past the quarter second.
    void hold(bool video = false)
    {
        // The press begins at offset zero, and 250 ms is exactly enough, since the limit counts as
        // reached. Whether a recording really starts still depends on the microphone, the camera
        // and any waiting take, so callers check it themselves.
        recording().dragChanged({0, 0}, video);
        clock.advance(250ms);
    }

    ManualClock clock;
    // What the note hold was told: "voice", "video", "settled".
    QStringList holds;
    // What the note hold answers: an earlier take waits for its retry.
    bool takeWaiting = false;
    InMemoryMediaCapture media;
    // Declared after the clock and the media because its controller is given pointers to both:
    // members are destroyed in reverse order, so the model goes first.
    TalkComposerModel model;
    QList<TalkRecordingDraft> drafts;
    QStringList failures;
};

// Follows one voice note from the press to the end of its sending, including the time after the
// release in which the controller still refuses a new press.
TEST_F(TalkRecording, HoldRecordsAndReleaseHandsTheVoiceNoteOver)
{
    recording().dragChanged({0, 0}, false);
    // 240 ms is 10 ms short of the hold time, so nothing records yet; the next 10 ms reach it.
    clock.advance(240ms);
    EXPECT_FALSE(recording().recording());
    clock.advance(10ms);
    ASSERT_TRUE(recording().recording());
    EXPECT_TRUE(recording().showsLockHint());
    // Remembered while recording, to show that the draft carries this very file and not a copy
    // under another name.
    const QString file = media.voiceFiles.last();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(file.endsWith(".m4a"));

    // The draft must say 3 for these 2.6 seconds: the length is not cut down to whole seconds.
    clock.advance(2600ms);
    recording().dragEnded(false);
    ASSERT_EQ(drafts.size(), 1);
    EXPECT_EQ(drafts[0].file, file);
    EXPECT_EQ(drafts[0].seconds, 3);
    EXPECT_FALSE(drafts[0].video);
    EXPECT_FALSE(recording().recording());
    // Until the screen has sent it, no new press starts and texts wait.
    EXPECT_TRUE(recording().uploadsFile());
    EXPECT_EQ(holds, QStringList{"voice"});
    recording().dragChanged({0, 0}, false);
    EXPECT_FALSE(recording().pressed());
    recording().recordingSendEnded();
    // The screen settles the note once it is sent, not the composer.
    EXPECT_EQ(holds, QStringList{"voice"});
    EXPECT_FALSE(recording().uploadsFile());
}

TEST_F(TalkRecording, ATextTypedWhileRecordingIsKept)
{
    // The text ends in a bare "@", where a mention would begin, yet no suggestions may show while
    // a note records.
    model.setText("half a thought @");
    hold();
    ASSERT_TRUE(recording().recording());
    EXPECT_TRUE(model.mentionSuggestions().isEmpty());
    // Typed in the middle of the recording; handing the note over must leave this newer text in
    // the field.
    model.setText("half a thought, more");
    recording().dragEnded(false);
    EXPECT_EQ(drafts.size(), 1);
    EXPECT_EQ(model.text(), "half a thought, more");
}

// A tap is a press released before the 250 ms are over. It records nothing and changes the mode
// instead, provided there is a camera.
TEST_F(TalkRecording, ATapSwitchesTheModeOnlyWhereVideoNotesExist)
{
    recording().dragChanged({0, 0}, false);
    clock.advance(100ms);
    recording().dragEnded(false);
    EXPECT_FALSE(recording().videoMode()); // no camera

    model.setHasCamera(true);
    recording().dragChanged({0, 0}, false);
    recording().dragEnded(false);
    EXPECT_TRUE(recording().videoMode());
    EXPECT_TRUE(recording().showsModeHint());
    // The first tap's hint is 2 seconds old when the second tap comes. At 3 seconds after the
    // second tap it still shows and at 3.25 it is gone. Without a restart it would have gone at
    // most 1.25 seconds after the second tap.
    clock.advance(2000ms);
    recording().dragChanged({0, 0}, true); // a second tap restarts the hint
    recording().dragEnded(false);
    EXPECT_FALSE(recording().videoMode());
    clock.advance(3000ms);
    EXPECT_TRUE(recording().showsModeHint());
    clock.advance(250ms);
    EXPECT_FALSE(recording().showsModeHint());
    EXPECT_TRUE(drafts.isEmpty());
}

// A call that starts takes the mode hint away, also one hidden under a
// hold that the call cancels: it never comes back during the call.
TEST_F(TalkRecording, ACallTakesTheModeHintAway)
{
    model.setHasCamera(true);
    // The first round starts a call with the hint in view, the second with the hint covered by a
    // recording. Each round first ends the call of the round before, as a call keeps notes from
    // recording.
    for (const bool underHold : {false, true}) {
        SCOPED_TRACE(underHold);
        model.setCallActive(false);
        recording().dragChanged({0, 0}, recording().videoMode());
        recording().dragEnded(false);
        ASSERT_TRUE(recording().showsModeHint());
        if (underHold) {
            // The first round's tap switched to video and the second round's tap back to voice, so
            // this hold records voice and starts at once, with no camera to wait for.
            hold(recording().videoMode());
            ASSERT_TRUE(recording().recording());
            EXPECT_FALSE(recording().showsModeHint());
        }
        model.setCallActive(true);
        EXPECT_FALSE(recording().recording());
        EXPECT_FALSE(recording().showsModeHint());
        // Four seconds outlast the hint's own time of a little over three, so its timer would have
        // run out by the last check.
        clock.advance(4s);
        EXPECT_FALSE(recording().showsModeHint());
    }
    EXPECT_TRUE(drafts.isEmpty());
}

// Walks through the slide limits: 56 points up lock the recording and 72 points left discard it. A
// locked recording outlives the release and is sent by the next tap.
TEST_F(TalkRecording, SlidingUpLocksAndATapSendsSlidingLeftDiscards)
{
    hold();
    // One point short of the lock. The next move reaches 56, and its sideways 10 points do not
    // matter.
    recording().dragChanged({0, -55}, false);
    EXPECT_FALSE(recording().locked());
    recording().dragChanged({10, -56}, false);
    EXPECT_TRUE(recording().locked());
    // Both releases pass on what lockedRecording() says at that moment. This one just lifts the
    // finger that made the lock; the later one ends a fresh press on the locked recording and
    // sends it.
    recording().dragEnded(recording().lockedRecording());
    EXPECT_TRUE(recording().recording()); // released, still recording
    EXPECT_FALSE(recording().held());
    EXPECT_TRUE(drafts.isEmpty());
    clock.advance(5s);
    recording().dragChanged({0, 0}, false);
    recording().dragEnded(recording().lockedRecording());
    ASSERT_EQ(drafts.size(), 1);
    EXPECT_EQ(drafts[0].seconds, 5);

    recording().recordingSendEnded();
    hold();
    const QString file = media.voiceFiles.last();
    // The discard happens during the drag itself, without waiting for the release, and takes the
    // file with it.
    recording().dragChanged({-72, 10}, false);
    EXPECT_FALSE(recording().recording());
    EXPECT_FALSE(QFile::exists(file));
    // The finger is still down after the discard. Moving on past both limits and letting go must
    // neither start, lock nor send anything.
    recording().dragChanged({-100, -100}, false);
    recording().dragEnded(false);
    EXPECT_EQ(drafts.size(), 1);
    EXPECT_FALSE(recording().videoMode());
}

// Takes the reasons for a refusal one after another. Each refused hold is followed by a release,
// so that the next hold counts as a new press.
TEST_F(TalkRecording, NothingRecordsWithoutMicrophoneOrWhileAnotherTakeWaits)
{
    media.microphoneGranted = false;
    // A refused microphone also ends the press, so pressed() is false although the finger has not
    // been lifted, and the user is told exactly once.
    hold();
    EXPECT_FALSE(recording().recording());
    EXPECT_FALSE(recording().pressed());
    EXPECT_EQ(failures, QStringList{L10n::Talk::Call::micDenied()});

    media.microphoneGranted = true;
    recording().dragEnded(false);
    takeWaiting = true;
    hold();
    EXPECT_FALSE(recording().recording());
    // Still the one question from the first hold: a waiting take turns the press down before the
    // microphone is asked for.
    EXPECT_EQ(media.microphoneQuestions, 1);
    recording().dragEnded(false);

    takeWaiting = false;
    // The device names a file but fails to start. The controller has to report the failure and
    // remove that file.
    media.voiceStarts = false;
    hold();
    EXPECT_FALSE(recording().recording());
    EXPECT_EQ(failures.last(), L10n::Talk::sendFailed());
    EXPECT_FALSE(QFile::exists(media.voiceFiles.last()));
    recording().dragEnded(false);

    media.voiceStarts = true;
    hold();
    ASSERT_TRUE(recording().recording());
    // The call cancels the recording instead of finishing it, so no draft comes out.
    model.setCallActive(true); // a call takes the microphone
    EXPECT_FALSE(recording().recording());
    EXPECT_TRUE(drafts.isEmpty());
}

// A voice note answers what is answered when it stops: a reply picked or
// dropped while it records counts, and the reply it took is used up.
TEST_F(TalkRecording, AVoiceNoteAnswersTheReplyOfItsStop)
{
    model.setReplyTo(message("a"));
    hold();
    model.setReplyTo(message("b"));
    recording().dragEnded(false);
    ASSERT_EQ(drafts.size(), 1);
    EXPECT_EQ(drafts[0].replyTo, "b");
    EXPECT_FALSE(model.replyTo());

    recording().recordingSendEnded();
    // The reply picked before the press is dropped during the recording. The draft must not
    // remember "c" from the start.
    model.setReplyTo(message("c"));
    hold();
    model.setReplyTo(std::nullopt);
    recording().dragEnded(false);
    ASSERT_EQ(drafts.size(), 2);
    EXPECT_FALSE(drafts[1].replyTo);
    EXPECT_FALSE(model.replyTo());
}

// The way for users who cannot hold a button: the recording starts locked, with no press and no
// hold time, and activating the button sends it.
TEST_F(TalkRecording, AccessibleRecordingNeedsNoHold)
{
    recording().startLockedRecording(false);
    ASSERT_TRUE(recording().lockedRecording());
    recording().startLockedRecording(false); // already recording: nothing
    clock.advance(2s);
    recording().accessibilityActivate(recording().lockedRecording());
    ASSERT_EQ(drafts.size(), 1);
    // Refused because recordingSendEnded() has not been called since the draft left, the same rule
    // that a press obeys.
    recording().startLockedRecording(false); // the note is still being sent
    EXPECT_FALSE(recording().recording());
}

// A screen reader finds a push button whose named action records in the
// mode it shows and whose press sends what it recorded.
TEST_F(TalkRecording, TheRecordButtonIsAPushButtonWithAPressAndARecordingAction)
{
    TalkRecordButton button(recording());
    // Qt's accessibility cache owns this interface, so the test must not delete it. The query can
    // give null, which is checked before use.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), L10n::Talk::voice());
    QAccessibleActionInterface& actions = *accessible->actionInterface();
    EXPECT_TRUE(actions.actionNames().contains(QAccessibleActionInterface::pressAction()));

    model.setHasCamera(true);
    recording().dragChanged({0, 0}, false);
    recording().dragEnded(false);  // a tap: video notes
    ASSERT_TRUE(recording().effectiveVideo());
    // The mode was changed on the controller directly, so the button is brought up to date before
    // its action names are read again.
    button.refresh();
    EXPECT_TRUE(actions.actionNames().contains(L10n::Talk::videoNoteRecording()));
    EXPECT_FALSE(actions.actionNames().contains(L10n::Talk::voiceRecording()));
    recording().dragChanged({0, 0}, true);
    recording().dragEnded(false);  // back to voice
    ASSERT_FALSE(recording().effectiveVideo());
    button.refresh();
    ASSERT_TRUE(actions.actionNames().contains(L10n::Talk::voiceRecording()));

    // Actions are called by their localized name, so the test takes the name from L10n as the
    // button does.
    actions.doAction(L10n::Talk::voiceRecording());
    ASSERT_TRUE(recording().lockedRecording());
    button.refresh();
    EXPECT_EQ(accessible->text(QAccessible::Name), L10n::Talk::send());
    clock.advance(2s);
    // The press action now plays the part of the tap on a locked recording: it ends the take and
    // sends it.
    actions.doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(drafts.size(), 1);
    EXPECT_FALSE(drafts[0].video);
}

// Recording without a hold is the record button's named action alone: the
// composer has no key for it and the button no menu.
TEST_F(TalkRecording, NoKeyOrMenuStartsALockedRecording)
{
    // The view brings its own model, so config, media and clock have to be handed to it again;
    // what SetUp did applies to the fixture's model.
    TalkComposerView view;
    view.setConfig(model.config());
    view.setMedia(&media);
    view.setClock(&clock);
    view.resize(600, 400);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // Checked first so that the absence of a recording after the key press means something: this
    // view could record.
    ASSERT_TRUE(view.model().canRecord());
    auto* field = view.findChild<QPlainTextEdit*>();
    ASSERT_TRUE(field);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(view.model().recording().recording());
    EXPECT_FALSE(view.model().recording().lockedRecording());

    auto* button = view.findChild<TalkRecordButton*>(QStringLiteral("talk.record"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->actions().isEmpty());
    // With Qt::ActionsContextMenu a widget shows its actions as a menu, so the empty action list
    // and this policy are checked together.
    EXPECT_NE(button->contextMenuPolicy(), Qt::ActionsContextMenu);
}

// Video notes differ from voice notes in three ways tested here: they record once the camera has
// begun, they keep the reply chosen at the press, and their length is taken from the finished
// take.
TEST_F(TalkRecording, VideoNotesAreCheckedAgainstTheirLength)
{
    media.cameras = 1;
    model.setHasCamera(true);
    model.setReplyTo(message("a"));
    hold(true);
    ASSERT_TRUE(media.lastVideo);
    EXPECT_TRUE(recording().videoRecorder());
    EXPECT_FALSE(recording().recording()); // until the camera really began
    media.lastVideo->begin();
    EXPECT_TRUE(recording().recording());
    model.setReplyTo(message("b")); // chosen meanwhile: stays for the next message
    recording().dragEnded(false);
    // The recorder object goes once control returns to the event loop, so pending events are run
    // before the results are read.
    QCoreApplication::processEvents();
    ASSERT_EQ(drafts.size(), 1);
    EXPECT_TRUE(drafts[0].video);
    // The clock has not moved since begin(), so these 5 seconds come from the capture device and
    // not from the time the button was held.
    EXPECT_EQ(drafts[0].seconds, 5);
    EXPECT_EQ(drafts[0].replyTo, "a");
    EXPECT_TRUE(drafts[0].file.endsWith(".mov"));
    EXPECT_EQ(model.replyTo()->id, "b");
    EXPECT_FALSE(recording().videoRecorder());

    recording().recordingSendEnded();
    // The next take reports 60.6 seconds, which is too long. It is refused after the release: no
    // draft, the file deleted, a failure shown, and the controller free again.
    media.noteSeconds = 60.6;
    hold(true);
    media.lastVideo->begin();
    // Read before the release, because the recorder may be gone afterwards.
    const QString file = media.lastVideo->file();
    recording().dragEnded(false);
    EXPECT_EQ(drafts.size(), 1);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(failures.last(), L10n::Talk::sendFailed());
    EXPECT_FALSE(recording().uploadsFile());
    // Both notes held texts back; the one refused let them go at once.
    EXPECT_EQ(holds, (QStringList{"video", "video", "settled"}));

    // Cancelled before the camera began: nothing is sent, no failure.
    failures.clear();
    hold(true);
    // 80 points left are past the discard limit of 72. The camera has not begun, so there is no
    // take to complain about and the recorder is let go at once.
    recording().dragChanged({-80, 0}, true);
    EXPECT_FALSE(recording().videoRecorder());
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(drafts.size(), 1);
}

// Tests the recorder without the controller. However many times close() is called, one outcome is
// reported, and a cancel still counts while the last segment is being written.
TEST(VideoNoteRecorder, CloseDecidesOnceAndACancelWinsOverAFinishingSend)
{
    // A case says whether the camera began, whether the last segment is held back, and the close()
    // calls in order, true to send and false to cancel. In {true, true, {true, false}} the send
    // waits for the segment, the cancel arrives before completeSegment(), and so the outcome is
    // Cancelled. In {true, false, {false, true}} the cancel settles it and the later send changes
    // nothing.
    struct Case {
        bool begin;
        bool holds;
        QList<bool> closes;
        std::optional<VideoNoteRecorder::Outcome> outcome;
    };
    using O = VideoNoteRecorder::Outcome;
    const Case cases[] = {
        {true, false, {true}, O::Success},
        {false, false, {true}, O::Cancelled}, // nothing recorded
        {true, true, {true, false}, O::Cancelled},
        {true, true, {true, true}, O::Success},
        {true, false, {false, true}, O::Cancelled},
    };
    for (const Case& c : cases) {
        InMemoryVideoNoteRecorder recorder(QDir::temp().filePath("talk-note-test.mov"));
        recorder.holdsSegment = c.holds;
        // Starts empty, so a recorder that never reports fails the comparison instead of passing
        // with a default value.
        std::optional<O> outcome;
        int reports = 0;
        QObject::connect(&recorder, &VideoNoteRecorder::finished, [&](O o, const QString&) {
            outcome = o;
            ++reports;
        });
        if (c.begin)
            recorder.begin();
        for (bool send : c.closes)
            recorder.close(send);
        if (c.holds)
            recorder.completeSegment();
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(reports, 1);
        QFile::remove(recorder.file());
    }
}

// A note that reaches its longest goes by itself: a voice note at ten
// minutes (labelled as long as it was), a video note at 59 seconds.
TEST_F(TalkRecording, ANoteEndsAndGoesAtItsLongest)
{
    hold();
    ASSERT_TRUE(recording().recording());
    clock.advance(599s);
    EXPECT_TRUE(recording().recording());
    clock.advance(1s);
    EXPECT_FALSE(recording().recording());
    ASSERT_EQ(drafts.size(), 1);
    EXPECT_EQ(drafts[0].seconds, 600);
    EXPECT_FALSE(drafts[0].video);
    // Letting go afterwards sends nothing more.
    recording().dragEnded(false);
    EXPECT_EQ(drafts.size(), 1);
    recording().recordingSendEnded();

    media.cameras = 1;
    model.setHasCamera(true);
    // A video note's 59 seconds run from begin(): after 58 it still records, and one more second
    // ends it.
    hold(true);
    ASSERT_TRUE(media.lastVideo);
    media.lastVideo->begin();
    clock.advance(58s);
    EXPECT_TRUE(recording().recording());
    clock.advance(1s);
    EXPECT_FALSE(recording().recording());
    QCoreApplication::processEvents();
    ASSERT_EQ(drafts.size(), 2);
    EXPECT_TRUE(drafts[1].video);
    recording().dragEnded(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(drafts.size(), 2);

    // A note stopped earlier is not ended again by its timer.
    recording().recordingSendEnded();
    hold();
    clock.advance(2s);
    recording().dragEnded(false);
    recording().recordingSendEnded();
    hold();
    // The first note began 2.25 seconds before this one, so 599 seconds into this one a leftover
    // ten-minute timer of the first would have fired, at 601.25 seconds. This note is then still
    // one second short of its own limit.
    clock.advance(599s);
    EXPECT_TRUE(recording().recording());
    EXPECT_EQ(drafts.size(), 3);
    // This take never becomes a draft, so TearDown would not remove its file; cancelling discards
    // it here.
    recording().cancelRecording();
}

// While a round video note records, the camera's picture goes to the circle
// over the composer; when the note ends, the camera is told to stop sending
// it and the circle goes.
TEST_F(TalkRecording, TheCircleShowsTheCameraWhileAVideoNoteRecords)
{
    media.cameras = 1;
    TalkComposerView view;
    view.setConfig(model.config());
    view.setMedia(&media);
    view.setClock(&clock);
    // The fixture listens to its own model, not to this view. Collecting the view's drafts in the
    // same list also lets TearDown remove their files.
    QObject::connect(&view, &TalkComposerView::sendVideoRequested,
                     [this](const TalkRecordingDraft& draft) { drafts << draft; });
    view.resize(600, 400);
    view.show();
    auto* circle = view.findChild<TalkNotePreview*>(QStringLiteral("talk.notePreview"));
    ASSERT_TRUE(circle);
    EXPECT_FALSE(circle->isVisible());
    auto* record = view.findChild<TalkRecordButton*>();
    ASSERT_TRUE(record);
    // The button's place before the circle appears, compared later to show that the circle pushes
    // nothing aside.
    const QPoint rowBefore = record->mapTo(&view, QPoint());

    TalkRecordingController& recording = view.model().recording();
    recording.dragChanged({0, 0}, true);
    clock.advance(250ms);
    ASSERT_TRUE(media.lastVideo);
    // The picture is wanted as soon as the recorder exists, before begin(), so the user sees the
    // camera before the recording counts.
    EXPECT_TRUE(media.lastVideo->previewed());
    EXPECT_TRUE(circle->isVisible());
    // Laid over the row, 178 points above its top, the circle moves nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(record->mapTo(&view, QPoint()), rowBefore);
    const int rowTop = record->mapTo(&view, QPoint()).y();
    EXPECT_LT(circle->geometry().bottom(), rowTop);
    EXPECT_LE(circle->geometry().top(), rowTop - 178);
    // QRect::right() is the last column inside the rectangle, so the button's matching edge is
    // width() - 1.
    EXPECT_EQ(circle->geometry().right(), record->mapTo(&view, QPoint(record->width() - 1, 0)).x());
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    media.lastVideo->showFrame(picture);
    // The widget is drawn into an image and its centre pixel read, a point that lies inside the
    // circle however the frame is scaled or cropped.
    const QImage drawn = circle->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(drawn.rect().center()), QColor(Qt::red));

    media.lastVideo->begin();
    recording.dragEnded(false);
    ASSERT_TRUE(media.lastVideo) << "gone only once control returns";
    EXPECT_FALSE(media.lastVideo->previewed());
    EXPECT_FALSE(circle->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(drafts.size(), 1);
}

}  // namespace talk_recording_test
