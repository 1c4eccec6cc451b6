/*
 * Turns proposed tasks into stored items and hands edits of existing items to the edit applier.
 * The limit check and the item builder make their steps with the same helper, so the titles
 * checked are the titles stored. The check itself writes nothing. Creation then commits the item
 * together with a function that builds its sync mutation.
 */
#include "DozudOru/assistant/cards/ResultCardsItems.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/AssistantEditApplier.h"
#include "DozudOru/main/Haptics.h"
#include "api/items/SyncMutations.h"
#include "api/records/ObjectID.h"
#include "l10n/generated/Item.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

namespace ResultCardsItems {

namespace {

// Asks for a new id per step on each call, so the steps built for the limit check are not the ones
// stored later. A record without steps gives an empty list.
QList<ItemStep> steps(const SyncMutations::NewItem& record)
{
    QList<ItemStep> made;
    for (const SyncMutations::NewItem::NewStep& step : record.steps.value_or(QList<SyncMutations::NewItem::NewStep>{}))
        made.append(ItemStep{AppData::newStepId(), step.title, false, std::nullopt, std::nullopt});
    return made;
}

Item item(const AppData& data, const SyncMutations::NewItem& record)
{
    // One clock reading feeds the id and both timestamps, so a new item has equal created and
    // updated times, in UTC.
    const QDateTime created = data.clock().now().toUTC();
    Item made;
    made.id = ObjectID::make(created);
    made.spaceId = record.spaceId;
    made.type = record.type;
    made.title = record.title;
    made.notes = record.notes;
    made.status = ItemStatus::open;
    made.assignees = record.assignees;
    made.startAt = record.startAt;
    made.dueAt = record.dueAt;
    made.remindAt = record.remindAt;
    made.recurrence = record.recurrence;
    made.schedule = record.schedule;
    made.important = record.important;
    made.forFund = record.forFund;
    made.steps = steps(record);
    made.place = record.place;
    made.createdBy = data.userId();
    made.createdAt = created;
    made.updatedAt = created;
    made.version = 0;
    return made;
}

}  // namespace

bool fitsItemLimits(AppData& data, const QList<SyncMutations::NewItem>& records)
{
    // If the second of three records has a problem, its notice is set and the third is not looked
    // at.
    for (const SyncMutations::NewItem& record : records) {
        const std::optional<ItemLimits::Issue> issue = data.itemLimits().issue(steps(record), {});
        if (!issue)
            continue;
        data.setNotice(issue->kind == ItemLimits::Issue::Kind::count ? L10n::Item::Card::stepsTooMany(issue->limit)
                                                                      : L10n::Item::Card::stepTooLong(issue->limit));
        Haptics::tap();
        return false;
    }
    return true;
}

std::optional<Item> createDraftItem(AppData& data, const SyncMutations::NewItem& record)
{
    const Item made = item(data, record);
    // The mutation reuses made.id, so the local item and the queued creation name the same item.
    const bool stored = data.commit(made.id, made, [&](const QString& mutationId) {
        return SyncMutations::create(mutationId, made.id, record);
    });
    if (!stored)
        return std::nullopt;
    return made;
}

bool applyAssistantEdit(AppData& data, const AssistantApply::EditPlan& plan, const QString& itemId)
{
    std::optional<Item> stored;
    try {
        stored = data.store().item(itemId);
    } catch (const std::exception&) {
        // A failed read ends like a missing item: false, with no notice set here.
        stored.reset();
    }
    if (!stored)
        return false;
    return AssistantEditApplier::apply(data, *stored, plan, [](const Item&) { return true; });
}

}  // namespace ResultCardsItems
