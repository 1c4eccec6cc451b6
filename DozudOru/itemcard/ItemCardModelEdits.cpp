/*
 * Turns the card's edits into patches and hands them to AppData, which also does the work for
 * steps, completion and deletion. Most edits go through update() with two matching halves, the
 * fields to send and a function that makes the same change in a local draft. Values are trimmed
 * and, for several edits, compared with item_ first, so that an edit without effect queues
 * nothing. Step moves, space and place also set item_ at once on success, ahead of the
 * observation.
 */
#include "DozudOru/itemcard/ItemCardModel.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/main/Haptics.h"
#include "ZazorKit/tasks/ManualOrder.h"
#include "api/items/SyncMutationsFields.h"
#include "api/records/ItemDraft.h"

bool ItemCardModel::update(const SyncMutations::Fields& fields, const Change& change)
{
    // Both arguments must describe the same edit: a field set in just one of them would make the
    // local item differ from what is sent.
    return data_.update(item_, fields, change);
}

// ---- Text and people ----

void ItemCardModel::saveTitle(const QString& text)
{
    const QString title = text.trimmed();
    // A blank title is ignored and the old one stays. "  Milk " becomes "Milk", and nothing is
    // sent if that is already the title.
    if (title.isEmpty() || title == item_.title)
        return;
    SyncMutations::Fields fields;
    fields.title = title;
    update(fields, [&](ItemDraft& draft) { draft.title = title; });
}

void ItemCardModel::saveNotes(const QString& text)
{
    const QString notes = text.trimmed();
    // Missing notes and empty notes count as equal, so leaving an empty field untouched sends
    // nothing.
    if (notes == item_.notes.value_or(QString()))
        return;
    SyncMutations::Fields fields;
    // Emptied notes are sent as an explicit clear, which differs from a patch that does not
    // mention notes.
    fields.notes = notes.isEmpty() ? Patch<QString>::clear() : Patch<QString>::set(notes);
    update(fields, [&](ItemDraft& draft) {
        draft.notes = notes.isEmpty() ? std::nullopt : std::optional<QString>(notes);
    });
}

namespace item_card_edits {

// The user id that stands for a list: its first user entry.
std::optional<QString> firstUser(const QList<Assignee>& list)
{
    // Persons are passed over: a person followed by user u2 gives u2, and a list of persons alone
    // gives none.
    for (const Assignee& entry : list) {
        if (entry.kind == Assignee::Kind::user)
            return entry.id;
    }
    return std::nullopt;
}

}  // namespace item_card_edits

void ItemCardModel::toggleAssignee(const Assignee& assignee)
{
    // Sent even when the list stays the same (a full list refuses an
    // eleventh entry), so that the service's copy matches.
    setAssignees(Item::toggling(assignee, item_.allAssignees()));
}

void ItemCardModel::setAssignees(const QList<Assignee>& assignees)
{
    SyncMutations::Fields fields;
    fields.assignees = assignees;
    update(fields, [&](ItemDraft& draft) {
        draft.assignees = assignees;
        // assigneeId is derived from the list in the same draft, so the single id and the list
        // cannot disagree.
        draft.assigneeId = item_card_edits::firstUser(assignees);
    });
}

void ItemCardModel::setRotation(bool on)
{
    SyncMutations::Fields fields;
    if (!on) {
        fields.rotation = Patch<ItemRotation>::clear();
        // Only the rotation is removed; the assignees stay as they are.
        update(fields, [](ItemDraft& draft) { draft.rotation = std::nullopt; });
        return;
    }
    ItemRotation rotation;
    // The full list is taken before the draft narrows the assignees. With A, B and C the order
    // keeps all three, while the draft shows just the one whose turn it is.
    rotation.order = item_.allAssignees();
    rotation.index = 0;
    fields.rotation = Patch<ItemRotation>::set(rotation);
    // Narrowing the assignees to whose turn it is stays local: the service
    // does the same on its side.
    update(fields, [&](ItemDraft& draft) {
        draft.rotation = rotation;
        if (const std::optional<Assignee> current = rotation.current()) {
            draft.assignees = QList<Assignee>{*current};
            draft.assigneeId = current->kind == Assignee::Kind::user ? std::optional<QString>(current->id)
                                                                     : std::nullopt;
        }
    });
}

void ItemCardModel::setDelegation(const std::optional<QString>& note, bool remind, bool tellMe,
                                  const std::optional<QString>& by)
{
    std::optional<QString> trimmed;
    // A note of spaces alone counts as no note.
    if (note && !note->trimmed().isEmpty())
        trimmed = note->trimmed();
    SyncMutations::Fields fields;
    fields.delegation = Patch<ItemDelegationInput>::set(ItemDelegationInput{trimmed, remind, tellMe});
    // The local copy also says who delegated, which the input sent above does not carry; without a
    // given user it is the item's creator.
    const ItemDelegation delegation{by.value_or(item_.createdBy), trimmed, remind, tellMe};
    update(fields, [&](ItemDraft& draft) { draft.delegation = delegation; });
}

// ---- Importance, completion, steps ----

void ItemCardModel::toggleImportant()
{
    const bool important = !item_.isImportant();
    SyncMutations::Fields fields;
    fields.important = important;
    update(fields, [&](ItemDraft& draft) { draft.important = important; });
}

void ItemCardModel::toggleDone()
{
    // Every status other than done leads to done; only a done item is reopened.
    data_.setCompleted(item_, item_.status != ItemStatus::done);
}

bool ItemCardModel::addStep(const QString& text)
{
    const bool added = data_.addStep(text, item_);
    if (added)
        Haptics::tap();
    return added;
}

void ItemCardModel::updateStep(const ItemStep& step)
{
    data_.updateStep(step, item_);
}

bool ItemCardModel::renameStep(const QString& id, const QString& title)
{
    return data_.renameStep(id, item_, title);
}

void ItemCardModel::removeStep(const QString& id)
{
    data_.removeStep(id, item_);
}

void ItemCardModel::moveSteps(const QSet<int>& from, int to)
{
    const QList<ItemStep> steps = item_.allSteps();
    // Exactly one step moves at a time, because the move is stored as one step id and its new
    // successor.
    if (from.size() != 1)
        return;
    const int source = *from.cbegin();
    if (source < 0 || source >= steps.size())
        return;
    const QList<ItemStep> moved = ManualOrder::moved(steps, from, to);
    // Orders are compared by id, so dropping a step back on its own place ends here with no
    // mutation, tap or analytics event.
    bool same = moved.size() == steps.size();
    for (int i = 0; same && i < moved.size(); ++i)
        same = moved.at(i).id == steps.at(i).id;
    if (same)
        return;
    const QString stepId = steps.at(source).id;
    int position = 0;
    // The source index belongs to the old order, so the step is found again by its id in the new
    // one.
    while (position < moved.size() && moved.at(position).id != stepId)
        ++position;
    // The new place is told by the step that follows. If A, B, C became B, A, C, A goes before C;
    // if it became B, C, A, there is no follower and A is last.
    const std::optional<QString> before =
        position + 1 < moved.size() ? std::optional<QString>(moved.at(position + 1).id) : std::nullopt;
    if (!data_.moveStep(stepId, item_, before))
        return;
    // Shown at once, so the row does not jump back while the observation catches up. A refused
    // move has returned above and leaves the order alone.
    setItem(item_.modified([&](ItemDraft& draft) { draft.steps = moved; }));
    Haptics::tap();
    AppAnalytics::track(QStringLiteral("item:reorder"), QJsonObject{{QStringLiteral("surface"), QStringLiteral("steps")}});
}

// ---- Space, place, deletion, permission ----

bool ItemCardModel::moveToSpace(const QString& spaceId)
{
    // Choosing the current space counts as success, though nothing is sent.
    if (spaceId == item_.spaceId)
        return true;
    SyncMutations::Fields fields;
    fields.spaceId = spaceId;
    const bool ok = update(fields, [&](ItemDraft& draft) { draft.spaceId = spaceId; });
    if (ok)
        setItem(item_.modified([&](ItemDraft& draft) { draft.spaceId = spaceId; }));
    return ok;
}

void ItemCardModel::setPlace(const std::optional<QString>& area)
{
    // The house is the island's default place, stored as no place at all.
    std::optional<ItemPlace> place;
    if (area && *area != QLatin1String("house"))
        place = ItemPlace{*area, std::nullopt, std::nullopt};
    // Compared after the default is mapped to none, so picking "house" for an item without a place
    // changes nothing.
    if (place == item_.place)
        return;
    SyncMutations::Fields fields;
    fields.place = place ? Patch<ItemPlace>::set(*place) : Patch<ItemPlace>::clear();
    // One function serves both the stored draft and the shown item, which keeps the two equal.
    const auto change = [&](ItemDraft& draft) { draft.place = place; };
    if (update(fields, change))
        setItem(item_.modified(change));
}

void ItemCardModel::delete_()
{
    data_.delete_(item_);
}

QCoro::Task<bool> ItemCardModel::requestReminderPermission()
{
    try {
        // A failed request reads as a refusal, so the caller has one case to handle.
        co_return co_await data_.requestNotifications();
    } catch (const std::exception&) {
        co_return false;
    }
}
