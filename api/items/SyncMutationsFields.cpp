/*
 * Writes the changed fields of a patch as one object. Plain optionals go through set(); Patch
 * fields write themselves through writeTo(), as they have a third state, cleared, that becomes
 * null.
 */
#include "api/items/SyncMutationsFields.h"

#include "api/client/Json.h"

bool SyncMutations::Fields::isEmpty() const
{
    // Compares with a fresh value, so a field added to the record is covered without a change
    // here.
    return *this == Fields();
}

QJsonValue SyncMutations::Fields::toJson() const
{
    JsonWriter writer;
    writer.set("title", title);
    notes.writeTo(writer, "notes");
    dueAt.writeTo(writer, "dueAt");
    remindAt.writeTo(writer, "remindAt");
    recurrence.writeTo(writer, "recurrence");
    assigneeId.writeTo(writer, "assigneeId");
    writer.set("assignees", assignees);
    startAt.writeTo(writer, "startAt");
    schedule.writeTo(writer, "schedule");
    writer.set("important", important).set("forFund", forFund).set("spaceId", spaceId).set("order", order);
    place.writeTo(writer, "place");
    delegation.writeTo(writer, "delegation");
    rotation.writeTo(writer, "rotation");
    return writer;
}
