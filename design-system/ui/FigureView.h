#pragma once

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QWidget>

#include <chrono>

class QTimer;

// Shows one drawn figure (an avatar, a pet, the mascot) at the largest size
// of the figure's aspect ratio that fits the widget, centred. A figure that
// moves plays its motion once when it comes on screen, when it changes and
// when the pointer comes over it, while animations are on, and then rests,
// drawn still, so that a figure left on screen costs nothing; otherwise it
// is drawn once, still. Figures are decorative: they take no focus and
// carry no accessible text.
class FigureView : public QWidget {
    Q_OBJECT
public:
    // Whether the figure is being redrawn to move.
    bool isAnimating() const;
    // How long one motion plays before the figure rests.
    void setMotionLength(std::chrono::milliseconds length);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    FigureView(std::chrono::milliseconds frameInterval, QWidget* parent);

    // Width divided by height.
    virtual double aspectRatio() const = 0;
    virtual bool moves() const = 0;
    // Draws into a canvas of `size` at `t` seconds since 2001-01-01 UTC.
    virtual void paintFigure(QPainter& painter, const QSizeF& size, double t, bool still) const = 0;

    // After the figure changed: redraws, and starts or stops the timer.
    void figureChanged();

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    // Plays the motion from its start, where the figure may move.
    void play();
    void frame();

    QTimer* timer_;
    // One breath of the mascot, which ends in its still pose.
    std::chrono::milliseconds motionLength_{3200};
    QElapsedTimer motion_;
};
