/*
 * Joins a column of rows to RowDrag, which gets two callbacks: one writes the dragged row's
 * current index as the payload, the other checks a drop and passes the move on. The list does not
 * reorder its rows itself; that is left to the `moved` callback.
 */
#include "DozudOru/root/layout/DragRowList.h"

#include "DozudOru/root/layout/RowDrag.h"
#include "design-system/Theme.h"

#include <QtCore/QTimer>
#include <QtGui/QDropEvent>
#include <QtWidgets/QVBoxLayout>

const char* const DragRowList::mimeType = "application/x-zazor-row-offset";

DragRowList::DragRowList(Moved moved, QWidget* parent)
    : QWidget(parent), moved_(std::move(moved)), rows_(new QVBoxLayout(this))
{
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(int(Theme::Space::xs));
    drag_ = new RowDrag(
        this, rows_, QString::fromLatin1(mimeType),
        [this](QWidget* row) { return QByteArray::number(rows_->indexOf(row)); },
        [this](const QByteArray& payload, int to, const QDropEvent& event) {
            bool ok = false;
            const int from = payload.toInt(&ok);
            // Only a row of this list, from another drag source nothing.
            if (!ok || from < 0 || from >= rows_->count() || (event.source() && event.source() != this))
                return false;
            // A drop on its own place changes nothing.
            if (to == from || to == from + 1 || !moved_)
                return true;
            // `to` counts the dragged row as still in place: moving row 0 past row 1 gives 0 and
            // 2. The callback is copied because it may destroy this list while it runs; with
            // `this` as context, a list destroyed earlier gets no call.
            QTimer::singleShot(0, this, [moved = moved_, from, to] { moved(from, to); });
            return true;
        },
        QStringLiteral("dragRows.dropLine"));
}

void DragRowList::addRow(QWidget* row, QWidget* handle)
{
    rows_->addWidget(row);
    drag_->addHandle(handle);
}

int DragRowList::count() const
{
    return rows_->count();
}

int DragRowList::dropOffset(int y) const
{
    return drag_->dropOffset(y);
}
