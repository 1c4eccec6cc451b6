/*
 * Picks the idle or waving sprite from the bundled atlas and paints it tilted about a point right
 * of the widget's centre. Painting and spriteBounds() share the same constants and centre(), so
 * the reported bounds match what is drawn.
 */
#include "DozudOru/guest/FirstTaskMascot.h"

#include "ZazorWorld/atlas/WorldAtlas.h"
#include "design-system/ui/AccessibleSilence.h"

#include <QtGui/QPainter>
#include <QtGui/QTransform>

namespace first_task_mascot {
constexpr QSizeF drawn{65, 60};
constexpr qreal tilt = -12; // degrees; negative turns anticlockwise on screen
constexpr qreal shift = 12; // to the right, after the tilt
constexpr QSize frame{55, 70};

QPointF centre(const QRect& frame)
{
    // QRectF keeps the half pixel: a 55 by 70 frame has its centre at 27.5, 35, and the shift
    // makes it 39.5, 35.
    return QRectF(frame).center() + QPointF(shift, 0);
}

// Where the tilted sprite lands, turned about the origin.
QRectF tilted()
{
    QTransform turn;
    turn.rotate(tilt);
    // The upright box around the turned 65 by 60 sprite is about 76 by 72, larger than the frame
    // both ways.
    return turn.mapRect(QRectF(QPointF(-drawn.width() / 2, -drawn.height() / 2), drawn));
}
} // namespace first_task_mascot

QSize FirstTaskMascot::frame()
{
    return first_task_mascot::frame;
}

QRectF FirstTaskMascot::spriteBounds() const
{
    return first_task_mascot::tilted().translated(first_task_mascot::centre(rect()));
}

FirstTaskMascot::FirstTaskMascot(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("first-task-guide.mascot"));
    setFixedSize(frame());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    AccessibleSilence::apply(this);
    setWaving(false);
}

void FirstTaskMascot::setWaving(bool waving)
{
    const WorldAtlas* atlas = WorldAtlas::bundled();
    // No atlas, or no such image, gives a null sprite, and the widget hides below.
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
    // The widget's own bounds cut the sprite to the frame.
    painter.translate(first_task_mascot::centre(rect()));
    // Moving before turning keeps the shift horizontal; the other order would tilt it too.
    painter.rotate(first_task_mascot::tilt);
    const QSizeF size = first_task_mascot::drawn;
    painter.drawImage(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), sprite_);
}
