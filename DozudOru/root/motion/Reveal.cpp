/*
 * Runs one animation between 0 (closed) and 1 (open), which follow() turns into an opacity and a
 * height cap on the widget. setShown picks the starting point and whether to animate at all;
 * ticks, the end and immediate changes are all drawn through follow().
 */
#include "DozudOru/root/motion/Reveal.h"

#include "DozudOru/root/motion/Fade.h"
#include "DozudOru/root/motion/Motion.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

Reveal::Reveal(QWidget* widget) : QObject(widget), widget_(widget), shown_(!widget->isHidden())
{
    animation_.setDuration(durationMs);
    animation_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&animation_, &QVariantAnimation::valueChanged, this, &Reveal::follow);
    // The last tick still counts as running; only here does follow() see the animation stopped and
    // lift the cap.
    connect(&animation_, &QAbstractAnimation::finished, this, &Reveal::follow);
}

void Reveal::setShown(bool shown)
{
    if (shown == shown_) {
        // During a closing run, setVisible(false) would cut the fade short.
        if (!running())
            widget_->setVisible(shown_);
        return;
    }
    shown_ = shown;
    const QWidget* parent = widget_->parentWidget();
    const bool animate = parent && parent->isVisible() && !Motion::reduceMotion();
    const double from = running() ? animation_.currentValue().toDouble() : (shown_ ? 0.0 : 1.0);
    animation_.stop();
    if (!animate) {
        follow();
        return;
    }
    // Measured only when starting from rest: midway the widget's height is already capped.
    if (from == (shown_ ? 0.0 : 1.0))
        fullHeight_ = shown_ ? widget_->sizeHint().height() : widget_->height();
    animation_.setStartValue(from);
    animation_.setEndValue(shown_ ? 1.0 : 0.0);
    widget_->setVisible(true);
    animation_.start();
    follow();
}

void Reveal::follow()
{
    draw(widget_, running() ? std::optional(animation_.currentValue().toDouble()) : std::nullopt, fullHeight_, shown_);
}

void Reveal::draw(QWidget* widget, std::optional<double> at, int fullHeight, bool shown)
{
    Fade::draw(widget, at, shown);
    widget->setMaximumHeight(at ? std::max(0, int(std::lround(*at * fullHeight))) : QWIDGETSIZE_MAX);
}
