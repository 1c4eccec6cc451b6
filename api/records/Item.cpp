/*
 * Answers whom an item is for, applies local edits and converts items to and from JSON. A
 * non-empty `assignees` list overrides `assigneeId`; allAssignees(), isAssigned() and concerns()
 * each write out that rule, so a change to it must reach all three. reminderRecipients() builds on
 * assignedUserIds(), which filters allAssignees(). modified() edits a draft and returns a new
 * item, leaving this one untouched.
 */
#include "api/records/Item.h"

#include "api/client/Json.h"
#include "api/records/ItemDraft.h"

#include <algorithm>

QList<Assignee> Item::allAssignees() const
{
    // The list is tested for emptiness as well as presence, so an empty one still falls through to
    // `assigneeId`.
    if (assignees && !assignees->isEmpty())
        return *assignees;
    if (assigneeId)
        return {Assignee{Assignee::Kind::user, *assigneeId}};
    return {};
}

QStringList Item::assignedUserIds() const
{
    QStringList ids;
    for (const Assignee& assignee : allAssignees()) {
        if (assignee.kind == Assignee::Kind::user)
            ids.append(assignee.id);
    }
    return ids;
}

QStringList Item::reminderRecipients() const
{
    const QStringList users = assignedUserIds();
    // Falls back to the creator also when the list holds only persons, since assignedUserIds() is
    // then empty.
    return users.isEmpty() ? QStringList{createdBy} : users;
}

// Both are asked of every item of a long list, so neither makes a list.
bool Item::isAssigned(const QString& userId) const
{
    if (assignees && !assignees->isEmpty())
        return std::any_of(assignees->begin(), assignees->end(), [&](const Assignee& assignee) {
            // Both parts are needed: a person whose id has the same text as `userId` is not a
            // match.
            return assignee.kind == Assignee::Kind::user && assignee.id == userId;
        });
    // Reached only without a filled list; with one, a matching `assigneeId` does not count.
    return assigneeId && *assigneeId == userId;
}

bool Item::concerns(const QString& userId) const
{
    if (assignees && !assignees->isEmpty()) {
        const bool anyUser = std::any_of(assignees->begin(), assignees->end(),
                                         [](const Assignee& assignee) { return assignee.kind == Assignee::Kind::user; });
        // With only a person listed and `createdBy` "u1", the item concerns "u1" and not "u2".
        // Once a user is listed too, the creator no longer counts unless assigned.
        return anyUser ? isAssigned(userId) : createdBy == userId;
    }
    // An item assigned to nobody concerns every user, so this is true where isAssigned() is false.
    return !assigneeId || *assigneeId == userId;
}

QList<Assignee> Item::toggling(const Assignee& assignee, const QList<Assignee>& list)
{
    QList<Assignee> result = list;
    // Removes every equal entry, so one toggle also clears duplicates, and returns before the cap
    // is applied.
    if (result.removeAll(assignee) > 0)
        return result;
    result.append(assignee);
    // The cut is made at the end, so on a list already at the limit the new assignee is the one
    // dropped and the result equals `list`.
    if (result.size() > Assignee::limit)
        result.resize(Assignee::limit);
    return result;
}

// An empty `edit` makes the call throw std::bad_function_call. Nothing links `status` to
// `completedAt`: an edit that changes one leaves the other as it was.
Item Item::modified(const std::function<void(ItemDraft&)>& edit) const
{
    // Positional, in ItemDraft's field order; `startAt`, `dueAt` and `remindAt` share a type, so a
    // swap would compile. A new draft field must be added both here and in the copying back below,
    // or its edits are lost.
    ItemDraft draft{order,     spaceId,    title,      notes,    status,    assigneeId, assignees,
                    attachments, startAt,  dueAt,      remindAt, recurrence, schedule,  important,
                    steps,     completedAt, place,     delegation, rotation};
    edit(draft);

    // Compares values after the edit, so a due time changed and put back counts as unchanged.
    // `remindAt` is not part of the timing, so moving only the reminder keeps the anchor and the
    // calendar edits.
    const bool sameTiming = draft.dueAt == dueAt && draft.startAt == startAt && draft.recurrence == recurrence
        && draft.schedule == schedule;

    Item result = *this;
    result.order = draft.order;
    result.spaceId = draft.spaceId;
    result.title = draft.title;
    result.notes = draft.notes;
    result.status = draft.status;
    result.assigneeId = draft.assigneeId;
    result.assignees = draft.assignees;
    result.attachments = draft.attachments;
    result.startAt = draft.startAt;
    result.dueAt = draft.dueAt;
    result.remindAt = draft.remindAt;
    result.recurrence = draft.recurrence;
    result.schedule = draft.schedule;
    result.important = draft.important;
    result.steps = draft.steps;
    result.completedAt = draft.completedAt;
    result.place = draft.place;
    result.delegation = draft.delegation;
    result.rotation = draft.rotation;
    if (!sameTiming) {
        // The anchor and the single-occurrence edits belong to the old timing.
        result.recurrenceBase.reset();
        result.calendarEdits.reset();
    }
    return result;
}

Item Item::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Item"));
    // Must follow Item's declaration order, which starts with `order` and `goalId` and not with
    // `id`; neighbours of the same type would swap silently.
    return {r.optString("order"),
            r.optString("goalId"),
            r.string("id"),
            r.string("spaceId"),
            r.word("type", fromRaw<ItemType>),
            r.string("title"),
            r.optString("notes"),
            r.word("status", fromRaw<ItemStatus>),
            r.optString("assigneeId"),
            r.optList<Assignee>("assignees"),
            r.optList<Attachment>("attachments"),
            r.optString("personId"),
            r.optDate("startAt"),
            r.optDate("dueAt"),
            r.optDate("remindAt"),
            r.optRecord<Recurrence>("recurrence"),
            r.optRecord<RecurrenceBase>("recurrenceBase"),
            r.optList<CalendarEdit>("calendarEdits"),
            r.optRecord<Schedule>("schedule"),
            r.optBoolean("important"),
            r.optList<ItemStep>("steps"),
            r.optInteger("completedCount"),
            r.optBoolean("forFund"),
            r.optRecord<ItemScene>("scene"),
            r.optRecord<ItemSpot>("spot"),
            r.optRecord<ItemPlace>("place"),
            r.optRecord<ItemDelegation>("delegation"),
            r.optRecord<ItemRotation>("rotation"),
            r.optDate("completedAt"),
            r.optString("completedBy"),
            r.string("createdBy"),
            r.date("createdAt"),
            r.date("updatedAt"),
            r.integer("version")};
}

QJsonValue Item::toJson() const
{
    // Each key must match the one fromJson() reads, because stored items come back through it.
    return JsonWriter()
        .set("order", order)
        .set("goalId", goalId)
        .set("id", id)
        .set("spaceId", spaceId)
        .set("type", type)
        .set("title", title)
        .set("notes", notes)
        .set("status", status)
        .set("assigneeId", assigneeId)
        .set("assignees", assignees)
        .set("attachments", attachments)
        .set("personId", personId)
        .set("startAt", startAt)
        .set("dueAt", dueAt)
        .set("remindAt", remindAt)
        .set("recurrence", recurrence)
        .set("recurrenceBase", recurrenceBase)
        .set("calendarEdits", calendarEdits)
        .set("schedule", schedule)
        .set("important", important)
        .set("steps", steps)
        .set("completedCount", completedCount)
        .set("forFund", forFund)
        .set("scene", scene)
        .set("spot", spot)
        .set("place", place)
        .set("delegation", delegation)
        .set("rotation", rotation)
        .set("completedAt", completedAt)
        .set("completedBy", completedBy)
        .set("createdBy", createdBy)
        .set("createdAt", createdAt)
        .set("updatedAt", updatedAt)
        .set("version", version);
}
