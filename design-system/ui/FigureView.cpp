#include "design-system/ui/FigureView.h"

#include "design-system/ui/Animations.h"
#include "design-system/ui/FigureClock.h"
#include "design-system/ui/MotionCalm.h"

#include <QtGui/QPainter>

FigureView::FigureView(std::chrono::milliseconds frameInterval, QWidget* parent)
    : QWidget(parent), frameInterval_(frameInterval)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&MotionCalm::shared(), &MotionCalm::changed, this, [this] {
        follow();
        update();
    });
}

FigureView::~FigureView()
{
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

void FigureView::figureChanged()
{
    updateGeometry();
    follow();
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
    paintFigure(painter, canvas, still ? 0 : FigureClock::now(), still);
}

void FigureView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    follow();
}

void FigureView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    follow();
}

void FigureView::follow()
{
    if (frameInterval_.count() <= 0)
        return;
    FigureClock& clock = FigureClock::of(frameInterval_);
    if (!isVisible() || !moves() || !Animations::enabled() || MotionCalm::calm()) {
        clock.leave(this);
        return;
    }
    if (clock.holds(this))
        return;
    const std::chrono::duration<double> span = motionSpan();
    restsAt_ = span.count() > 0 ? restingMoment(FigureClock::now() + span.count()) : 0;
    clock.join(this);
}

void FigureView::frame(double now)
{
    if (restsAt_ > 0 && now >= restsAt_)
        FigureClock::of(frameInterval_).leave(this);
    update();
}
