#include "design-system/ui/FigureView.h"

#include "ZazorKit/routes/ReferenceDate.h"
#include "design-system/ui/Animations.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtGui/QPainter>

FigureView::FigureView(std::chrono::milliseconds frameInterval, QWidget* parent)
    : QWidget(parent), timer_(new QTimer(this))
{
    timer_->setInterval(frameInterval);
    connect(timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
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
    updateTimer();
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
    paintFigure(painter, canvas, still ? 0 : ReferenceDate::seconds(QDateTime::currentDateTimeUtc()), still);
}

void FigureView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateTimer();
}

void FigureView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateTimer();
}

void FigureView::updateTimer()
{
    if (isVisible() && moves() && Animations::enabled())
        timer_->start();
    else
        timer_->stop();
}
