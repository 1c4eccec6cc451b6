#include "DozudOru/root/motion/ScrollGlide.h"

#include "design-system/ui/Animations.h"

#include <QtCore/QVariantAnimation>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace scroll_glide {

constexpr const char* name = "scrollGlide";

} // namespace scroll_glide

void ScrollGlide::to(QScrollBar* bar, int target, std::chrono::milliseconds duration)
{
    target = std::clamp(target, bar->minimum(), bar->maximum());
    // One glide a bar: the one under way gives way to this one.
    delete bar->findChild<QVariantAnimation*>(QLatin1String(scroll_glide::name), Qt::FindDirectChildrenOnly);
    const auto time = Animations::duration(duration);
    if (time.count() <= 0 || bar->value() == target) {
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
