/*
 * Paints item rows in Qt item views and answers clicks on them. rowOf() asks the row source for a
 * row at each measure, paint and click, and since sizeHint(), paint() and editorEvent() all rest
 * on ItemRow::layout(), a click is tested against the geometry that was drawn. A release on the
 * check or the goal line is handled in editorEvent() and noted in pressed_, which the handler of
 * openRows() reads when the view reports the click. Without a row source, painting, measuring and
 * clicks fall to QStyledItemDelegate.
 */
#include "DozudOru/items/ItemRowDelegate.h"

#include "DozudOru/energy/EnergyEnvironment.h"
#include "DozudOru/energy/EnergyFlight.h"
#include "design-system/Theme.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/MenuAction.h"
#include "DozudOru/app/RouteWindows.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/root/motion/RiseRows.h"
#include "design-system/ui/Animations.h"
#include "l10n/generated/Desktop.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <utility>

namespace item_row_delegate {

// How long a check's symbol takes to give way to the other one.
constexpr std::chrono::milliseconds checkTurn{300};

} // namespace item_row_delegate

ItemRowDelegate::ItemRowDelegate(Toggle onToggle, QObject* parent)
    : QStyledItemDelegate(parent), onToggle_(std::move(onToggle))
{
    // A row's title wraps to the view's width, so the view that shows the
    // rows lays them out anew whenever its width changes.
    if (auto* view = qobject_cast<QAbstractItemView*>(parent))
        view->viewport()->installEventFilter(this);
}

// A change of height alone wraps no title differently and queues nothing.
bool ItemRowDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && !relayoutQueued_) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        // Laid out once the resizing is over (the view's own scroll bars
        // may narrow it again), and once for any number of resizes.
        if (resize->size().width() != resize->oldSize().width()) {
            relayoutQueued_ = true;
            QMetaObject::invokeMethod(this, [this] {
                // Cleared before the signal, so that a resize brought about by the new layout can
                // queue another pass.
                relayoutQueued_ = false;
                Q_EMIT sizeHintChanged(QModelIndex());
            }, Qt::QueuedConnection);
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void ItemRowDelegate::setEnergyFlight(EnergyFlight* flight)
{
    flight_ = flight;
}

void ItemRowDelegate::setGoalLines(GoalLine line, std::function<void(const QString&)> open)
{
    goalLine_ = std::move(line);
    openGoal_ = std::move(open);
}

std::optional<ItemRow> ItemRowDelegate::rowOf(const QModelIndex& index) const
{
    if (!source_)
        return std::nullopt;
    std::optional<ItemRow> row = source_(index);
    // Only an item with a goal id gets a line here; editorEvent() relies on that when it reads the
    // id unchecked.
    if (row && goalLine_ && row->item().goalId)
        row->setGoalLine(goalLine_(*row->item().goalId));
    return row;
}

// Runs while painting and has side effects: it remembers the done state painted and starts a turn
// when that differs from the last one. A row painted for the first time has no earlier state and
// does not animate.
std::optional<double> ItemRowDelegate::checkTurn(const ItemRow& row, const QWidget* widget) const
{
    const QString id = row.item().id;
    const auto painted = paintedDone_.constFind(id);
    const bool changed = painted != paintedDone_.cend() && *painted != row.done();
    // Recorded after the comparison, and even when animations are off, so that one change starts
    // one turn at most.
    paintedDone_.insert(id, row.done());
    if (changed && widget && Animations::enabled() && !Motion::reduceMotion()) {
        // Deleting a running turn emits destroyed, whose handler removes the id from turns_. That
        // has to happen before the new turn is inserted, or the handler would drop the new entry.
        delete turns_.value(id).data();
        auto* turn = new QVariantAnimation(const_cast<ItemRowDelegate*>(this));
        turn->setStartValue(0.0);
        turn->setEndValue(1.0);
        turn->setDuration(int(item_row_delegate::checkTurn.count()));
        const QPointer<QWidget> shown(const_cast<QWidget*>(widget));
        connect(turn, &QVariantAnimation::valueChanged, this, [shown] {
            if (shown)
                shown->update();
        });
        connect(turn, &QObject::destroyed, this, [this, id] { turns_.remove(id); });
        turns_.insert(id, turn);
        // The turn deletes itself at its end, which removes its entry; later paints then get no
        // value and show the plain symbol.
        turn->start(QAbstractAnimation::DeleteWhenStopped);
    }
    // Right after a change this is 0, so the first paint of the new state still shows the old
    // symbol in full.
    const QPointer<QVariantAnimation> turn = turns_.value(id);
    return turn ? std::optional(turn->currentValue().toDouble()) : std::nullopt;
}

void ItemRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    std::optional<ItemRow> row = rowOf(index);
    if (!row) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // A list that has just opened lets its rows rise into place.
    if (const RiseRows* rise = RiseRows::of(qobject_cast<const QAbstractItemView*>(option.widget))) {
        const RiseRows::Look look = rise->look(index.row());
        painter->setOpacity(painter->opacity() * look.opacity);
        painter->translate(0, look.offset);
    }
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        QColor highlight = Theme::primary().current();
        highlight.setAlphaF(option.state & QStyle::State_Selected ? 0.14 : 0.07);
        QPainterPath path;
        path.addRoundedRect(QRectF(option.rect).adjusted(Theme::Space::xs, 1, -Theme::Space::xs, -1), 8, 8);
        painter->fillPath(path, highlight);
    }
    // Items are painted on the viewport, so that is the widget a turn has to update.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    row->setCheckTurn(checkTurn(*row, view ? view->viewport() : option.widget));
    row->paint(*painter, option.rect);
    painter->restore();
}

QSize ItemRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const std::optional<ItemRow> row = rowOf(index);
    if (!row)
        return QStyledItemDelegate::sizeHint(option, index);
    // Measured at the width the row is drawn at: the viewport's (which a
    // scroll bar narrows, not the view's own) less a list's spacing on
    // either side, so that no row is wider than the list shows.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const auto* list = qobject_cast<const QListView*>(view);
    // A viewport of 400 with a spacing of 4 gives rows 392 wide.
    const int width = view ? std::max(0, view->viewport()->width() - 2 * (list ? list->spacing() : 0))
                           : option.rect.width();
    return {width, row->height(width)};
}

bool ItemRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const std::optional<ItemRow> row = rowOf(index);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Without a handler for goals, a click on the line is treated like one elsewhere on the row.
    if (row && mouse->button() == Qt::LeftButton && row->goalLine() && openGoal_ &&
        row->layout(option.rect).goal.contains(mouse->position().toPoint())) {
        // Noted before the callback, which may change the model; a persistent index follows its
        // row when the model moves it.
        pressed_ = index;
        openGoal_(*row->item().goalId);
        return true;
    }
    if (!row || mouse->button() != Qt::LeftButton || !row->layout(option.rect).check.contains(mouse->position().toPoint()))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    pressed_ = index;
    pressCheck(*row, option.rect, const_cast<QWidget*>(option.widget));
    return true;
}

void ItemRowDelegate::openRows(QAbstractItemView* view, std::function<void(const QModelIndex&)> open)
{
    // Only the click: the view's activation would also open a row on
    // Return, which is no key of these lists.
    connect(view, &QAbstractItemView::clicked, this, [this, open = std::move(open)](const QModelIndex& index) {
        // Taking the mark clears it, so it holds back one click at most: after a press on the
        // check of row 3 the click on row 3 opens nothing, and the next click on its title opens
        // it.
        const QPersistentModelIndex pressed = std::exchange(pressed_, QPersistentModelIndex());
        if (index.isValid() && index != pressed)
            open(index);
    });
}

void ItemRowDelegate::pressCheck(const ItemRow& row, const QRect& rect, QWidget* viewport)
{
    // A flight set on the delegate comes before the one found from the widget; flight_ turns null
    // when its object is destroyed, and the search takes over.
    EnergyFlight* flight = flight_ ? flight_.data() : EnergyEnvironment::find(viewport).flight;
    if (!row.done() && flight) {
        // The flight draws in the coordinates of its window.
        const QPoint centre = row.layout(rect).check.center();
        flight->setOrigin(viewport ? QPointF(viewport->mapTo(viewport->window(), centre)) : QPointF(centre),
                          QDateTime::currentDateTimeUtc());
    }
    // The toggle gets the item as it was before the press. The check changes once the row source
    // gives the changed item.
    if (onToggle_)
        onToggle_(row.item());
}

MenuAction ItemRowDelegate::openWindowAction(const Item& item, std::function<void(const Route&)> openWindow)
{
    // The id is copied, so the action can outlive the item it was made from.
    const QString id = item.id;
    return MenuAction(QStringLiteral("item.row.openWindow"), L10n::Desktop::openWindow(),
                      [id, openWindow] {
                          if (openWindow)
                              openWindow(Route::item(id));
                          else
                              RouteWindows::open(Route::item(id));
                      });
}

void ItemRowDelegate::offerWindows(QAbstractItemView* view)
{
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
        // A right click on empty space gives an invalid index, which reaches the row source; it
        // must answer none for it.
        const std::optional<ItemRow> row = rowOf(view->indexAt(at));
        if (!row)
            return;
        QMenu* menu = ActionMenu::build({openWindowAction(row->item())}, view);
        // popup() returns at once, so the menu has to live on and delete itself when closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(view->viewport()->mapToGlobal(at));
    });
}
