#include "DozudOru/root/motion/SpringFade.h"

#include "DozudOru/root/motion/Fade.h"
#include "DozudOru/root/motion/Motion.h"
#include "design-system/ui/SpringValue.h"

#include <QtWidgets/QWidget>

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
    const bool running = value_->running();
    Fade::draw(widget_, running ? std::optional(value_->at()) : std::nullopt, shown());
    if (!running)
        Q_EMIT landed();
}
