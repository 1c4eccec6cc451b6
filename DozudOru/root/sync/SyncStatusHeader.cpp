/*
 * Stacks an optional capsule above a screen and keeps it in step with the application state. Both
 * change signals of the data lead to one method, which copies the whole state into the capsule. A
 * click on the capsule goes the other way and starts a sync.
 */
#include "DozudOru/root/sync/SyncStatusHeader.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/root/sync/SyncStatusPill.h"

#include <QtWidgets/QVBoxLayout>

namespace sync_status_header {

// The pointer is taken by value, so the coroutine keeps its own copy, and data that is already
// gone makes the call do nothing.
QCoro::Task<> runSync(QPointer<AppData> data)
{
    if (data)
        co_await data->sync();
}

}  // namespace sync_status_header

SyncStatusHeader::SyncStatusHeader(QWidget* content, AppData& data, bool enabled, bool requiresConnection,
                                   QWidget* parent)
    : QWidget(parent), data_(&data), content_(content)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (enabled) {
        pill_ = new SyncStatusPill(data.clock(), [target = QPointer<AppData>(&data)] {
            sync_status_header::runSync(target);
        });
        pill_->setRequiresConnection(requiresConnection);
        column->addWidget(pill_, 0, Qt::AlignHCenter);
        connect(&data, &AppData::changed, this, &SyncStatusHeader::follow);
        connect(&data, &AppData::syncStateChanged, this, &SyncStatusHeader::follow);
        // The signals only tell of later changes, so the state at this moment has to be read once
        // by hand.
        follow();
    }
    column->addWidget(content_, 1);
}

void SyncStatusHeader::follow()
{
    if (!data_ || !pill_)
        return;
    pill_->setHasNetwork(data_->hasNetwork());
    pill_->setSyncing(data_->syncState().kind() == AppData::SyncState::Kind::syncing);
    pill_->setDisconnected(data_->isDisconnected());
}
