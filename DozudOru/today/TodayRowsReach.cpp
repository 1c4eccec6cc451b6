/*
 * Decides how many rows of a run must exist for the current scroll position, and calls the owner
 * back when that may have changed. The nearest scroll area above the rows is found by walking up
 * the parents, and events on its viewport and on the rows, together with its scroll bar, lead to
 * grew_. The owner then calls rowsInReach for a count and can pass it on to askBeyond.
 */
#include "DozudOru/today/TodayRowsReach.h"

#include "DozudOru/today/TodayRules.h"

#include <QtCore/QEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <utility>

TodayRowsReach::TodayRowsReach(QWidget* rows, std::function<void()> grew)
    : QObject(rows), rows_(rows), grew_(std::move(grew))
{
    rows_->installEventFilter(this);
    watchScrollArea();
}

void TodayRowsReach::watchScrollArea()
{
    QAbstractScrollArea* area = nullptr;
    for (QWidget* at = rows_->parentWidget(); at && !area; at = at->parentWidget())
        area = qobject_cast<QAbstractScrollArea*>(at);
    // Leaving here when the area is unchanged keeps a second scroll bar connection from being
    // made, which would call grew_ twice per scroll.
    if (area == area_.data())
        return;
    if (QAbstractScrollArea* old = this->area()) {
        old->viewport()->removeEventFilter(this);
        disconnect(old->verticalScrollBar(), nullptr, this, nullptr);
    }
    area_ = area;
    viewport_ = area ? area->viewport() : nullptr;
    if (!area)
        return;
    area->viewport()->installEventFilter(this);
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { grew_(); });
}

QAbstractScrollArea* TodayRowsReach::area() const
{
    return qobject_cast<QAbstractScrollArea*>(area_.data());
}

qsizetype TodayRowsReach::rowsInReach(qsizetype made, int madeBottom, int rowHeight, qsizetype all) const
{
    const QAbstractScrollArea* area = this->area();
    if (!area)
        return all;
    // Guards the division below.
    if (rowHeight <= 0)
        return made;
    const QWidget* viewport = area->viewport();
    const int height = viewport->height();
    const int reach = rows_->mapFrom(viewport, QPoint(0, height + height / 2)).y();
    if (reach <= madeBottom)
        return made;
    // Rounds up, so a partly reached row counts: with 5 made, madeBottom 300, reach 900 and
    // rowHeight 60 this gives 5 + 659 / 60 = 15. The result isn't capped at `all`.
    return made + (reach - madeBottom + rowHeight - 1) / rowHeight;
}

void TodayRowsReach::askBeyond(qsizetype reach, qsizetype handed, qsizetype total,
                               const std::function<void(qsizetype)>& reveal)
{
    if (total <= handed || reach <= handed || !reveal)
        return;
    const qsizetype ask = std::min(total, reach + TodayRules::dueRowsPage);
    if (ask > asked_) {
        // Set before the call, so a nested call with the same reach doesn't ask again.
        asked_ = ask;
        reveal(ask);
    }
}

bool TodayRowsReach::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == rows_ && type == QEvent::ParentChange)
        watchScrollArea();
    if ((watched == rows_ && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::ParentChange))
        || (type == QEvent::Resize && viewport_ && watched == viewport_.data()))
        grew_();
    return QObject::eventFilter(watched, event);
}
