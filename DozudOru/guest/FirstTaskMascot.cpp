#include "DozudOru/guest/FirstTaskMascot.h"

#include "ZazorWorld/atlas/WorldAtlas.h"

#include <QtGui/QPainter>
#include <QtGui/QTransform>

namespace first_task_mascot {
constexpr QSizeF drawn{65, 60};
constexpr qreal tilt = -12; // degrees; negative turns anticlockwise on screen

// Where the tilted sprite lands, turned about the origin.
QRectF tilted()
{
    QTransform turn;
    turn.rotate(tilt);
    return turn.mapRect(QRectF(QPointF(-drawn.width() / 2, -drawn.height() / 2), drawn));
}
} // namespace first_task_mascot

QSize FirstTaskMascot::frame()
{
    return first_task_mascot::tilted().size().toSize() + QSize(2, 2);
}

QRectF FirstTaskMascot::spriteBounds() const
{
    return first_task_mascot::tilted().translated(QRectF(rect()).center());
}

FirstTaskMascot::FirstTaskMascot(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("first-task-guide.mascot"));
    setFixedSize(frame());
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
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.translate(QRectF(rect()).center());
    painter.rotate(first_task_mascot::tilt);
    const QSizeF size = first_task_mascot::drawn;
    painter.drawImage(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), sprite_);
}
