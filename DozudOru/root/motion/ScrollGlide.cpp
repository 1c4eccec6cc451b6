/*
 * Moves a scroll bar with at most one animation per bar, kept as a named child of the bar, so no
 * other state is held and the animation dies with its bar. A new request clamps its target and
 * stops the running glide, then either jumps or restarts the same child from the bar's present
 * value. The queries look that child up again and read its state.
 */
#include "DozudOru/root/motion/ScrollGlide.h"

#include "DozudOru/root/motion/Motion.h"

#include <QtCore/QVariantAnimation>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace scroll_glide {

const char* const name = "scrollGlide";

QVariantAnimation* glideOf(const QScrollBar* bar)
{
    return bar->findChild<QVariantAnimation*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

}  // namespace scroll_glide

namespace ScrollGlide {

void to(QScrollBar* bar, int value, Curve curve)
{
    using namespace scroll_glide;
    // In a range of 0 to 500, a request for 900 becomes 500 here, so the comparison below and
    // target() work with a value the bar can reach.
    const int end = std::clamp(value, bar->minimum(), bar->maximum());
    QVariantAnimation* glide = glideOf(bar);
    // Stopped before the jump as well: a glide still running would overwrite the value with its
    // next step.
    if (glide)
        glide->stop();
    if (Motion::reduceMotion() || !bar->window()->isVisible() || end == bar->value() || curve.duration.count() <= 0) {
        bar->setValue(end);
        return;
    }
    // A finished glide stays on the bar and is reused, so valueChanged is connected once per bar.
    if (!glide) {
        glide = new QVariantAnimation(bar);
        glide->setObjectName(QLatin1String(name));
        QObject::connect(glide, &QVariantAnimation::valueChanged, bar,
                         [bar](const QVariant& at) { bar->setValue(at.toInt()); });
    }
    glide->setDuration(int(curve.duration.count()));
    glide->setEasingCurve(curve.easing);
    glide->setStartValue(bar->value());
    glide->setEndValue(end);
    glide->start();
}

void stop(QScrollBar* bar)
{
    if (QVariantAnimation* glide = scroll_glide::glideOf(bar))
        glide->stop();
}

bool gliding(const QScrollBar* bar)
{
    const QVariantAnimation* glide = scroll_glide::glideOf(bar);
    return glide && glide->state() == QAbstractAnimation::Running;
}

int target(const QScrollBar* bar)
{
    // The animation keeps its end value after it stops, so that value counts only while gliding;
    // the bar may have been moved since.
    return gliding(bar) ? scroll_glide::glideOf(bar)->endValue().toInt() : bar->value();
}

}  // namespace ScrollGlide
