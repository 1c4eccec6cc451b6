#include "DozudOru/app/AppDrafts.h"

#include "DozudOru/app/AppData.h"
#include "api/items/SyncMutations.h"
#include "api/records/ObjectID.h"
#include "platform/clock/Clock.h"

#include <QtCore/QUuid>

std::optional<Item> AppDrafts::createDraftItem(AppData& data, const SyncMutations::NewItem& record)
{
    const QDateTime created = data.clock().now();
    Item item;
    item.id = ObjectID::make(created);
    item.spaceId = record.spaceId;
    item.type = record.type;
    item.title = record.title;
    item.status = ItemStatus::open;
    item.notes = record.notes;
    item.startAt = record.startAt;
    item.dueAt = record.dueAt;
    item.remindAt = record.remindAt;
    item.recurrence = record.recurrence;
    item.schedule = record.schedule;
    item.important = record.important;
    item.assignees = record.assignees;
    item.place = record.place;
    QList<ItemStep> steps;
    for (const SyncMutations::NewItem::NewStep& step : record.steps.value_or(QList<SyncMutations::NewItem::NewStep>())) {
        ItemStep made;
        made.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().left(12);
        made.title = step.title;
        steps.append(made);
    }
    item.steps = steps;
    item.createdBy = data.userId();
    item.createdAt = created;
    item.updatedAt = created;
    item.version = 0;
    if (!data.commit(item.id, item,
                     [&](const QString& mutationId) { return SyncMutations::create(mutationId, item.id, record); }))
        return std::nullopt;
    return item;
}
