#include "DozudOru/root/motion/RiseEffect.h"

#include <QtCore/QTimer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QPainter>

#include <cmath>

RiseEffect::RiseEffect(double offset, QWidget* widget) : QGraphicsEffect(widget), widget_(widget), offset_(offset) {}

void RiseEffect::rise(std::chrono::milliseconds delay, std::chrono::milliseconds duration)
{
    if (duration.count() <= 0) {
        settle();
        return;
    }
    delete animation_;
    animation_ = new QVariantAnimation(this);
    animation_->setStartValue(progressLeft_);
    animation_->setEndValue(0.0);
    animation_->setDuration(int(duration.count()));
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setProgressLeft(value.toDouble()); });
    QTimer::singleShot(delay, animation_, [animation = animation_] { animation->start(QAbstractAnimation::DeleteWhenStopped); });
}

void RiseEffect::settle()
{
    // Deleting it also drops a start that still waits for its delay.
    delete animation_;
    setProgressLeft(0.0);
}

QRectF RiseEffect::boundingRectFor(const QRectF& rect) const
{
    return rect.adjusted(0, 0, 0, offset_);
}

void RiseEffect::draw(QPainter* painter)
{
    if (progressLeft_ == 0.0) {
        drawSource(painter);
        return;
    }
    // Waiting for its delay it shows nothing, and so costs nothing: the
    // sections that come in together first paint each in a frame of its own.
    if (!widget_ || opacity() <= 0.0)
        return;
    // Only the part that can show, drawn again at each frame: a tall section
    // of a long list drawn whole would cost its full height every time. The
    // strip above it comes too, as the offset moves it into view. A widget
    // rendered while hidden has no visible part and is drawn whole.
    const QRect visible = widget_->visibleRegion().boundingRect();
    const QRect shown = visible.isEmpty()
        ? widget_->rect()
        : visible.adjusted(0, -int(std::ceil(offset_)), 0, 0) & widget_->rect();
    if (shown.isEmpty())
        return;
    const QPixmap pixmap = widget_->grab(shown);
    painter->save();
    painter->setOpacity(painter->opacity() * opacity());
    painter->drawPixmap(QPointF(shown.topLeft()) + QPointF(0, offset()), pixmap);
    painter->restore();
}

void RiseEffect::setProgressLeft(double left)
{
    if (left == progressLeft_)
        return;
    progressLeft_ = left;
    update();
    if (left == 0.0)
        Q_EMIT risen();
}
