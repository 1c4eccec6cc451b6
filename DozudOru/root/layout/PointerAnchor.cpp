#include "DozudOru/root/layout/PointerAnchor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QCursor>
#include <QtGui/QMoveEvent>
#include <QtWidgets/QLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace pointer_anchor {

constexpr const char* placedProperty = "pointerAnchorPlaced";

// Tells of every press on a widget of the list: presses go to the widget
// under the pointer (a row's check), not to the list itself.
class PressWatch : public QObject {
public:
    PressWatch(QObject* owner, QScrollArea* area, bool* pressed) : QObject(owner), area_(area), pressed_(pressed)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()
            && area_->isAncestorOf(static_cast<QWidget*>(watched)))
            *pressed_ = true;
        return false;
    }

private:
    QScrollArea* area_;
    bool* pressed_;
};

}  // namespace pointer_anchor

PointerAnchor::PointerAnchor(QScrollArea* area) : QObject(area), area_(area), column_(area->widget())
{
    if (!column_ || !column_->layout())
        return;
    margins_ = column_->layout()->contentsMargins();
    column_->installEventFilter(this);
    for (QObject* child : column_->children())
        watch(child);
    area_->installEventFilter(this);
    new pointer_anchor::PressWatch(this, area_, &pressed_);
    // A scroll of the user's own leaves the part where it was put.
    connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!scrolling_)
            anchor_ = nullptr;
    });
    connect(area_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (following() || (anchor_ && reaching_))
            follow();
    });
}

void PointerAnchor::watch(QObject* child)
{
    if (child->isWidgetType())
        child->installEventFilter(this);
}

bool PointerAnchor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == column_) {
        if (event->type() == QEvent::ChildAdded)
            watch(static_cast<QChildEvent*>(event)->child());
    } else if (watched == area_) {
        if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) {
            pressed_ = false;
            release();
        }
    } else if (event->type() == QEvent::Move) {
        auto* part = static_cast<QWidget*>(watched);
        if (part->parentWidget() == column_)
            moved(part, static_cast<QMoveEvent*>(event)->oldPos().y());
    }
    return QObject::eventFilter(watched, event);
}

// A part has moved in the column's layout: if it is the one the pointer
// was on, the list scrolls along with it, so that it stays under the
// pointer.
void PointerAnchor::moved(QWidget* part, int fromY)
{
    // A part's first place is where it comes in, not a move.
    if (!part->property(pointer_anchor::placedProperty).toBool()) {
        part->setProperty(pointer_anchor::placedProperty, true);
        return;
    }
    const bool over = pressed_ && area_->viewport()->underMouse()
                      && QRect(QPoint(part->x(), fromY), part->size()).contains(column_->mapFromGlobal(QCursor::pos()));
    if (part == anchor_ && (following() || reaching_ || over))
        return follow();
    // Once the list has scrolled for one part, or while held room is laid
    // out, the pointer lies over another part's old place: one part a turn
    // is taken up.
    if (thisTurn_ || laying_ || !over || part->y() == fromY || !part->isVisible())
        return;
    anchor_ = part;
    anchorAt_ = fromY - area_->verticalScrollBar()->value();
    thisTurn_ = true;
    QMetaObject::invokeMethod(this, [this] { thisTurn_ = false; }, Qt::QueuedConnection);
    follow();
}

// Scrolls to where the part stands at its place in the list, holding room
// above for what the top cannot give and below for what the end cannot.
void PointerAnchor::follow()
{
    QScrollBar* bar = area_->verticalScrollBar();
    const int wanted = anchor_->y() - anchorAt_;
    if (wanted < 0) {
        // Held once the column's layout is through: room given while it
        // runs would be laid out by nobody.
        scrollTo(0);
        laying_ = true;
        QMetaObject::invokeMethod(this, [this] {
            laying_ = false;
            if (anchor_ && anchor_->y() < anchorAt_)
                hold(above_ + anchorAt_ - anchor_->y(), below_);
        }, Qt::QueuedConnection);
        return;
    }
    scrollTo(std::min(wanted, bar->maximum()));
    if (wanted <= bar->maximum())
        reaching_ = false;
    // The column's new height reaches the bar's range a turn later; what
    // is still out of reach then is held below.
    if (wanted > bar->maximum() && !std::exchange(belowQueued_, true))
        QMetaObject::invokeMethod(this, &PointerAnchor::holdBelow, Qt::QueuedConnection);
}

void PointerAnchor::holdBelow()
{
    belowQueued_ = false;
    if (!anchor_ || !column_)
        return;
    QCoreApplication::sendPostedEvents(column_, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(area_->viewport(), QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(area_, QEvent::LayoutRequest);
    QScrollBar* bar = area_->verticalScrollBar();
    const int wanted = anchor_->y() - anchorAt_;
    if (wanted <= bar->maximum())
        return follow();
    // Room held before that brought the bar no further: nothing more helps.
    if (reaching_ && bar->maximum() <= reachedMax_) {
        reaching_ = false;
        return;
    }
    int below = below_ + wanted - bar->maximum();
    if (bar->maximum() == 0) {
        // A column no taller than the list first fills the list's height.
        QLayout* layout = column_->layout();
        const int content = (layout->hasHeightForWidth() ? layout->totalHeightForWidth(column_->width())
                                                         : layout->totalMinimumSize().height())
                            - below_;
        below = std::max(below, area_->viewport()->height() + wanted - content);
    }
    // The bar follows as its range grows with the room.
    reaching_ = true;
    reachedMax_ = bar->maximum();
    hold(above_, below);
}

void PointerAnchor::hold(int above, int below)
{
    if (!column_ || (above == above_ && below == below_))
        return;
    above_ = above;
    below_ = below;
    // Laid out at once, the part's move this makes followed as well.
    laying_ = true;
    column_->layout()->setContentsMargins(margins_ + QMargins(0, above_, 0, below_));
    column_->layout()->activate();
    laying_ = false;
}

// The pointer is away: the held room goes, and with it what shows moves
// back by the room above, unseen.
void PointerAnchor::release()
{
    anchor_ = nullptr;
    reaching_ = false;
    if (above_ == 0 && below_ == 0)
        return;
    const int above = above_;
    hold(0, 0);
    QCoreApplication::sendPostedEvents(area_->viewport(), QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(area_, QEvent::LayoutRequest);
    scrollTo(area_->verticalScrollBar()->value() - above);
}

void PointerAnchor::scrollTo(int value)
{
    scrolling_ = true;
    area_->verticalScrollBar()->setValue(value);
    scrolling_ = false;
}
