// Checklist step edits through the application state.
#include "DozudOru/app/AppData.h"

#include "api/items/SyncMutations.h"
#include "api/records/ItemDraft.h"
#include "l10n/generated/Item.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

namespace app_data_steps {

// The item passed in is const and stays unchanged; the result is a new item whose whole step list
// is replaced.
Item withSteps(const Item& item, const QList<ItemStep>& steps)
{
    return item.modified([&](ItemDraft& draft) { draft.steps = steps; });
}

// Gives the position of the first match, or -1 when no step has the id.
qsizetype indexOf(const QList<ItemStep>& steps, const QString& stepId)
{
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (steps.at(i).id == stepId)
            return i;
    }
    return -1;
}

}  // namespace app_data_steps

// Prefers the store's copy, so that a rename or a move builds on the latest saved steps. A missing
// item or a failed read gives back the argument, so the result has a value in every case and
// callers dereference it unchecked.
std::optional<Item> AppData::storedOrGiven(const Item& item) const
{
    try {
        if (const std::optional<Item> stored = store_->item(item.id))
            return stored;
    } catch (const std::exception&) {
    }
    return item;
}

bool AppData::addStep(const QString& text, const Item& item)
{
    // With a limit of 20, an item with 19 steps takes one more and an item with 20 is refused with
    // a notice.
    if (item.allSteps().size() >= itemLimits_.maxSteps) {
        setNotice(L10n::Item::Card::stepsTooMany(itemLimits_.maxSteps));
        return false;
    }
    const QString title = text.trimmed();
    // Blank text is refused without a notice.
    if (title.isEmpty())
        return false;
    if (title.size() > itemLimits_.maxStepTitleLength) {
        setNotice(L10n::Item::Card::stepTooLong(itemLimits_.maxStepTitleLength));
        return false;
    }
    // The id is made once, here: the stored step and the mutation sent for it must carry the same
    // one.
    const ItemStep step{newStepId(), title, false, std::nullopt, std::nullopt};
    QList<ItemStep> steps = item.allSteps();
    steps.append(step);
    return commit(item.id, app_data_steps::withSteps(item, steps), [&](const QString& id) {
        return SyncMutations::stepAdd(id, item.id, step.id, step.title);
    });
}

void AppData::updateStep(const ItemStep& step, const Item& item)
{
    // The new state is the opposite of the step passed in, not of the entry in the item's list.
    const bool done = !step.done;
    const QDateTime at = now();
    QList<ItemStep> steps = item.allSteps();
    for (ItemStep& each : steps) {
        if (each.id != step.id)
            continue;
        // A finished step gets the time of this call, and reopening it clears that time.
        each = ItemStep{step.id, step.title, done, done ? std::optional<QDateTime>(at) : std::nullopt, std::nullopt};
    }
    commit(item.id, app_data_steps::withSteps(item, steps), [&](const QString& id) {
        return SyncMutations::stepUpdate(id, item.id, step.id, item.version, done, std::nullopt);
    });
}

bool AppData::renameStep(const QString& stepId, const Item& item, const QString& title)
{
    const QString trimmed = title.trimmed();
    // An overlong title passes only if the given item already has exactly that title. With a limit
    // of 100, leaving an old title of 120 characters as it is brings no notice, while shortening
    // it to 119 is refused.
    if (trimmed.size() > itemLimits_.maxStepTitleLength) {
        const QList<ItemStep> given = item.allSteps();
        const qsizetype index = app_data_steps::indexOf(given, stepId);
        if (index < 0 || given.at(index).title != title) {
            setNotice(L10n::Item::Card::stepTooLong(itemLimits_.maxStepTitleLength));
            return false;
        }
    }
    const Item base = *storedOrGiven(item);
    if (trimmed.isEmpty())
        return false;
    QList<ItemStep> steps = base.allSteps();
    const qsizetype index = app_data_steps::indexOf(steps, stepId);
    if (index < 0)
        return false;
    // Nothing changed counts as success, and no mutation is recorded.
    if (steps.at(index).title == trimmed)
        return true;
    steps[index].title = trimmed;
    return commit(base.id, app_data_steps::withSteps(base, steps), [&](const QString& id) {
        return SyncMutations::stepUpdate(id, base.id, stepId, base.version, std::nullopt, trimmed);
    });
}

bool AppData::moveStep(const QString& stepId, const Item& item, const std::optional<QString>& beforeStepId)
{
    const Item base = *storedOrGiven(item);
    const QList<ItemStep> steps = base.allSteps();
    // Without beforeStepId the step goes to the end. A step cannot go before itself, nor before
    // one that the item lacks.
    if (beforeStepId && (*beforeStepId == stepId || app_data_steps::indexOf(steps, *beforeStepId) < 0))
        return false;
    const qsizetype from = app_data_steps::indexOf(steps, stepId);
    if (from < 0)
        return false;
    const ItemStep moving = steps.at(from);
    QList<ItemStep> rest;
    for (const ItemStep& step : steps) {
        if (step.id != stepId)
            rest.append(step);
    }
    // The place is looked up in the list without the moved step. Moving A before D in A B C D
    // leaves B C D, where D is at 2, and gives B C A D. The old index 3 would put A after D.
    const qsizetype target = beforeStepId ? app_data_steps::indexOf(rest, *beforeStepId) : -1;
    rest.insert(target < 0 ? rest.size() : target, moving);
    return commit(base.id, app_data_steps::withSteps(base, rest), [&](const QString& id) {
        return SyncMutations::stepMove(id, base.id, stepId, base.version, beforeStepId);
    });
}

void AppData::removeStep(const QString& stepId, const Item& item)
{
    QList<ItemStep> steps;
    for (const ItemStep& step : item.allSteps()) {
        if (step.id != stepId)
            steps.append(step);
    }
    commit(item.id, app_data_steps::withSteps(item, steps),
           [&](const QString& id) { return SyncMutations::stepRemove(id, item.id, stepId); });
}
