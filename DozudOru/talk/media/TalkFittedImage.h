#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QLabel>

// A picture scaled to fit its widget, centred, its aspect kept.
class TalkFittedImage : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    // Where the picture is drawn, in the widget's coordinates; empty
    // without one.
    QRect shownRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF shownArea() const;

    QImage image_;
};
