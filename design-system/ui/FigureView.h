#pragma once

#include <QtWidgets/QWidget>

#include <chrono>

// Shows one drawn figure (an avatar, a pet, the mascot) at the largest size
// of the figure's aspect ratio that fits the widget, centred. A figure that
// moves is redrawn on its frame clock while it is on screen, animations are
// on and the program does not calm its motion (MotionCalm: with another
// program in front it stands still, so a window in the background costs
// nothing); it is drawn at the seconds since 2001, so figures of a kind
// move in step. A figure whose motion has a span comes to rest once that
// span has passed since its motion began (shown, changed, or its motion
// allowed again), at a moment where its moving drawing is its still one,
// and then costs nothing more, like any other animation that has played.
// Otherwise it is drawn once, still.
// Figures are decorative: they take no focus and carry no accessible text.
class FigureView : public QWidget {
    Q_OBJECT
public:
    ~FigureView() override;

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
    // How long the figure moves before it comes to rest; zero: for as long
    // as it is on screen.
    virtual std::chrono::milliseconds motionSpan() const { return std::chrono::milliseconds(0); }
    // The first moment at or after `t` (seconds since 2001) at which the
    // moving figure is drawn as the still one, so that it stops there
    // without a jump.
    virtual double restingMoment(double t) const { return t; }
    // Draws into a canvas of `size` at `t` seconds since 2001-01-01 UTC.
    virtual void paintFigure(QPainter& painter, const QSizeF& size, double t, bool still) const = 0;

    // After the figure changed: redraws, and starts or stops the motion.
    void figureChanged();

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class FigureClock;

    // Joins the frame clock where the figure may move, else leaves it.
    void follow();
    // The clock's frame at `now`: redrawn, and brought to rest once its
    // span has passed.
    void frame(double now);

    std::chrono::milliseconds frameInterval_;
    // When the motion under way comes to rest; 0: it does not.
    double restsAt_ = 0;
};
