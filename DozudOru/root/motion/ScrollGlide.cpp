#include "DozudOru/root/motion/ScrollGlide.h"

#include "DozudOru/root/motion/Motion.h"
#include "design-system/ui/Animations.h"

#include <QtCore/QVariantAnimation>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace scroll_glide {

constexpr const char* name = "scrollGlide";

QVariantAnimation* glideOf(const QScrollBar* bar)
{
    return bar->findChild<QVariantAnimation*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

} // namespace scroll_glide

void ScrollGlide::to(QScrollBar* bar, int target, std::chrono::milliseconds duration)
{
    target = std::clamp(target, bar->minimum(), bar->maximum());
    // One glide a bar: the one under way gives way to this one. It goes
    // later, since this may be called from inside its own step.
    if (QVariantAnimation* old = scroll_glide::glideOf(bar)) {
        old->stop();
        old->setObjectName(QString());
        old->deleteLater();
    }
    const auto time = Animations::duration(duration);
    if (time.count() <= 0 || Motion::reduceMotion() || !bar->isVisible() || bar->value() == target) {
        bar->setValue(target);
        return;
    }
    auto* glide = new QVariantAnimation(bar);
    glide->setObjectName(QLatin1String(scroll_glide::name));
    glide->setEasingCurve(QEasingCurve::InOutQuad);
    glide->setStartValue(bar->value());
    glide->setEndValue(target);
    glide->setDuration(int(time.count()));
    QObject::connect(glide, &QVariantAnimation::valueChanged, bar,
                     [bar](const QVariant& value) { bar->setValue(value.toInt()); });
    glide->start(QAbstractAnimation::DeleteWhenStopped);
}

bool ScrollGlide::gliding(const QScrollBar* bar)
{
    const QVariantAnimation* glide = scroll_glide::glideOf(bar);
    return glide && glide->state() == QAbstractAnimation::Running;
}

int ScrollGlide::target(const QScrollBar* bar)
{
    return gliding(bar) ? scroll_glide::glideOf(bar)->endValue().toInt() : bar->value();
}
