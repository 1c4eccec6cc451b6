#pragma once

#include "DozudOru/islands/PressButton.h"

class SpringValue;

// The check square of a task row: 24 points with continuous 8-point
// corners, filled in the success colour with a check mark and grown to
// 1.08 when done, an empty square with a strong border when not. Its tap
// target reaches 8 points beyond the square on every side. Screen readers
// read the done state as its checked state.
class IslandTaskCheck : public PressButton {
    Q_OBJECT
public:
    static constexpr int side = 24;
    static constexpr int reach = 8;

    explicit IslandTaskCheck(QWidget* parent = nullptr);

    bool isDone() const { return done_; }
    void setDone(bool done);
    // The scale the square is drawn at right now.
    qreal squareScale() const;
    // How far the check mark has come in: 0 gone, 1 whole (at full size
    // and opacity); it grows from 40 % as it fades in, on the square's
    // spring, so it passes its whole a little before settling.
    qreal markShown() const;
    // The square's frame in window coordinates.
    QRectF squareInWindow() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // The item's state decides, not the press.
    void nextCheckState() override {}

private:
    // 0 open, 1 done.
    SpringValue* spring_;
    bool done_ = false;
};
