/*
 * Lays a see-through child widget over a control and keeps it fitted through an event filter on
 * that control: a resize refits it, a new child puts it back on top, a focus change repaints it.
 * Each paint asks FocusRing whether the control shows the ring, then has the stored shape work out
 * the outline for the current bounds.
 */
#include "design-system/ui/FocusRingOverlay.h"

#include "design-system/FocusRing.h"
#include "design-system/ui/AccessibleSilence.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

FocusRingOverlay* FocusRingOverlay::attach(QWidget* control, qreal radius)
{
    return attach(control, [radius](const QRectF& bounds) { return Outline{bounds, radius}; });
}

FocusRingOverlay* FocusRingOverlay::attach(QWidget* control, Shape shape)
{
    return new FocusRingOverlay(control, std::move(shape));
}

FocusRingOverlay::FocusRingOverlay(QWidget* control, Shape shape)
    : QWidget(control), control_(control), shape_(std::move(shape))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    AccessibleSilence::apply(this);
    setGeometry(control->rect());
    control->installEventFilter(this);
    // A child added to a control already on screen stays hidden until shown.
    show();
}

void FocusRingOverlay::setShape(Shape shape)
{
    shape_ = std::move(shape);
    update();
}

bool FocusRingOverlay::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        setGeometry(control_->rect());
        break;
    case QEvent::ChildAdded:
        // A child made later would stand over the ring.
        raise();
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        update();
        break;
    default:
        break;
    }
    // The control still handles each of these events itself.
    return false;
}

void FocusRingOverlay::paintEvent(QPaintEvent*)
{
    if (!FocusRing::shown(*control_))
        return;
    QPainter painter(this);
    const Outline outline = shape_(QRectF(rect()));
    FocusRing::paint(painter, outline.rect, outline.radius);
}
