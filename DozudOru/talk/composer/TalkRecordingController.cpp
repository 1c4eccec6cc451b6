/*
 * Turns presses on one button into voice or video notes and hands each take on by signal. A press
 * gets a fresh id, and the timers keep that id or a generation number to compare after their wait,
 * so one that outlived its press or recording does nothing. Control runs from dragChanged through
 * holdTimer and startRecording to finishRecording. A voice take goes out from there, a video take
 * only after the recorder has reported its outcome. uploadsFile_ blocks new presses until
 * recordingSendEnded or a failed take clears it.
 */
#include "DozudOru/talk/composer/TalkRecordingController.h"

#include "platform/files/PrivateTemp.h"

#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "DozudOru/talk/composer/TalkComposerRules.h"
#include "l10n/generated/Talk.h"
#include "platform/clock/Clock.h"
#include "platform/files/PrivateTemp.h"
#include "platform/media/MediaCapture.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>

using namespace std::chrono_literals;

namespace talk_recording_controller {

// The longest notes: a voice note is sent at ten minutes, a video note one
// second before the camera's own minute.
constexpr std::chrono::seconds voiceLimit{600};
constexpr std::chrono::seconds videoLimit{59};

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

}  // namespace talk_recording_controller

TalkRecordingController::TalkRecordingController(TalkComposerModel& composer, QObject* parent)
    : QObject(parent), composer_(composer)
{
}

TalkRecordingController::~TalkRecordingController()
{
    // A take that was never handed over is not left behind in the temporary
    // folder.
    if (voice_) {
        voice_->stop();
        QFile::remove(voice_->file());
    }
}

// videoMode_ itself is kept while video notes are unavailable, so the chosen mode takes effect
// again once they return.
bool TalkRecordingController::effectiveVideo() const
{
    return videoMode_ && composer_.videoNotesAvailable();
}

QDateTime TalkRecordingController::now() const
{
    return clock_ ? clock_->now() : QDateTime::currentDateTimeUtc();
}

// ---- The press --------------------------------------------------------------

void TalkRecordingController::dragChanged(QPointF translation, bool video)
{
    // A press starts only from rest: no press, hold, running take, open video recorder or note
    // still on its way. After a slide to cancel held_ stays true until the release, so further
    // moves of the same finger do not begin a second recording.
    if (!press_ && !held_ && !started_ && !video_ && !uploadsFile_) {
        const QUuid press = QUuid::createUuid();
        // Set before the timer is called: without a clock holdTimer does not wait and compares the
        // id at once.
        press_ = press;
        holdTimer(press, video);
    }
    if (held_ && press_ && !locked_) {
        switch (TalkComposerRules::slide(translation)) {
        case TalkComposerRules::Slide::Lock:
            locked_ = true;
            break;
        case TalkComposerRules::Slide::Cancel:
            press_.reset();
            finishRecording(false);
            break;
        case TalkComposerRules::Slide::None:
            break;
        }
    }
    Q_EMIT changed();
}

QCoro::Task<> TalkRecordingController::holdTimer(QUuid press, bool video)
{
    // The controller may be destroyed while the coroutine sleeps, so this pointer is tested before
    // a member is read again.
    QPointer<TalkRecordingController> self(this);
    const quint64 generation = holdGeneration_;
    if (clock_) {
        try {
            co_await clock_->sleep(250ms);
        } catch (const Clock::Stopped&) {
            co_return;
        }
    }
    // A release raises holdGeneration_: a press let go after 100 ms finds another number here at
    // 250 ms and records nothing.
    if (!self || generation != holdGeneration_ || press_ != press)
        co_return;
    held_ = true;
    refreshHint();
    Q_EMIT changed();
    co_await startRecording(press, video);
}

void TalkRecordingController::dragEnded(bool lockedRecording)
{
    // Read before the reset below. It is false when a slide or a cancel has already ended the
    // press.
    const bool wasCurrent = press_.has_value();
    // A locked recording outlives the release. Its press id has to stay, because startRecording
    // and recordingDidStart still compare it after their waits.
    if (!locked_) {
        ++holdGeneration_;
        press_.reset();
    }
    if (held_) {
        // After a slide to cancel the finger is still down but the press is gone, so the release
        // does not finish the recording a second time.
        if (wasCurrent && !locked_)
            finishRecording(true);
        held_ = false;
    } else if (lockedRecording) {
        finishRecording(true);
    } else if (wasCurrent && composer_.videoNotesAvailable()) {
        // The press ended before it counted as held, which makes it a tap.
        switchMode();
    }
    refreshHint();
    Q_EMIT changed();
}

void TalkRecordingController::accessibilityActivate(bool lockedRecording)
{
    if (lockedRecording)
        finishRecording(true);
    else if (composer_.videoNotesAvailable())
        switchMode();
    Q_EMIT changed();
}

void TalkRecordingController::startLockedRecording(bool video)
{
    if (press_ || started_ || video_ || uploadsFile_)
        return;
    const QUuid press = QUuid::createUuid();
    press_ = press;
    // Locked before recording begins, so slides have no effect and a release does not clear the
    // press.
    locked_ = true;
    Q_EMIT changed();
    startRecording(press, video);
}

void TalkRecordingController::switchMode()
{
    videoMode_ = !videoMode_;
    modeHint_ = QUuid::createUuid();
    // A new hint shows for a fresh 3.2 seconds.
    ++hintGeneration_;
    // Cleared so that refreshHint starts a new timer. With hintGeneration_ at 4, the tap makes it
    // 5 and refreshHint 6, so the timer still asleep with 4 ends without taking the new hint away.
    hintTimerRunning_ = false;
    refreshHint();
}

void TalkRecordingController::clearModeHint()
{
    if (!modeHint_)
        return;
    modeHint_.reset();
    ++hintGeneration_;
    hintTimerRunning_ = false;
    Q_EMIT changed();
}

// Brings the hint's timer in line with whether the hint shows. While it shows and its timer runs,
// neither branch applies, so repeated calls do not lengthen its time.
void TalkRecordingController::refreshHint()
{
    if (showsModeHint() && !hintTimerRunning_) {
        hintTimerRunning_ = true;
        hintTimer(++hintGeneration_);
    } else if (!showsModeHint() && hintTimerRunning_) {
        // The bubble hid under a hold: its time starts again once it shows.
        ++hintGeneration_;
        hintTimerRunning_ = false;
    }
}

QCoro::Task<> TalkRecordingController::hintTimer(quint64 generation)
{
    QPointer<TalkRecordingController> self(this);
    // Without a clock the hint does not run out and stays set until clearModeHint takes it away.
    if (!clock_)
        co_return;
    try {
        co_await clock_->sleep(3200ms);
    } catch (const Clock::Stopped&) {
        co_return;
    }
    if (!self || generation != hintGeneration_)
        co_return;
    hintTimerRunning_ = false;
    modeHint_.reset();
    Q_EMIT changed();
}

// ---- Recording --------------------------------------------------------------

QCoro::Task<> TalkRecordingController::startRecording(QUuid press, bool video)
{
    QPointer<TalkRecordingController> self(this);
    // A take whose send failed is retried or dropped before a new one.
    if (!composer_.canRecord() || composer_.takeWaiting() || composer_.textsDraining() || !media_) {
        cancelRecording();
        co_return;
    }
    // Comes before the access questions, so playback is stopped even when access is then refused.
    TalkVoicePlayback::shared().stop();
    const bool microphone = co_await media_->requestMicrophone();
    if (!self)
        co_return;
    if (!microphone) {
        // The refusal is reported even if the press has ended meanwhile. The cancel is tied to the
        // press that asked, since it would otherwise end a newer one.
        composer_.fail(L10n::Talk::Call::micDenied());
        if (press_ == press)
            cancelRecording();
        co_return;
    }
    if (video) {
        const bool camera = co_await media_->requestCamera();
        if (!self)
            co_return;
        if (!camera) {
            composer_.fail(L10n::Talk::Call::cameraDenied());
            if (press_ == press)
                cancelRecording();
            co_return;
        }
    }
    // Released or slid away while a question was open: nothing records.
    if (press_ != press || !composer_.canRecord())
        co_return;

    const QString file = TalkComposerRules::noteFile(video);
    bool running = false;
    if (video) {
        if (std::unique_ptr<VideoNoteRecorder> recorder = media_->makeVideoRecorder(file)) {
            // A video note answers the message chosen when recording starts, because the handler
            // below captures the id by value. A voice note reads it at the end, in
            // finishRecording.
            const std::optional<QString> replyTo =
                composer_.replyTo() ? std::optional<QString>(composer_.replyTo()->id) : std::nullopt;
            connect(recorder.get(), &VideoNoteRecorder::started, this, [this, press] { recordingDidStart(press); });
            connect(recorder.get(), &VideoNoteRecorder::finished, this,
                    [this, replyTo](VideoNoteRecorder::Outcome outcome, const QString& path) {
                        videoCaptureFinished(outcome, path, replyTo);
                    });
            // Connected and stored before start(), so a signal sent from inside that call already
            // finds video_ set.
            video_ = std::move(recorder);
            video_->start();
            running = true;
        }
    } else {
        std::unique_ptr<VoiceNoteRecorder> recorder = media_->makeVoiceRecorder();
        if (recorder->start(file)) {
            voice_ = std::move(recorder);
            // A voice note counts its time from here, a video note only from the recorder's
            // started signal.
            recordingBegan(false);
            running = true;
        }
    }
    // Either no video recorder was made or the voice recorder did not start. Press, hold and lock
    // are cleared, and whatever was already written to the path is removed.
    if (!running) {
        cancelRecording();
        QFile::remove(file);
        composer_.fail(L10n::Talk::sendFailed());
    }
    Q_EMIT changed();
}

void TalkRecordingController::recordingDidStart(QUuid press)
{
    // A camera that reports its start after the press has ended sets no start time and starts no
    // limit timer.
    if (press_ != press)
        return;
    recordingBegan(true);
    refreshHint();
    Q_EMIT changed();
}

void TalkRecordingController::recordingBegan(bool video)
{
    started_ = now();
    recordingTimer(++recordingGeneration_, video);
}

QCoro::Task<> TalkRecordingController::recordingTimer(quint64 generation, bool video)
{
    if (!clock_)
        co_return;
    QPointer<TalkRecordingController> self(this);
    try {
        co_await clock_->sleep(video ? talk_recording_controller::videoLimit : talk_recording_controller::voiceLimit);
    } catch (const Clock::Stopped&) {
        co_return;
    }
    // started_ is empty if the recording ended and none followed. The generation differs if
    // another has begun, which this timer must not cut short.
    if (!self || generation != recordingGeneration_ || !started_)
        co_return;
    finishRecording(true);
}

void TalkRecordingController::finishRecording(bool send)
{
    // Kept before started_ is cleared below. Without a start time a voice take is removed even
    // when send is true, and a video take is not announced through noteStopped.
    const std::optional<QDateTime> startedAt = started_;
    // A voice note answers what is being answered when it stops: a reply
    // picked or dropped while it was recording counts.
    const std::optional<QString> noted =
        composer_.replyTo() ? std::optional<QString>(composer_.replyTo()->id) : std::nullopt;
    press_.reset();
    started_.reset();
    locked_ = false;
    if (video_) {
        if (send && startedAt) {
            // Set before close(), because a failure reported from inside that call clears it again
            // in videoCaptureFinished.
            uploadsFile_ = true;
            composer_.noteStopped(true);
        }
        // The recorder may report its outcome at once, from inside close().
        QPointer<VideoNoteRecorder> recorder = video_.get();
        // video_ still owns the recorder here, and videoCaptureFinished releases it. The voice
        // recorder below is moved out instead and goes at the end of its block.
        recorder->close(send);
    } else if (voice_) {
        std::unique_ptr<VoiceNoteRecorder> recorder = std::move(voice_);
        recorder->stop();
        if (send && startedAt) {
            const qint64 seconds = TalkComposerRules::voiceNoteSeconds(*startedAt, now());
            uploadsFile_ = true;
            composer_.noteStopped(false);
            // The draft carries its own copy of the id, so clearing the composer's reply first
            // does not lose it.
            settleReply(noted);
            PrivateTemp::userOnly(recorder->file());
            Q_EMIT sendVoiceRequested({talk_recording_controller::newId(), recorder->file(), seconds, false, noted});
        } else {
            QFile::remove(recorder->file());
        }
    }
    refreshHint();
    Q_EMIT changed();
}

void TalkRecordingController::cancelRecording()
{
    press_.reset();
    // Ends a hold timer that is still asleep. With press_ and held_ cleared as well, the later
    // release counts neither as the end of a hold nor as a tap.
    ++holdGeneration_;
    held_ = false;
    finishRecording(false);
}

void TalkRecordingController::switchCamera()
{
    if (video_ && media_ && media_->hasFrontAndBackCameras())
        video_->switchCamera();
}

// To be called after each send signal has been dealt with, also when the send failed: until then
// dragChanged and startLockedRecording take no new press.
void TalkRecordingController::recordingSendEnded()
{
    uploadsFile_ = false;
    Q_EMIT changed();
}

void TalkRecordingController::videoCaptureFinished(VideoNoteRecorder::Outcome outcome, const QString& file,
                                                   std::optional<QString> replyTo)
{
    // Called from inside the recorder: it goes once control returns.
    if (video_)
        video_.release()->deleteLater();
    // The recorder can also finish without finishRecording having run, so the same state is
    // cleared here.
    press_.reset();
    started_.reset();
    locked_ = false;
    switch (outcome) {
    case VideoNoteRecorder::Outcome::Success:
        uploadsFile_ = true;
        sendVideoNote(file, replyTo);
        break;
    case VideoNoteRecorder::Outcome::Failure:
        composer_.fail(L10n::Talk::sendFailed());
        [[fallthrough]];
    case VideoNoteRecorder::Outcome::Cancelled:
        uploadsFile_ = false;
        composer_.noteSettled();
        break;
    }
    refreshHint();
    Q_EMIT changed();
}

QCoro::Task<> TalkRecordingController::sendVideoNote(QString file, std::optional<QString> replyTo)
{
    QPointer<TalkRecordingController> self(this);
    std::optional<double> duration;
    if (media_)
        duration = co_await media_->duration(file);
    if (!self)
        co_return;
    // The length comes from the recorded file, not from the clock. If it cannot be read or
    // videoNoteSeconds gives nothing for it, the take is dropped with its file and the button is
    // freed.
    const std::optional<qint64> seconds = duration ? TalkComposerRules::videoNoteSeconds(*duration) : std::nullopt;
    if (!seconds) {
        uploadsFile_ = false;
        composer_.noteSettled();
        QFile::remove(file);
        composer_.fail(L10n::Talk::sendFailed());
        Q_EMIT changed();
        co_return;
    }
    settleReply(replyTo);
    Q_EMIT sendVideoRequested({talk_recording_controller::newId(), file, *seconds, true, replyTo});
}

// Clears the composer's reply only if it is still the one the note answers: a note answering
// message 7 clears 7, but leaves 8 if that was chosen meanwhile.
void TalkRecordingController::settleReply(const std::optional<QString>& noted)
{
    const std::optional<QString> current =
        composer_.replyTo() ? std::optional<QString>(composer_.replyTo()->id) : std::nullopt;
    // A reply chosen after the recording began stays for the next message.
    if (current == noted && current)
        composer_.setReplyTo(std::nullopt);
}
