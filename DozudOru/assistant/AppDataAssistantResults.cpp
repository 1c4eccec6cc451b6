// The application state's part of applying what the assistant proposes:
// new items from its drafts and its edits of stored items, made as ordinary
// offline-first changes.

#include "DozudOru/app/AppData.h"

#include "DozudOru/assistant/AssistantEditApplier.h"
#include "DozudOru/main/Haptics.h"
#include "ZazorKit/assistant/AssistantApplyEditPlan.h"
#include "api/items/ItemMark.h"
#include "api/items/SyncMutations.h"
#include "api/items/SyncMutationsNewItem.h"
#include "api/records/ObjectID.h"
#include "l10n/generated/Item.h"
#include "store/LocalStore.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>

namespace app_data_assistant_results {

Q_LOGGING_CATEGORY(log, "app.zazor.client.assistant")

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* what, const char* detail)
{
    qCInfo(log) << what << detail;
}

// A draft's steps as the limits see them: numbered from "0".
QList<ItemStep> numberedSteps(const SyncMutations::NewItem& draft)
{
    QList<ItemStep> steps;
    const QList<SyncMutations::NewItem::NewStep> titles = draft.steps.value_or(QList<SyncMutations::NewItem::NewStep>());
    for (qsizetype i = 0; i < titles.size(); ++i)
        steps.append(ItemStep{QString::number(i), titles.at(i).title, false, std::nullopt, std::nullopt});
    return steps;
}

}  // namespace app_data_assistant_results

QString AppData::limitMessage(const ItemLimits::Issue& issue)
{
    return issue.kind == ItemLimits::Issue::Kind::count ? L10n::Item::Card::stepsTooMany(issue.limit)
                                                        : L10n::Item::Card::stepTooLong(issue.limit);
}

bool AppData::checkNewItems(const QList<SyncMutations::NewItem>& drafts)
{
    for (const SyncMutations::NewItem& draft : drafts) {
        if (const std::optional<ItemLimits::Issue> issue =
                itemLimits_.issue(app_data_assistant_results::numberedSteps(draft), {})) {
            refuse(limitMessage(*issue));
            return false;
        }
    }
    return true;
}

std::optional<Item> AppData::createDraftItem(const SyncMutations::NewItem& draft)
{
    const QDateTime created = now();
    Item item;
    item.id = ObjectID::make(created);
    item.spaceId = draft.spaceId;
    item.type = draft.type;
    item.title = draft.title;
    item.status = ItemStatus::open;
    item.dueAt = draft.dueAt;
    item.recurrence = draft.recurrence;
    item.notes = draft.notes;
    item.startAt = draft.startAt;
    item.remindAt = draft.remindAt;
    item.schedule = draft.schedule;
    item.important = draft.important;
    item.assignees = draft.assignees;
    item.place = draft.place;
    // The device's copy carries the fund flag it is sent with: a guest's
    // workspace keeps this copy as the item, and an account's list shows it
    // until the next sync.
    item.forFund = draft.forFund;
    QList<ItemStep> steps;
    for (const SyncMutations::NewItem::NewStep& step : draft.steps.value_or(QList<SyncMutations::NewItem::NewStep>()))
        steps.append(ItemStep{newStepId(), step.title, false, std::nullopt, std::nullopt});
    item.steps = steps;
    item.createdBy = userId_;
    item.createdAt = created;
    item.updatedAt = created;
    item.version = 0;
    // The draft's source travels only in the mutation.
    const bool recorded = commit(item.id, item, [&](const QString& mutationId) {
        return SyncMutations::create(mutationId, item.id, draft);
    });
    return recorded ? std::optional<Item>(item) : std::nullopt;
}

QCoro::Task<bool> AppData::applyAssistantEdit(AssistantApply::EditPlan plan, QString itemId)
{
    using namespace app_data_assistant_results;
    std::optional<Item> item;
    try {
        item = store_->item(itemId);
    } catch (const std::exception& error) {
        note("assistant edit of an unreadable item:", error.what());
    }
    if (!item || !AssistantEditApplier::apply(*this, *item, plan))
        co_return false;
    if (plan.remove)
        co_return true;
    const QPointer<AppData> self(this);
    const ZazorClient client = client_;
    // Skipping one occurrence is the service's to do, on the item's latest
    // version; a guest's workspace has no marks.
    if (!plan.complete && plan.skip && !localWorkspace_) {
        co_await sync();
        if (!self)
            co_return false;
        std::optional<Item> marked;
        try {
            const Item fetched = co_await client.item(itemId);
            const QDateTime occurrence = *plan.skip;
            marked = co_await client.setItemMark(itemId, occurrence, ItemMarkOutcome::skipped, fetched.version);
        } catch (const std::exception& error) {
            note("occurrence not skipped:", error.what());
        }
        if (!self)
            co_return false;
        if (!marked) {
            refuse(L10n::Item::Marks::failed());
            co_return false;
        }
        try {
            store_->applyServerItems({*marked}, {});
        } catch (const std::exception& error) {
            note("skipped occurrence not stored:", error.what());
        }
    }
    bool attached = false;
    for (const AssistantApply::EditPlan::Attach& file : plan.attach) {
        try {
            const Item withFile = co_await client.attachAiChatFile(file.chatId, file.fileId, itemId);
            Q_UNUSED(withFile)
            attached = true;
        } catch (const std::exception& error) {
            note("chat file not attached:", error.what());
        }
    }
    if (attached && self)
        co_await self->sync();
    co_return true;
}
