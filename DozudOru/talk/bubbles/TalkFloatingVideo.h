#pragma once

#include <QtWidgets/QAbstractButton>

class TalkVoicePlayback;

// The small round picture of a playing video note, laid over the
// conversation while the note's own bubble is out of sight. A click pauses
// or resumes it. Hidden unless its owner's video note is loaded.
class TalkFloatingVideo : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int side = 72;
    static constexpr int margin = 8;

    TalkFloatingVideo(QString owner, TalkVoicePlayback& playback, QWidget* parent = nullptr);

    // Whether the player holds a video note of this owner to show.
    bool hasVideo() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A new interface language: the name is read again.
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QString owner_;
    TalkVoicePlayback& playback_;
};
