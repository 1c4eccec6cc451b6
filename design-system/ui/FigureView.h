#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <chrono>

class QWindow;

// Shows one drawn figure (an avatar, a pet, the mascot) at the largest size
// of the figure's aspect ratio that fits the widget, centred. A figure that
// moves is redrawn on its frame clock for as long as it is on screen (shown,
// in a window neither minimised nor hidden from view), animations are on and
// the figure does not stand still (by default while the program calms its
// motion, MotionCalm: with another program in front); it is
// drawn at the seconds since 2001, so figures of a kind move in step. A
// frame of the clock redraws only the figure's own rectangle, and only when
// what it draws differs from what is drawn. Otherwise it is drawn once,
// still. Figures are decorative: they take no focus and carry no accessible
// text.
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
    // Whether the figure stands still for now although animations are on:
    // by default while the program calms its motion (MotionCalm::calm).
    virtual bool standsStill() const;
    // Which drawing the moving figure shows at `t` (seconds since 2001):
    // moments of equal numbers draw the same, so the clock's frames between
    // them redraw nothing. By default each frame of the clock draws anew.
    virtual qint64 frameAt(double t) const;
    // Draws into a canvas of `size` at `t` seconds since 2001-01-01 UTC.
    virtual void paintFigure(QPainter& painter, const QSizeF& size, double t, bool still) const = 0;

    // The canvas the figure is drawn in: the largest of its aspect ratio
    // that fits the widget.
    QSizeF canvasSize() const;

    // After the figure changed: redraws, and starts or stops the motion.
    void figureChanged();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class FigureClock;

    // Whether the figure is where a user can see it: shown, in a window
    // that is not minimised and that the window system has not taken from
    // the screen.
    bool onScreen() const;
    // Follows the minimising and exposure of the window it is now in.
    void watchWindow();
    // Joins the frame clock where the figure may move, else leaves it.
    void follow();
    // The clock's frame at `now`: redrawn when it draws anew.
    void frame(double now);
    // How many of the clock's frames after `now`, up to `most`, pass before
    // the figure draws anew.
    int framesUntilChange(double now, int most) const;

    std::chrono::milliseconds frameInterval_;
    // The drawing on screen (frameAt) while it moves.
    qint64 drawnFrame_ = 0;
    QPointer<QWidget> window_;
    QPointer<QWindow> windowHandle_;
    // The window system took the window from the screen (its last exposure
    // exposed nothing).
    bool unexposed_ = false;
};
