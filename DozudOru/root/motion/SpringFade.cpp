#include "DozudOru/root/motion/SpringFade.h"

#include "DozudOru/root/motion/Motion.h"
#include "design-system/ui/SpringValue.h"

#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace spring_fade {

// Whether the widget shows as far as it is concerned: its window may not be
// on screen yet.
bool showing(const QWidget* widget)
{
    return widget->parentWidget() ? widget->isVisibleTo(widget->parentWidget()) : widget->isVisible();
}

}  // namespace spring_fade

SpringFade::SpringFade(QWidget* widget, SpringMotion spring)
    : QObject(widget), widget_(widget), value_(new SpringValue(spring, spring_fade::showing(widget) ? 1 : 0, this))
{
    connect(value_, &SpringValue::moved, this, &SpringFade::follow);
}

bool SpringFade::shown() const
{
    return value_->target() == 1;
}

bool SpringFade::running() const
{
    return value_->running();
}

void SpringFade::setShown(bool shown)
{
    const bool visible = spring_fade::showing(widget_);
    if (shown == this->shown() && (running() || visible == shown))
        return;
    // At rest it starts from what shows now (someone else may have shown or
    // hidden the widget); midway it turns from where it stands.
    if (!running())
        value_->moveTo(visible ? 1 : 0, false);
    if (shown)
        widget_->setVisible(true);
    value_->moveTo(shown ? 1 : 0, !Motion::reduceMotion());
    // Drawn where it starts now, before the spring's first step.
    if (value_->running())
        follow();
}

void SpringFade::follow()
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget_->graphicsEffect());
    if (!value_->running()) {
        if (effect)
            widget_->setGraphicsEffect(nullptr);
        widget_->setVisible(shown());
        Q_EMIT landed();
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget_);
        widget_->setGraphicsEffect(effect);
    }
    effect->setOpacity(std::clamp(value_->at(), 0.0, 1.0));
}
