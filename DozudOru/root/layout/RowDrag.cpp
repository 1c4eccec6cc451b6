/*
 * Filters the events of two kinds of widget: the handles, where a press and a long enough move
 * begin a drag, and the target, where that drag is tracked and dropped. The line and the drop take
 * their place from the same offset calculation, so the offset reported is the one the line showed.
 * The layout is only read here; moving the row is left to the drop callback.
 */
#include "DozudOru/root/layout/RowDrag.h"

#include "DozudOru/itemcard/CardStyle.h"
#include "design-system/Theme.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QDrag>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

namespace row_drag {

const char* const handleProperty = "rowDragHandle";

}  // namespace row_drag

RowDrag::RowDrag(QWidget* target, QVBoxLayout* rows, QString mimeType, Payload payload, Dropped dropped,
                 const QString& lineName)
    : QObject(target), target_(target), rows_(rows), mimeType_(std::move(mimeType)), payload_(std::move(payload)),
      dropped_(std::move(dropped)), line_(new QWidget(target))
{
    target->setAcceptDrops(true);
    target->installEventFilter(this);
    // Over the rows, not in the layout, so that showing it moves nothing.
    line_->setObjectName(lineName);
    line_->setAutoFillBackground(true);
    CardStyle::tint(line_, QPalette::Window, Theme::primary());
    line_->hide();
}

void RowDrag::addHandle(QWidget* handle)
{
    handle->setProperty(row_drag::handleProperty, true);
    handle->setCursor(Qt::OpenHandCursor);
    handle->installEventFilter(this);
}

// A row dragged within its own column still counts, as nothing here takes it out of the layout:
// with centres 20, 60 and 100, dropping the first row at 70 gives 2, not 1.
int RowDrag::dropOffset(int y) const
{
    QList<int> centres;
    for (int i = 0; i < rows_->count(); ++i) {
        if (QWidget* row = rows_->itemAt(i)->widget())
            centres.append(row->geometry().center().y());
    }
    return dropOffset(centres, y);
}

int RowDrag::dropOffset(const QList<int>& rowCentres, int y)
{
    int offset = 0;
    // Strictly above: at y 60 among centres 20, 60 and 100 the offset is 1, at 61 it is 2, and
    // past 100 it is 3, the end.
    while (offset < rowCentres.size() && rowCentres.at(offset) < y)
        ++offset;
    return offset;
}

bool RowDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == target_)
        return targetEvent(event);
    auto* handle = qobject_cast<QWidget*>(watched);
    if (handle && handle->property(row_drag::handleProperty).toBool())
        return handleEvent(handle, event);
    return false;
}

bool RowDrag::handleEvent(QWidget* handle, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        pressedAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        return true;
    }
    if (event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // Movement is summed over both axes: from (5, 5) to (11, 9) counts as 10.
        if ((move->buttons() & Qt::LeftButton) &&
            (move->position().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance())
            startDrag(handle);
        return true;
    }
    return false;
}

bool RowDrag::targetEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* over = static_cast<QDragMoveEvent*>(event);
        if (!over->mimeData()->hasFormat(mimeType_))
            return false;
        over->acceptProposedAction();
        showLine(over->position().toPoint().y());
        return true;
    }
    case QEvent::DragLeave:
        line_->hide();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        line_->hide();
        if (!drop->mimeData()->hasFormat(mimeType_))
            return false;
        if (dropped_(drop->mimeData()->data(mimeType_), dropOffset(drop->position().toPoint().y()), *drop))
            drop->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

void RowDrag::startDrag(QWidget* handle)
{
    // The handle may be nested inside its row, so climb to a widget the layout holds directly; a
    // handle outside them all starts nothing.
    QWidget* row = handle;
    while (row && rows_->indexOf(row) < 0)
        row = row->parentWidget();
    if (!row)
        return;
    auto* mime = new QMimeData;
    mime->setData(mimeType_, payload_(row));
    const QPointer<QWidget> line(line_);
    auto* drag = new QDrag(target_);
    drag->setMimeData(mime);
    drag->setPixmap(row->grab());
    // The picture hangs from the pointer by the handle's centre, given in the row's coordinates as
    // the pixmap is.
    drag->setHotSpot(handle->mapTo(row, handle->rect().center()));
    drag->exec(Qt::MoveAction);
    // The drag runs its own loop, in which the list may have gone.
    if (line)
        line->hide();
}

void RowDrag::showLine(int y)
{
    const int offset = dropOffset(y);
    int lineY = 0;
    // Halfway into the gap: with spacing 8 and a row top at 40 the line centres on 36, its 2
    // pixels beginning at 35. Past the last row it goes below that row, and in an empty column it
    // stays at the top.
    if (offset < rows_->count())
        lineY = rows_->itemAt(offset)->widget()->geometry().top() - rows_->spacing() / 2;
    else if (rows_->count() > 0)
        lineY = rows_->itemAt(rows_->count() - 1)->widget()->geometry().bottom() + rows_->spacing() / 2;
    line_->setGeometry(0, lineY - 1, target_->width(), 2);
    line_->raise();
    line_->show();
}
