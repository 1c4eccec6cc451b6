#include "DozudOru/root/layout/DragRowList.h"

#include "DozudOru/itemcard/CardStyle.h"
#include "design-system/Theme.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QDrag>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

const char* const DragRowList::mimeType = "application/x-zazor-row-offset";

namespace {

const char* const rowHandleProperty = "dragRowHandle";

}  // namespace

DragRowList::DragRowList(Moved moved, QWidget* parent)
    : QWidget(parent), moved_(std::move(moved)), rows_(new QVBoxLayout(this)), dropLine_(new QWidget(this))
{
    setAcceptDrops(true);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(int(Theme::Space::xs));
    // Over the rows, not in the layout, so that showing it moves nothing.
    dropLine_->setObjectName(QStringLiteral("dragRows.dropLine"));
    dropLine_->setAutoFillBackground(true);
    CardStyle::tint(dropLine_, QPalette::Window, Theme::primary());
    dropLine_->hide();
}

void DragRowList::addRow(QWidget* row, QWidget* handle)
{
    rows_->addWidget(row);
    handle->setProperty(rowHandleProperty, true);
    handle->setCursor(Qt::OpenHandCursor);
    handle->installEventFilter(this);
}

int DragRowList::count() const
{
    return rows_->count();
}

int DragRowList::dropOffset(int y) const
{
    int offset = 0;
    while (offset < rows_->count() && rows_->itemAt(offset)->widget()->geometry().center().y() < y)
        ++offset;
    return offset;
}

bool DragRowList::eventFilter(QObject* watched, QEvent* event)
{
    auto* handle = qobject_cast<QWidget*>(watched);
    if (!handle || !handle->property(rowHandleProperty).toBool())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        pressedAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        return true;
    }
    if (event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        if ((move->buttons() & Qt::LeftButton) &&
            (move->position().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance())
            startDrag(handle);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DragRowList::startDrag(QWidget* handle)
{
    QWidget* row = handle;
    while (row && row->parentWidget() != this)
        row = row->parentWidget();
    const int from = row ? rows_->indexOf(row) : -1;
    if (from < 0)
        return;
    auto* mime = new QMimeData;
    mime->setData(mimeType, QByteArray::number(from));
    const QPointer<DragRowList> self(this);
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(row->grab());
    drag->setHotSpot(handle->mapTo(row, handle->rect().center()));
    drag->exec(Qt::MoveAction);
    if (self)
        dropLine_->hide();
}

void DragRowList::showDropLine(int y)
{
    const int offset = dropOffset(y);
    placeDropLine(dropLine_, rows_, offset);
}

void DragRowList::placeDropLine(QWidget* line, const QVBoxLayout* rows, int offset)
{
    int lineY = 0;
    if (offset < rows->count())
        lineY = rows->itemAt(offset)->widget()->geometry().top() - rows->spacing() / 2;
    else if (rows->count() > 0)
        lineY = rows->itemAt(rows->count() - 1)->widget()->geometry().bottom() + rows->spacing() / 2;
    line->setGeometry(0, lineY - 1, line->parentWidget()->width(), 2);
    line->raise();
    line->show();
}

void DragRowList::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasFormat(mimeType))
        return;
    event->acceptProposedAction();
    showDropLine(event->position().toPoint().y());
}

void DragRowList::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(mimeType))
        return;
    event->acceptProposedAction();
    showDropLine(event->position().toPoint().y());
}

void DragRowList::dragLeaveEvent(QDragLeaveEvent*)
{
    dropLine_->hide();
}

void DragRowList::dropEvent(QDropEvent* event)
{
    dropLine_->hide();
    if (!event->mimeData()->hasFormat(mimeType))
        return;
    bool ok = false;
    const int from = event->mimeData()->data(mimeType).toInt(&ok);
    // Only a row of this list, from another drag source nothing.
    if (!ok || from < 0 || from >= rows_->count() || (event->source() && event->source() != this))
        return;
    event->acceptProposedAction();
    const int to = dropOffset(event->position().toPoint().y());
    // A drop on its own place changes nothing.
    if (to == from || to == from + 1 || !moved_)
        return;
    QTimer::singleShot(0, this, [moved = moved_, from, to] { moved(from, to); });
}
