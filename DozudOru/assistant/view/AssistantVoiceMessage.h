#pragma once

#include "DozudOru/talk/TalkVoicePlayback.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QToolButton;

// The recording of one of the user's messages to the assistant: play or
// pause, the progress, and a button that shows the transcript. It plays
// through the application's one voice player, keyed by the chat (owner)
// and the message (id), so that every view of the same message shows the
// same state; it stops when it leaves the screen while it is the player's
// item, and when a call begins.
class AssistantVoiceMessage : public QWidget {
    Q_OBJECT
public:
    AssistantVoiceMessage(QString chatId, QString messageId, QString transcript, TalkVoicePlayback::Loader load,
                          TalkVoicePlayback& playback, QWidget* parent = nullptr);
    // The last view of the player's item going (the chat left) stops it.
    ~AssistantVoiceMessage() override;

    // The player holds this message (playing or paused).
    bool isCurrent() const;

    QToolButton* playButton() const { return play_; }
    QToolButton* transcriptButton() const { return transcriptButton_; }
    QProgressBar* progressBar() const { return progress_; }

    // The call in progress changed: a call that begins stops this message.
    void callChanged(const std::optional<QString>& callId);

protected:
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void toggle();

    QString chatId_;
    QString messageId_;
    TalkVoicePlayback::Loader load_;
    QPointer<TalkVoicePlayback> playback_;
    bool showsTranscript_ = false;
    std::optional<QString> callId_;
    QToolButton* play_;
    QProgressBar* progress_;
    QToolButton* transcriptButton_;
    QLabel* transcript_;
};
