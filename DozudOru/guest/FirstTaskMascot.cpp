#include "DozudOru/guest/FirstTaskMascot.h"

#include "ZazorWorld/atlas/WorldAtlas.h"

#include <QtGui/QPainter>

namespace first_task_mascot {
constexpr QSize frame{55, 70};
constexpr QSizeF drawn{65, 60};
constexpr qreal tilt = -12; // degrees; negative turns anticlockwise on screen
constexpr qreal shift = 12;
} // namespace first_task_mascot

FirstTaskMascot::FirstTaskMascot(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("first-task-guide.mascot"));
    setFixedSize(first_task_mascot::frame);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWaving(false);
}

void FirstTaskMascot::setWaving(bool waving)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    sprite_ = atlas ? atlas->image(waving ? QStringLiteral("vovuvado/wave") : QStringLiteral("vovuvado/idle")) : QImage();
    setVisible(!sprite_.isNull());
    update();
}

void FirstTaskMascot::paintEvent(QPaintEvent*)
{
    if (sprite_.isNull())
        return;
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QPointF centre = QRectF(rect()).center() + QPointF(first_task_mascot::shift, 0);
    painter.translate(centre);
    painter.rotate(first_task_mascot::tilt);
    const QSizeF size = first_task_mascot::drawn;
    painter.drawImage(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), sprite_);
}
