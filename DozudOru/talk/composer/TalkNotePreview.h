#pragma once

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class VideoNoteRecorder;

// The live round picture of a video note being recorded.
class TalkNotePreview : public QWidget {
    Q_OBJECT
public:
    explicit TalkNotePreview(QWidget* parent = nullptr);
    ~TalkNotePreview() override;

    // Takes the camera's picture of `recorder` and shows it, giving back
    // that of the recorder shown before; none hides the circle. Showing the
    // same recorder again changes nothing.
    void show(VideoNoteRecorder* recorder);
    // Floats the circle over the window of the composer row, 178 points
    // above the row's top (that of `rowTop`), its trailing edge on that of
    // `rowEnd`, moving nothing in the row's layout.
    void placeOver(QWidget* rowTop, QWidget* rowEnd);
    QSize sizeHint() const override { return {168, 168}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void release();

    QPointer<VideoNoteRecorder> recorder_;
    QImage frame_;
};
