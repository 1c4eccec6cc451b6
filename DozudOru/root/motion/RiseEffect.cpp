#include "DozudOru/root/motion/RiseEffect.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QPainter>

#include <cmath>

namespace rise_effect {

// A widget that paints itself anew without any event (a clock, a drawn
// figure) shows its new look after this long at the latest.
constexpr qint64 pictureKeptMs = 120;

// What changes how a widget within the rising one looks.
bool changesTheLook(QEvent::Type type)
{
    switch (type) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::LanguageChange:
    case QEvent::ZOrderChange:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Timer:
        return true;
    default:
        return false;
    }
}

}  // namespace rise_effect

RiseEffect::RiseEffect(double offset, QWidget* widget) : QGraphicsEffect(widget), widget_(widget), offset_(offset)
{
    watch(widget);
}

void RiseEffect::watch(QObject* object)
{
    if (!object || !object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watch(child);
}

bool RiseEffect::eventFilter(QObject* watched, QEvent* event)
{
    if (rise_effect::changesTheLook(event->type())) {
        stale_ = true;
        if (event->type() == QEvent::ChildAdded)
            watch(static_cast<QChildEvent*>(event)->child());
    }
    return QGraphicsEffect::eventFilter(watched, event);
}

void RiseEffect::rise(std::chrono::milliseconds delay, std::chrono::milliseconds duration)
{
    if (duration.count() <= 0) {
        settle();
        return;
    }
    delete animation_;
    animation_ = new QVariantAnimation(this);
    animation_->setStartValue(progressLeft_);
    animation_->setEndValue(0.0);
    animation_->setDuration(int(duration.count()));
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setProgressLeft(value.toDouble()); });
    QTimer::singleShot(delay, animation_, [animation = animation_] { animation->start(QAbstractAnimation::DeleteWhenStopped); });
}

void RiseEffect::settle()
{
    // Deleting it also drops a start that still waits for its delay.
    delete animation_;
    setProgressLeft(0.0);
}

QRectF RiseEffect::boundingRectFor(const QRectF& rect) const
{
    return rect.adjusted(0, 0, 0, offset_);
}

void RiseEffect::draw(QPainter* painter)
{
    if (progressLeft_ == 0.0) {
        drawSource(painter);
        return;
    }
    // Waiting for its delay it shows nothing, and so costs nothing: the
    // sections that come in together first paint each in a frame of its own.
    if (!widget_ || opacity() <= 0.0)
        return;
    // Only the part that can show, drawn again at each frame: a tall section
    // of a long list drawn whole would cost its full height every time. The
    // strip above it comes too, as the offset moves it into view. A widget
    // rendered while hidden has no visible part and is drawn whole.
    const QRect visible = widget_->visibleRegion().boundingRect();
    const QRect shown = visible.isEmpty()
        ? widget_->rect()
        : visible.adjusted(0, -int(std::ceil(offset_)), 0, 0) & widget_->rect();
    if (shown.isEmpty())
        return;
    const QPixmap& pixmap = pictureOf(shown);
    painter->save();
    painter->setOpacity(painter->opacity() * opacity());
    painter->drawPixmap(QPointF(shown.topLeft()) + QPointF(0, offset()), pixmap);
    painter->restore();
}

// Drawing the widget is what a frame of the rise costs: the picture of the
// last frame serves while the widget shows the same.
const QPixmap& RiseEffect::pictureOf(const QRect& shown)
{
    const qreal ratio = widget_->devicePixelRatioF();
    if (!stale_ && !picture_.isNull() && pictured_ == shown && picture_.devicePixelRatio() == ratio
        && taken_.isValid() && !taken_.hasExpired(rise_effect::pictureKeptMs))
        return picture_;
    picture_ = widget_->grab(shown);
    pictured_ = shown;
    taken_.start();
    // What drawing it sent (sizes settled on the way) is in the picture.
    stale_ = false;
    return picture_;
}

void RiseEffect::setProgressLeft(double left)
{
    if (left == progressLeft_)
        return;
    progressLeft_ = left;
    update();
    if (left == 0.0)
        Q_EMIT risen();
}
