#include "DozudOru/root/motion/RiseEffect.h"

#include <QtCore/QTimer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QPainter>

RiseEffect::RiseEffect(double offset, QObject* parent) : QGraphicsEffect(parent), offset_(offset) {}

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
    QPoint origin;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &origin);
    painter->save();
    painter->setOpacity(painter->opacity() * opacity());
    painter->drawPixmap(origin + QPointF(0, offset()), pixmap);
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
