#include "DozudOru/root/motion/RiseEffect.h"

#include <QtCore/QEvent>
#include <QtCore/QList>
#include <QtCore/QTimer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QBrush>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtGui/QRegion>

#include <cmath>
#include <utility>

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

// Whether Qt trusts `widget` to paint all of its rectangle itself.
bool paintsWhole(const QWidget* widget)
{
    if (widget->testAttribute(Qt::WA_OpaquePaintEvent) || widget->testAttribute(Qt::WA_PaintOnScreen))
        return true;
    const QBrush& fill = widget->palette().brush(widget->backgroundRole());
    return widget->autoFillBackground() && fill.style() != Qt::NoBrush && fill.isOpaque();
}

// What the widgets within `widget` that paint whole cover, in its
// coordinates: what its ancestors leave unpainted beneath it.
QRegion wholePainted(const QWidget* widget)
{
    QRegion covered;
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || !child->isVisible() || child->isWindow())
            continue;
        QRegion region = child->graphicsEffect() == nullptr && paintsWhole(child) ? QRegion(child->rect()) : wholePainted(child);
        if (!child->mask().isEmpty())
            region &= child->mask();
        covered += region.translated(child->pos());
    }
    return covered & widget->rect();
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
    const QEasingCurve ease(QEasingCurve::OutCubic);
    run(delay, duration, [ease](double progress) { return ease.valueForProgress(progress); });
}

void RiseEffect::rise(std::chrono::milliseconds delay, SpringMotion spring)
{
    run(delay, spring.settle(), [spring](double progress) { return spring.atProgress(progress); });
}

// `shape` takes the time's share, 0 to 1, to the share of the way done.
void RiseEffect::run(std::chrono::milliseconds delay, std::chrono::milliseconds duration,
                     std::function<double(double)> shape)
{
    if (duration.count() <= 0) {
        settle();
        return;
    }
    delete animation_;
    animation_ = new QVariantAnimation(this);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(int(duration.count()));
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this, left = progressLeft_, shape = std::move(shape)](const QVariant& value) {
                setProgressLeft(value.toDouble() >= 1.0 ? 0.0 : left * (1.0 - shape(value.toDouble())));
            });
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
    if (widget_)
        drawBeneath(painter);
    // Waiting for its delay it shows nothing, and so costs nothing: the
    // sections that come in together first paint each in a frame of its own.
    if (!widget_ || opacity() <= 0.0)
        return;
    const QRect shown = shownPart();
    if (shown.isEmpty())
        return;
    const QPixmap& pixmap = pictureOf(shown);
    painter->save();
    painter->setOpacity(painter->opacity() * opacity());
    painter->drawPixmap(QPointF(shown.topLeft()) + QPointF(0, offset()), pixmap);
    painter->restore();
}

// Only the part that can show, drawn again at each frame: a tall section of
// a long list drawn whole would cost its full height every time. The strip
// above it comes too, as the offset moves it into view. A widget rendered
// while hidden is drawn whole.
QRect RiseEffect::shownPart() const
{
    if (!widget_->isVisible())
        return widget_->rect();
    // Within its ancestors' bounds; its visible region would also leave out
    // what its opaque children cover, which for a card its rows fill is all
    // of it, and so drew the whole card, on screen or not.
    QRect inView = widget_->rect();
    QPoint origin;
    for (const QWidget* at = widget_; !at->isWindow() && at->parentWidget(); at = at->parentWidget()) {
        origin += at->pos();
        inView &= at->parentWidget()->rect().translated(-origin);
    }
    if (inView.isEmpty())
        return {};
    return inView.adjusted(0, -int(std::ceil(offset_)), 0, 0) & widget_->rect();
}

// Qt's ancestors of a widget leave out what its descendants that paint
// whole cover, and only they paint it; moved and faded they no longer
// cover it, and it would show whatever the window's buffer last held (black
// at first). The ancestors draw it here, from the first that paints whole.
void RiseEffect::drawBeneath(QPainter* painter)
{
    const QRegion beneath = rise_effect::wholePainted(widget_);
    if (beneath.isEmpty())
        return;
    QList<QWidget*> ancestors;
    for (QWidget* up = widget_->parentWidget(); up; up = up->parentWidget()) {
        ancestors.prepend(up);
        if (up->isWindow() || rise_effect::paintsWhole(up))
            break;
    }
    const QPoint target = beneath.boundingRect().topLeft();
    QWidget::RenderFlags flags = QWidget::DrawWindowBackground;
    for (QWidget* ancestor : std::as_const(ancestors)) {
        ancestor->render(painter, target, beneath.translated(widget_->mapTo(ancestor, QPoint())), flags);
        flags = {};
    }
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
