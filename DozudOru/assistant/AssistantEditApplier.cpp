#include "DozudOru/assistant/AssistantEditApplier.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/main/Haptics.h"
#include "api/records/ItemDraft.h"
#include "store/LocalStore.h"

namespace assistant_edit_applier {

template <class T> void mirror(const Patch<T>& patch, std::optional<T>& field)
{
    if (patch.isSet())
        field = patch.value();
    else if (patch.isClear())
        field.reset();
}

// The local copy of the fields the patch mutation changes.
void mirror(const SyncMutations::Fields& fields, ItemDraft& draft)
{
    if (fields.title)
        draft.title = *fields.title;
    mirror(fields.notes, draft.notes);
    mirror(fields.dueAt, draft.dueAt);
    mirror(fields.remindAt, draft.remindAt);
    mirror(fields.startAt, draft.startAt);
    mirror(fields.recurrence, draft.recurrence);
    mirror(fields.schedule, draft.schedule);
    if (fields.assignees)
        draft.assignees = fields.assignees;
    if (fields.important)
        draft.important = fields.important;
    if (fields.spaceId)
        draft.spaceId = *fields.spaceId;
}

// The item as the store holds it now; none when it is gone or unreadable.
std::optional<Item> stored(const AppData& data, const QString& id)
{
    try {
        return data.store().item(id);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The item's steps with the plan's new ones after them, as the limits see
// them: the new ones are "new-0", "new-1"...
QList<ItemStep> withNewSteps(const Item& item, const QList<QString>& titles)
{
    QList<ItemStep> steps = item.allSteps();
    for (qsizetype i = 0; i < titles.size(); ++i)
        steps.append(ItemStep{QStringLiteral("new-%1").arg(i), titles.at(i), false, std::nullopt, std::nullopt});
    return steps;
}

}  // namespace assistant_edit_applier

namespace AssistantEditApplier {

using namespace assistant_edit_applier;

bool apply(AppData& data, const Item& item, const AssistantApply::EditPlan& plan)
{
    if (plan.remove) {
        data.delete_(item);
        return true;
    }
    if (const std::optional<ItemLimits::Issue> issue =
            data.itemLimits().issue(withNewSteps(item, plan.addSteps), item.allSteps())) {
        data.setNotice(AppData::limitMessage(*issue));
        Haptics::tap();
        return false;
    }
    if (!plan.fields.isEmpty()
        && !data.update(item, plan.fields, [&plan](ItemDraft& draft) { mirror(plan.fields, draft); }))
        return false;
    for (const QString& title : plan.addSteps) {
        if (const std::optional<Item> current = stored(data, item.id))
            data.addStep(title, *current);
    }
    for (const QString& stepId : plan.doneStepIds) {
        const std::optional<Item> current = stored(data, item.id);
        if (!current)
            continue;
        // A step update flips the step it is given, so only open ones go.
        for (const ItemStep& step : current->allSteps()) {
            if (step.id == stepId && !step.done) {
                data.updateStep(step, *current);
                break;
            }
        }
    }
    if (plan.complete) {
        if (const std::optional<Item> current = stored(data, item.id))
            data.setCompleted(*current, *plan.complete);
    }
    return true;
}

}  // namespace AssistantEditApplier
