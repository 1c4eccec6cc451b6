#include "design-system/ui/FigureView.h"

#include "design-system/ui/Animations.h"

#include <QtCore/QTimer>
#include <QtGui/QPainter>

FigureView::FigureView(std::chrono::milliseconds frameInterval, QWidget* parent)
    : QWidget(parent), timer_(new QTimer(this))
{
    timer_->setInterval(frameInterval);
    connect(timer_, &QTimer::timeout, this, &FigureView::frame);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

bool FigureView::isAnimating() const
{
    return timer_->isActive();
}

void FigureView::setMotionLength(std::chrono::milliseconds length)
{
    motionLength_ = length;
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

void FigureView::figureChanged()
{
    updateGeometry();
    play();
    update();
}

void FigureView::paintEvent(QPaintEvent*)
{
    const double ratio = aspectRatio();
    QSizeF canvas(width(), width() / ratio);
    if (canvas.height() > height())
        canvas = QSizeF(height() * ratio, height());
    QPainter painter(this);
    painter.translate((width() - canvas.width()) / 2, (height() - canvas.height()) / 2);
    const bool still = !isAnimating();
    paintFigure(painter, canvas, still ? 0 : double(motion_.elapsed()) / 1000.0, still);
}

void FigureView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    play();
}

void FigureView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    timer_->stop();
}

void FigureView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (!isAnimating())
        play();
}

void FigureView::play()
{
    if (isVisible() && moves() && Animations::enabled()) {
        motion_.start();
        timer_->start();
    } else {
        timer_->stop();
    }
}

void FigureView::frame()
{
    // The last frame is the still one.
    if (motion_.elapsed() >= motionLength_.count())
        timer_->stop();
    update();
}
