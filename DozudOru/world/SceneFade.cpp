/*
 * Crossfades a widget by covering it with a grabbed picture of itself, whose opacity falls as a
 * spring runs from 0 to 1. The overlay is a direct child of the scene, which is how a running one
 * is found again, and it deletes itself when the spring lands.
 */
#include "DozudOru/world/SceneFade.h"

#include "DozudOru/root/motion/Motion.h"
#include "design-system/ui/SpringValue.h"

#include <QtGui/QPainter>

#include <algorithm>

void SceneFade::start(QWidget* scene, SpringMotion spring)
{
    if (Motion::reduceMotion() || !scene->isVisible() || scene->size().isEmpty())
        return;
    // The still holds a fade under way as well: what shows is what fades.
    QPixmap still = scene->grab();
    // Only after the grab, which needs the old overlay in place; deleting null is harmless.
    delete over(scene);
    new SceneFade(scene, std::move(still), spring);
}

SceneFade* SceneFade::over(const QWidget* scene)
{
    return scene->findChild<SceneFade*>(QString(), Qt::FindDirectChildrenOnly);
}

SceneFade::SceneFade(QWidget* scene, QPixmap still, SpringMotion spring)
    : QWidget(scene), still_(std::move(still)), value_(new SpringValue(spring, 0, this))
{
    setObjectName(QStringLiteral("scene.fade"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(scene->rect());
    connect(value_, &SpringValue::moved, this, qOverload<>(&QWidget::update));
    connect(value_, &SpringValue::landed, this, &QObject::deleteLater);
    show();
    raise();
    value_->moveTo(1, true);
}

void SceneFade::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A spring at 0.25 paints at 0.75; one past 1 stays at 0.
    painter.setOpacity(std::clamp(1.0 - value_->at(), 0.0, 1.0));
    painter.drawPixmap(0, 0, still_);
}
