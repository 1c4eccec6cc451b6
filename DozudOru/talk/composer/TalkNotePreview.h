#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class VideoNoteRecorder;

// The live round picture of a video note being recorded.
class TalkNotePreview : public QWidget {
    Q_OBJECT
public:
    explicit TalkNotePreview(QWidget* parent = nullptr);

    void show(VideoNoteRecorder* recorder);
    QSize sizeHint() const override { return {168, 168}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
};
