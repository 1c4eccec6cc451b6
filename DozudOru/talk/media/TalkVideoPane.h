#pragma once

#include <QtWidgets/QWidget>

class MediaPlayer;
class QSlider;
class QToolButton;
class TalkFittedImage;

// A video's picture fitted to the pane, with play/pause and a position
// slider under it; Space pauses and resumes. The player stays its owner's.
// Its parts are named after the pane: "<name>.play" and "<name>.position".
class TalkVideoPane : public QWidget {
    Q_OBJECT
public:
    TalkVideoPane(MediaPlayer& player, const QString& name, QWidget* parent = nullptr);

    QToolButton* playButton() const { return play_; }
    QSlider* position() const { return position_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showState();

    MediaPlayer& player_;
    TalkFittedImage* picture_;
    QToolButton* play_;
    QSlider* position_;
};
