/*
 * Draws a widget scaled and faded by a progress that a spring drives between 0 and 1. setPressed()
 * enables the effect and starts the spring, a move stores the progress and asks for a repaint, and
 * landing at 0 turns the effect off again.
 */
#include "DozudOru/islands/PressStyle.h"

#include "design-system/ui/Animations.h"
#include "design-system/ui/SpringValue.h"

#include <QtGui/QPainter>

namespace press_style {

// A spring with a quick response and some bounce.
constexpr SpringMotion spring{0.22, 0.65};

} // namespace press_style

PressStyle::PressStyle(QObject* parent)
    : QGraphicsEffect(parent), spring_(new SpringValue(press_style::spring, 0, this))
{
    connect(spring_, &SpringValue::moved, this, [this] {
        progress_ = spring_->at();
        update();
    });
    // At rest the button paints as if it had no effect at all.
    connect(spring_, &SpringValue::landed, this, [this] { setEnabled(progress_ != 0); });
    setEnabled(false);
}

void PressStyle::setPressed(bool pressed)
{
    if (pressed == pressed_)
        return;
    pressed_ = pressed;
    const qreal target = pressed ? 1.0 : 0.0;
    // Enabled before the move, so that a landing at 0 reported from within it still has the last
    // word.
    setEnabled(true);
    spring_->moveTo(target, Animations::enabled());
}

qreal PressStyle::scale() const
{
    return 1.0 - (1.0 - pressedScale) * progress_;
}

qreal PressStyle::opacity() const
{
    // Clamped because the spring overshoots: at progress -0.1 the bare sum would be 1.018.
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
    // Moving the centre to the origin and back makes the scale shrink the button towards its
    // middle, not its top left corner.
    painter->translate(centre);
    painter->scale(scale(), scale());
    painter->translate(-centre);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    drawSource(painter);
    painter->restore();
}
