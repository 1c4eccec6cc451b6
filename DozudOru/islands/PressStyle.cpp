#include "DozudOru/islands/PressStyle.h"

#include "design-system/ui/Animations.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QPainter>

namespace press_style {

// A spring with a quick response and some bounce.
constexpr std::chrono::milliseconds response{220};

} // namespace press_style

PressStyle::PressStyle(QObject* parent) : QGraphicsEffect(parent), animation_(new QVariantAnimation(this))
{
    animation_->setEasingCurve(QEasingCurve::OutBack);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toReal();
        update();
    });
    // At rest the button paints as if it had no effect at all.
    connect(animation_, &QVariantAnimation::finished, this, [this] { setEnabled(progress_ != 0); });
    setEnabled(false);
}

void PressStyle::setPressed(bool pressed)
{
    if (pressed == pressed_)
        return;
    pressed_ = pressed;
    const qreal target = pressed ? 1.0 : 0.0;
    animation_->stop();
    setEnabled(true);
    const auto duration = Animations::duration(press_style::response);
    if (duration.count() <= 0) {
        progress_ = target;
        setEnabled(pressed);
        update();
        return;
    }
    animation_->setDuration(int(duration.count()));
    animation_->setStartValue(progress_);
    animation_->setEndValue(target);
    animation_->start();
}

qreal PressStyle::scale() const
{
    return 1.0 - (1.0 - pressedScale) * progress_;
}

qreal PressStyle::opacity() const
{
    return qBound(0.0, 1.0 - (1.0 - pressedOpacity) * progress_, 1.0);
}

void PressStyle::draw(QPainter* painter)
{
    if (progress_ == 0) {
        drawSource(painter);
        return;
    }
    const QRectF bounds = boundingRectFor(sourceBoundingRect(Qt::LogicalCoordinates));
    const QPointF centre = bounds.center();
    painter->save();
    painter->setOpacity(painter->opacity() * opacity());
    painter->translate(centre);
    painter->scale(scale(), scale());
    painter->translate(-centre);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    drawSource(painter);
    painter->restore();
}
