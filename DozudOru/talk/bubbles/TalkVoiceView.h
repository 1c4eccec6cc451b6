#pragma once

#include "DozudOru/talk/bubbles/TalkBubbleContext.h"
#include "DozudOru/talk/bubbles/TalkVoiceControls.h"
#include "api/schema/Schemas/TalkMessage.h"

#include <QtWidgets/QWidget>

#include <functional>

class TalkBubbleLayout;
class TalkVoicePlayback;

// A voice message outside the conversation (the chat library): the play
// button with the length, the waveform that seeks while it is dragged, and
// "To text", which folds the transcript away and shows it again. It is
// drawn like the voice part of a bubble; playing is the host's `play`.
// Screen readers reach its play button, waveform and "To text" one by one.
class TalkVoiceView : public QWidget, public TalkVoiceControls {
    Q_OBJECT
public:
    TalkVoiceView(Components::Schemas::TalkMessage message, TalkVoicePlayback& playback, std::function<void()> play,
                  QWidget* parent = nullptr);

    bool transcriptHidden() const { return context_.transcriptHidden; }
    // Where the parts lie at a width, in the view's coordinates.
    TalkBubbleLayout layout(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    const Components::Schemas::TalkMessage* voiceMessage() const override { return &message_; }
    const TalkVoicePlayback& voicePlayback() const override { return playback_; }
    QRect voicePieceRect(TalkBubbleLayout::Kind kind) const override;
    void pressVoicePiece(TalkBubbleLayout::Kind kind) override;
    void seekVoice(double fraction) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Does what a press at the point does; false where nothing takes it.
    bool pressAt(const QPoint& point);
    // Seeks the player to the pointer's place on the waveform; the player
    // ignores it unless this message is the one loaded.
    void seekAt(const QPoint& point);

    Components::Schemas::TalkMessage message_;
    TalkVoicePlayback& playback_;
    std::function<void()> play_;
    TalkBubbleContext context_;
    bool dragging_ = false;
};
