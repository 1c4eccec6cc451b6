#include "DozudOru/assistant/AssistantEditApplier.h"

#include "DozudOru/app/AppData.h"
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

}  // namespace assistant_edit_applier

namespace AssistantEditApplier {

using namespace assistant_edit_applier;

bool apply(AppData& data, const Item& item, const AssistantApply::EditPlan& plan, const ConfirmDelete& confirmDelete)
{
    if (plan.remove) {
        if (!confirmDelete || !confirmDelete(item))
            return false;
        data.delete_(item);
        return true;
    }
    const auto current = [&]() { return data.store().item(item.id).value_or(item); };
    if (!plan.fields.isEmpty()
        && !data.update(item, plan.fields, [&plan](ItemDraft& draft) { mirror(plan.fields, draft); }))
        return false;
    for (const QString& title : plan.addSteps) {
        if (!data.addStep(title, current()))
            return false;
    }
    for (const QString& stepId : plan.doneStepIds) {
        // A step update flips the step it is given.
        for (const ItemStep& step : current().allSteps()) {
            if (step.id == stepId && !step.done)
                data.updateStep(step, current());
        }
    }
    if (plan.complete)
        return data.setCompleted(current(), *plan.complete);
    return true;
}

}  // namespace AssistantEditApplier
