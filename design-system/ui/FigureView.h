#pragma once

#include <QtWidgets/QWidget>

#include <chrono>

class QTimer;

// Shows one drawn figure (an avatar, a pet, the mascot) at the largest size
// of the figure's aspect ratio that fits the widget, centred. A figure that
// moves is redrawn by a timer while it is shown and animations are on;
// otherwise it is drawn once, still. Figures are decorative: they take no
// focus and carry no accessible text.
class FigureView : public QWidget {
    Q_OBJECT
public:
    // Whether the figure is being redrawn to move.
    bool isAnimating() const;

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

private:
    void updateTimer();

    QTimer* timer_;
};
