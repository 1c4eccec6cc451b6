#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QScrollArea>

#include <optional>

class QLabel;

// A picture fitted to its view that magnifies from 1× to 5×: a touchpad
// pinch zooms, a double click toggles 1× and 2×, a single click is
// reported unless the pointer travelled 10 points or more between press
// and release (that is the gallery's drag). While magnified it scrolls both
// ways.
class TalkZoomImage : public QScrollArea {
    Q_OBJECT
public:
    explicit TalkZoomImage(const QImage& image, QWidget* parent = nullptr);

    double scale() const { return scale_; }
    void setScale(double scale);

Q_SIGNALS:
    void zoomedChanged(bool zoomed);
    void tapped();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void relayout();

    QImage image_;
    QLabel* picture_;
    double scale_ = 1.0;
    // The running pinch's magnification so far.
    double pinch_ = 1.0;
    bool pendingTap_ = false;
    // Where the last press went down, on the screen: the picture itself
    // moves with a drag of the gallery.
    std::optional<QPointF> pressedAt_;
};
