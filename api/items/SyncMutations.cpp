/*
 * Turns changes of an item into the JSON bytes of sync mutations. The builders gather their
 * operation's members in a JsonWriter and pass it to encode(), which adds the operation word and
 * the two ids and serializes the object. create(), stepAdd() and stepUpdate() run the local step
 * checks before that and leave by exception when one fails. occurrence() builds nothing: it works
 * out the value to hand to complete().
 */
#include "api/items/SyncMutations.h"

#include "api/client/Json.h"
#include "api/records/Item.h"

namespace sync_mutations {

// The mutation object: its three fixed members written into the payload's
// own object, so that the payload members stand beside them.
QByteArray encode(const char* op, const QString& mutationId, const QString& itemId, JsonWriter payload = {})
{
    // These names share one object with the payload, so no payload member may be called op,
    // mutationId or itemId.
    payload.set("op", QString::fromLatin1(op)).set("mutationId", mutationId).set("itemId", itemId);
    return JsonWriter::serialize(QJsonValue(payload.object()));
}

void checkTitle(const QString& title)
{
    // size() counts UTF-16 code units: 2000 pass, 2001 throw, and a character outside the basic
    // plane, such as most emoji, takes two.
    if (title.size() > SyncMutations::maxStepTitleLength)
        throw SyncMutations::ValidationError::stepTitleTooLong();
}

}  // namespace sync_mutations

using sync_mutations::checkTitle;
using sync_mutations::encode;

QByteArray SyncMutations::create(const QString& mutationId, const QString& itemId, const NewItem& fields)
{
    // An absent list passes both checks as an empty one; fields itself is encoded unchanged.
    const QList<NewItem::NewStep> steps = fields.steps.value_or(QList<NewItem::NewStep>());
    if (steps.size() > maxNewItemSteps)
        throw ValidationError::tooManySteps();
    for (const NewItem::NewStep& step : steps)
        checkTitle(step.title);
    return encode("create", mutationId, itemId, JsonWriter().set("fields", fields));
}

QByteArray SyncMutations::patch(const QString& mutationId, const QString& itemId, qint64 baseVersion,
                                const Fields& fields)
{
    // The changed fields are nested under "fields", so their names cannot clash with the
    // mutation's own members.
    return encode("patch", mutationId, itemId, JsonWriter().set("baseVersion", baseVersion).set("fields", fields));
}

QByteArray SyncMutations::complete(const QString& mutationId, const QString& itemId, qint64 baseVersion, bool done,
                                   const std::optional<QDateTime>& occurrence)
{
    return encode("complete", mutationId, itemId,
                  JsonWriter().set("baseVersion", baseVersion).set("done", done).set("occurrence", occurrence));
}

QByteArray SyncMutations::_delete(const QString& mutationId, const QString& itemId)
{
    return encode("delete", mutationId, itemId);
}

QByteArray SyncMutations::stepAdd(const QString& mutationId, const QString& itemId, const QString& stepId,
                                  const QString& title)
{
    checkTitle(title);
    return encode("step_add", mutationId, itemId, JsonWriter().set("stepId", stepId).set("title", title));
}

QByteArray SyncMutations::stepUpdate(const QString& mutationId, const QString& itemId, const QString& stepId,
                                     qint64 baseVersion, const std::optional<bool>& done,
                                     const std::optional<QString>& title)
{
    JsonWriter payload;
    payload.set("stepId", stepId).set("baseVersion", baseVersion).set("done", done);
    // A change of done alone skips the length check.
    if (title) {
        checkTitle(*title);
        payload.set("title", *title);
    }
    return encode("step_update", mutationId, itemId, payload);
}

QByteArray SyncMutations::stepRemove(const QString& mutationId, const QString& itemId, const QString& stepId)
{
    return encode("step_remove", mutationId, itemId, JsonWriter().set("stepId", stepId));
}

QByteArray SyncMutations::stepMove(const QString& mutationId, const QString& itemId, const QString& stepId,
                                   qint64 baseVersion, const std::optional<QString>& beforeStepId)
{
    JsonWriter payload;
    payload.set("stepId", stepId).set("baseVersion", baseVersion);
    // The null must be written: with beforeStepId left out, the object would be the same as a
    // stepUpdate() without done and title, and the move would be lost.
    if (beforeStepId)
        payload.set("beforeStepId", *beforeStepId);
    else
        payload.setNull("beforeStepId");
    return encode("step_update", mutationId, itemId, payload);
}

std::optional<QDateTime> SyncMutations::occurrence(const Item& item, bool done)
{
    // Reopening, an item that does not repeat and an item that is not open name no occurrence.
    if (!done || !item.recurrence || item.status != ItemStatus::open)
        return std::nullopt;
    // When a recurrence base is there, its due time wins over the item's own.
    return item.recurrenceBase ? std::optional<QDateTime>(item.recurrenceBase->dueAt) : item.dueAt;
}
