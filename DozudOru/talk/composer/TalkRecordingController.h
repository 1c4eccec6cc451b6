#pragma once

#include "DozudOru/talk/composer/TalkRecordingDraft.h"
#include "platform/media/VideoNoteRecorder.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QUuid>

#include <memory>
#include <optional>

class Clock;
class MediaCapture;
class TalkComposerModel;
class VoiceNoteRecorder;

// Voice and round-video notes from the one record button: a tap switches
// the mode, a press held a quarter of a second records, sliding up locks,
// sliding left discards, releasing sends. A voice note ends and goes at ten
// minutes, a video note at 59 seconds (before the camera's own minute).
// Every late answer (the hold timer,
// an access question, the camera's start) acts only while the press that
// asked for it is still the current one.
class TalkRecordingController : public QObject {
    Q_OBJECT
public:
    TalkRecordingController(TalkComposerModel& composer, QObject* parent = nullptr);
    ~TalkRecordingController() override;

    void setMedia(MediaCapture* media) { media_ = media; }
    void setClock(Clock* clock) { clock_ = clock; }
    MediaCapture* media() const { return media_; }

    // ---- State
    bool videoMode() const { return videoMode_; }
    // The mode the button records in: video only where video notes exist.
    bool effectiveVideo() const;
    bool pressed() const { return press_.has_value(); }
    bool held() const { return held_; }
    bool locked() const { return locked_; }
    const std::optional<QDateTime>& started() const { return started_; }
    bool recording() const { return started_.has_value(); }
    // A locked recording runs: the button sends.
    bool lockedRecording() const { return locked_ && started_; }
    bool uploadsFile() const { return uploadsFile_; }
    VideoNoteRecorder* videoRecorder() const { return video_.get(); }
    // The mode hint bubble and the lock chip.
    bool showsModeHint() const { return modeHint_ && !held_ && !started_; }
    bool showsLockHint() const { return started_ && !locked_; }

    // ---- The press
    // One change of the press: the first starts it, later ones of a held
    // press lock or discard. `translation` in points, y downwards.
    void dragChanged(QPointF translation, bool video);
    void dragEnded(bool lockedRecording);
    // The button's default accessible action: sends a locked recording,
    // else switches the mode.
    void accessibilityActivate(bool lockedRecording);
    // The named accessible action (and its menu entry and key): records
    // locked at once, without holding.
    void startLockedRecording(bool video);

    // ---- Recording
    QCoro::Task<> startRecording(QUuid press, bool video);
    void recordingDidStart(QUuid press);
    // Ends the running recording, sending the take or discarding it.
    void finishRecording(bool send);
    void cancelRecording();
    // Takes the mode hint away for good, also one hidden under a hold.
    void clearModeHint();
    // The recording strip's camera switch.
    void switchCamera();
    // The screen's send of a note ended: the button takes presses again.
    void recordingSendEnded();
    QDateTime now() const;

Q_SIGNALS:
    void changed();
    void sendVoiceRequested(const TalkRecordingDraft& draft);
    void sendVideoRequested(const TalkRecordingDraft& draft);

private:
    QCoro::Task<> holdTimer(QUuid press, bool video);
    QCoro::Task<> hintTimer(quint64 generation);
    // Sends the recording that began as `generation` once it reached its
    // longest.
    QCoro::Task<> recordingTimer(quint64 generation, bool video);
    void recordingBegan(bool video);
    void refreshHint();
    void switchMode();
    void videoCaptureFinished(VideoNoteRecorder::Outcome outcome, const QString& file,
                              std::optional<QString> replyTo);
    QCoro::Task<> sendVideoNote(QString file, std::optional<QString> replyTo);
    void settleReply(const std::optional<QString>& noted);

    TalkComposerModel& composer_;
    MediaCapture* media_ = nullptr;
    Clock* clock_ = nullptr;

    bool videoMode_ = false;
    std::optional<QUuid> press_;
    quint64 holdGeneration_ = 0;
    bool held_ = false;
    bool locked_ = false;
    std::optional<QDateTime> started_;
    // Counts recordings begun: a limit timer of an earlier one does nothing.
    quint64 recordingGeneration_ = 0;
    std::optional<QUuid> modeHint_;
    quint64 hintGeneration_ = 0;
    bool hintTimerRunning_ = false;
    bool uploadsFile_ = false;
    std::unique_ptr<VoiceNoteRecorder> voice_;
    std::unique_ptr<VideoNoteRecorder> video_;
};
