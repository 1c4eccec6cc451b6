#include "DozudOru/root/layout/PointerAnchor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QCursor>
#include <QtWidgets/QLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <functional>
#include <utility>

namespace pointer_anchor {

// A press or a key anywhere in the program: the user at work, not a
// screen filling by itself.
bool userInput(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::ShortcutOverride
           || type == QEvent::Shortcut;
}

// Tells of the user's presses and keys in every window of the program
// (presses go to the widget under the pointer, a row's check, not to the
// list itself), and of the pointer coming into a widget outside the list.
class InputWatch : public QObject {
public:
    InputWatch(QObject* owner, QScrollArea* area, std::function<void()> input, std::function<void()> elsewhere)
        : QObject(owner), area_(area), input_(std::move(input)), elsewhere_(std::move(elsewhere))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (userInput(event->type()))
            input_();
        else if (event->type() == QEvent::Enter && watched->isWidgetType()
                 && !area_->isAncestorOf(static_cast<QWidget*>(watched)) && watched != area_)
            elsewhere_();
        return false;
    }

private:
    QScrollArea* area_;
    std::function<void()> input_;
    std::function<void()> elsewhere_;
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
    new pointer_anchor::InputWatch(this, area_, [this] { armed_ = true; }, [this] {
        // The pointer went on while a window lay over the list.
        if (!pointerOver())
            release();
    });
    // A scroll of the user's own leaves the part where it was put.
    connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!scrolling_)
            anchor_ = nullptr;
    });
    connect(area_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (anchor_ && (changing_ || settling()))
            follow();
    });
}

void PointerAnchor::watch(QObject* child)
{
    if (!child->isWidgetType())
        return;
    child->installEventFilter(this);
    auto* part = static_cast<QWidget*>(child);
    places_.insert(part, {part, part->geometry(), part->isVisibleTo(column_)});
}

bool PointerAnchor::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == column_) {
        if (type == QEvent::ChildAdded)
            watch(static_cast<QChildEvent*>(event)->child());
        else if (type == QEvent::ChildRemoved)
            removed(static_cast<QChildEvent*>(event)->child());
    } else if (watched == area_) {
        // Each time on screen, the list waits for the user's first press
        // or key before it holds a part.
        if (type == QEvent::Show || type == QEvent::Hide)
            armed_ = false;
        if (type == QEvent::Hide || (type == QEvent::Leave && !pointerOver()))
            release();
    } else if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide) {
        auto* part = static_cast<QWidget*>(watched);
        if (part->parentWidget() == column_)
            placed(part, type);
    }
    return QObject::eventFilter(watched, event);
}

// A part moved, changed its size, showed or hid: if it is the one followed,
// the list scrolls along with it, so that it stays under the pointer.
void PointerAnchor::placed(QWidget* part, QEvent::Type type)
{
    beginChange();
    const bool shown = part->isVisibleTo(column_);
    places_.insert(part, {part, part->geometry(), shown});
    if (part != anchor_)
        return;
    if (!shown)
        return takeNext();
    if (type == QEvent::Move)
        follow();
}

// A part left the column, deleted most often: half gone already, it is
// known by its key alone.
void PointerAnchor::removed(const QObject* child)
{
    if (!places_.contains(child))
        return;
    beginChange();
    places_.remove(child);
    if (child == anchorKey_)
        takeNext();
}

// The first news of a change this turn: the parts still stand where the
// user saw them, and the part to follow is read from there.
void PointerAnchor::beginChange()
{
    if (std::exchange(changing_, true))
        return;
    QMetaObject::invokeMethod(this, [this] { changing_ = false; }, Qt::QueuedConnection);
    before_ = places_;
    // While held room is still being laid out the parts stand where nobody
    // saw them: the part taken before goes on being followed.
    if (!settling())
        choose();
}

// The part the pointer lies over, or the first one below it when it lies
// between two.
void PointerAnchor::choose()
{
    anchor_ = nullptr;
    anchorKey_ = nullptr;
    if (!armed_ || !pointerOver())
        return;
    const int y = column_->mapFromGlobal(QCursor::pos()).y();
    for (auto it = before_.cbegin(); it != before_.cend(); ++it) {
        const Place& place = it.value();
        if (place.shown && place.rect.bottom() >= y && (!anchorKey_ || place.rect.top() < anchorTop_)) {
            anchorKey_ = it.key();
            anchorTop_ = place.rect.top();
        }
    }
    if (!anchorKey_)
        return;
    anchor_ = before_.value(anchorKey_).part;
    anchorAt_ = anchorTop_ - area_->verticalScrollBar()->value();
    if (!anchor_ || !anchor_->isVisibleTo(column_))
        takeNext();
}

// The part followed went: the next part below it that stays takes its
// place, as a row's neighbour does when the row leaves a list.
void PointerAnchor::takeNext()
{
    if (before_.contains(anchorKey_))
        anchorTop_ = before_.value(anchorKey_).rect.top();
    anchor_ = nullptr;
    anchorKey_ = nullptr;
    int top = 0;
    for (auto it = before_.cbegin(); it != before_.cend(); ++it) {
        const Place& place = it.value();
        if (!place.shown || place.rect.top() <= anchorTop_ || !place.part || !place.part->isVisibleTo(column_))
            continue;
        if (!anchorKey_ || place.rect.top() < top) {
            anchorKey_ = it.key();
            top = place.rect.top();
        }
    }
    if (!anchorKey_)
        return;
    anchor_ = before_.value(anchorKey_).part;
    anchorTop_ = top;
    // It moves up once the column is laid out again, and is followed then.
}

// Over the list's viewport, whether the list has the pointer or a window
// lies over it.
bool PointerAnchor::pointerOver() const
{
    QWidget* viewport = area_->viewport();
    return column_ && viewport->isVisible() && viewport->rect().contains(viewport->mapFromGlobal(QCursor::pos()));
}

// Scrolls to where the part stands at its place in the list, holding room
// above for what the top cannot give and below for what the end cannot.
void PointerAnchor::follow()
{
    if (!anchor_)
        return;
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

void PointerAnchor::setMargins(const QMargins& margins)
{
    if (!column_ || margins == margins_)
        return;
    margins_ = margins;
    column_->layout()->setContentsMargins(margins_ + QMargins(0, above_, 0, below_));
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
