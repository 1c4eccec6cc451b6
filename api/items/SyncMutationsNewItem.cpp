/*
 * Builds and writes the item that a create mutation carries. The constructor takes the space, the
 * title, the due time and the recurrence; the other fields are set on the object before toJson()
 * runs.
 */
#include "api/items/SyncMutationsNewItem.h"

#include "api/client/Json.h"

// type and source keep their declared defaults, task and "app", until the caller changes them.
SyncMutations::NewItem::NewItem(QString spaceId, QString title, std::optional<QDateTime> dueAt,
                                std::optional<Recurrence> recurrence)
    : spaceId(std::move(spaceId))
    , title(std::move(title))
    , dueAt(std::move(dueAt))
    , recurrence(std::move(recurrence))
{
}

QJsonValue SyncMutations::NewItem::NewStep::toJson() const
{
    return JsonWriter().set("title", title);
}

QJsonValue SyncMutations::NewItem::toJson() const
{
    // spaceId, title, type and source are not optional, so they are written for every new item.
    return JsonWriter()
        .set("spaceId", spaceId)
        .set("title", title)
        .set("type", type)
        .set("dueAt", dueAt)
        .set("recurrence", recurrence)
        .set("important", important)
        .set("source", source)
        .set("notes", notes)
        .set("steps", steps)
        .set("startAt", startAt)
        .set("remindAt", remindAt)
        .set("schedule", schedule)
        .set("assignees", assignees)
        .set("forFund", forFund)
        .set("place", place);
}
