/*
 * Fits a figure's canvas into the widget and decides when it is repainted. Showing, hiding, window
 * events, calm changes and figure changes all lead to one decision, which joins or leaves the
 * shared clock. Being held by that clock is what counts as animating, and painting asks the clock
 * rather than a flag. While joined, the number of the last drawing tells the clock which frames to
 * skip.
 */
#include "design-system/ui/FigureView.h"

#include "design-system/ui/AccessibleSilence.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/FigureClock.h"
#include "design-system/ui/MotionCalm.h"

#include <QtGui/QExposeEvent>
#include <QtGui/QPainter>
#include <QtGui/QWindow>

#include <cmath>
#include <limits>

FigureView::FigureView(std::chrono::milliseconds frameInterval, QWidget* parent)
    : QWidget(parent), frameInterval_(frameInterval)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    // Every figure is decoration: the texts beside it say what it shows.
    AccessibleSilence::apply(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const auto signal : {&MotionCalm::changed, &MotionCalm::reducedChanged})
        connect(&MotionCalm::shared(), signal, this, [this] {
            // Leaving the clock paints nothing by itself, so the update is what replaces the last
            // moving drawing with the still one.
            follow();
            update();
        });
}

FigureView::~FigureView()
{
    // The clock keeps plain pointers, so a figure has to be taken out before it is gone. An
    // interval of zero means it never joined one.
    if (frameInterval_.count() > 0)
        FigureClock::of(frameInterval_).leave(this);
}

bool FigureView::isAnimating() const
{
    return frameInterval_.count() > 0 && FigureClock::of(frameInterval_).holds(this);
}

int FigureView::heightForWidth(int width) const
{
    return qRound(width / aspectRatio());
}

QSize FigureView::sizeHint() const
{
    constexpr int height = 96;
    return {qRound(height * aspectRatio()), height};
}

qint64 FigureView::frameAt(double t) const
{
    // At 40 ms, t = 1.05 gives 1050 / 40 = 26.25, so drawing 26. The lower bound of 1 avoids
    // dividing by zero for a figure without a clock.
    return qint64(std::floor(t * 1000 / double(std::max<qint64>(1, frameInterval_.count()))));
}

QSizeF FigureView::canvasSize() const
{
    const double ratio = aspectRatio();
    QSizeF canvas(width(), width() / ratio);
    // With a ratio of 2 in a widget of 200 by 50, the full width would need a height of 100, so
    // the height decides and the canvas is 100 by 50.
    if (canvas.height() > height())
        canvas = QSizeF(height() * ratio, height());
    return canvas;
}

void FigureView::figureChanged()
{
    updateGeometry();
    follow();
    update();
}

void FigureView::paintEvent(QPaintEvent*)
{
    const QSizeF canvas = canvasSize();
    QPainter painter(this);
    painter.translate((width() - canvas.width()) / 2, (height() - canvas.height()) / 2);
    const bool still = !isAnimating();
    const double t = still ? 0 : FigureClock::now();
    // Noted for paints from any cause, so the clock does not repeat a drawing that is already on
    // screen.
    if (!still)
        drawnFrame_ = frameAt(t);
    paintFigure(painter, canvas, t, still);
}

void FigureView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Looked up at every show, since the widget may have been moved to another window while
    // hidden.
    watchWindow();
    follow();
}

void FigureView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    follow();
}

bool FigureView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle_ && event->type() == QEvent::Expose) {
        unexposed_ = !windowHandle_->isExposed();
        follow();
    } else if (watched == window_ && event->type() == QEvent::WindowStateChange) {
        follow();
    }
    return QWidget::eventFilter(watched, event);
}

void FigureView::watchWindow()
{
    QWidget* window = this->window();
    if (window_ != window) {
        if (window_)
            window_->removeEventFilter(this);
        window_ = window;
        window->installEventFilter(this);
    }
    QWindow* handle = window->windowHandle();
    if (windowHandle_ != handle) {
        if (windowHandle_)
            windowHandle_->removeEventFilter(this);
        windowHandle_ = handle;
        // What the former handle last reported says nothing about the new one, which counts as
        // exposed until an event tells otherwise.
        unexposed_ = false;
        if (handle)
            handle->installEventFilter(this);
    }
}

bool FigureView::onScreen() const
{
    return isVisible() && !window()->isMinimized() && !unexposed_;
}

bool FigureView::standsStill() const
{
    return MotionCalm::calm();
}

void FigureView::follow()
{
    if (frameInterval_.count() <= 0)
        return;
    FigureClock& clock = FigureClock::of(frameInterval_);
    if (!onScreen() || !moves() || !Animations::enabled() || standsStill()) {
        clock.leave(this);
        return;
    }
    // Joining again would reset the drawing number and cost a needless repaint.
    if (clock.holds(this))
        return;
    // Drawn still until now: the first frame draws it moving.
    drawnFrame_ = std::numeric_limits<qint64>::min();
    clock.join(this);
}

void FigureView::frame(double now)
{
    const qint64 drawing = frameAt(now);
    if (drawing == drawnFrame_)
        return;
    drawnFrame_ = drawing;
    update();
}

int FigureView::framesUntilChange(double now, int most) const
{
    const double step = double(frameInterval_.count()) / 1000.0;
    // If the number first differs three frames ahead, the answer is 3; if it differs in none
    // before the limit, the limit itself is returned.
    for (int frames = 1; frames < most; ++frames)
        if (frameAt(now + frames * step) != drawnFrame_)
            return frames;
    return most;
}
