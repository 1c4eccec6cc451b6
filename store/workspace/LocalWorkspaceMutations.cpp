// Item changes of a guest. There is no service behind a guest, so the
// workspace plays its part: it checks each sync mutation, builds the item's
// new state, keeps its version counter and records completed occurrences of
// repeating items for the calendar.

#include "store/workspace/LocalWorkspace.h"

#include "api/client/APIError.h"
#include "api/client/JsonReader.h"
#include "api/items/SyncMutations.h"
#include "api/records/ItemDraft.h"
#include "store/LocalStore.h"
#include "store/workspace/CalendarEditRule.h"
#include "store/workspace/WorkspaceJson.h"

#include <QtCore/QJsonArray>
#include <QtCore/QMutexLocker>

#include <algorithm>

namespace local_workspace_mutations {

// The limits for titles, notes and step titles are compared with QString::size(), which counts
// UTF-16 units: an emoji outside the basic plane takes two of the 300.
constexpr qsizetype titleLimit = SyncMutations::maxTitleLength;
constexpr qsizetype notesLimit = 4000;
constexpr qsizetype stepsLimit = 50;
constexpr qsizetype stepTitleLimit = 2000;
// Compared with WorkspaceJson::characterCount() instead of size(), so this one counts characters.
constexpr qsizetype stepIdLimit = 40;

qsizetype indexOfStep(const QList<QJsonObject>& steps, const QString& stepId)
{
    for (qsizetype index = 0; index < steps.size(); ++index) {
        const QJsonValue id = steps.at(index).value(QLatin1String("id"));
        // A step whose id is not a string never matches. The first match wins, and -1 means that
        // there is none.
        if (id.isString() && id.toString() == stepId)
            return index;
    }
    return -1;
}

// Takes the item as it was before the completion, because the changed one may already carry the
// next due time. `stored.dueAt` must be set, which changeItem() checks before it asks for a
// record.
QJsonObject completionRecord(const Item& stored, const CalendarEditRule::Occurrence& occurrence,
                             const QString& completedAt)
{
    // The time at which the calendar shows the occurrence, edits included. If the series says
    // 09:00 and an edit moved it by half an hour, "dueAt" and the key hold 09:30 while
    // "occurrenceAt" keeps 09:00.
    const QString dueAt = ZazorClient::encodeDate(occurrence.dueAt);
    QJsonObject record{
        {QStringLiteral("id"), WorkspaceJson::newIdentifier()},
        {QStringLiteral("key"), stored.id + QLatin1Char(':') + dueAt},
        {QStringLiteral("itemId"), stored.id},
        {QStringLiteral("spaceId"), stored.spaceId},
        {QStringLiteral("title"), stored.title},
        {QStringLiteral("type"), toRaw(stored.type)},
        {QStringLiteral("dueAt"), dueAt},
        {QStringLiteral("occurrenceAt"), ZazorClient::encodeDate(*stored.dueAt)},
        {QStringLiteral("completedAt"), completedAt},
        {QStringLiteral("done"), true},
        {QStringLiteral("recurring"), true},
        {QStringLiteral("current"), false},
        {QStringLiteral("important"), stored.important.value_or(false)},
        {QStringLiteral("assignees"), QJsonArray()},
    };
    // Without a start the member is left out, not set to null.
    if (occurrence.startAt)
        record.insert(QStringLiteral("startAt"), ZazorClient::encodeDate(*occurrence.startAt));
    return record;
}

}  // namespace local_workspace_mutations

void LocalWorkspace::applyMutation(const QByteArray& mutation, const std::optional<Item>& item, bool deleting)
{
    QMutexLocker locker(&lock_);
    // The mere presence of the value refuses every change, deletes included, before the mutation
    // is even parsed.
    if (store_.meta(QStringLiteral("localTransferOwner")))
        throw accountRequired();
    const QJsonValue parsed = JsonReader::parse(mutation);
    if (!parsed.isObject())
        throw invalidLocalOperation();
    const QJsonObject object = parsed.toObject();
    const QJsonValue itemId = object.value(QLatin1String("itemId"));
    if (!itemId.isString())
        throw invalidLocalOperation();
    // The flag alone decides a delete; "op" is not read.
    if (deleting) {
        store_.deleteItem(itemId.toString());
        return;
    }
    // A create without an item falls through to changeItem(), which knows no such operation and
    // refuses it.
    if (object.value(QLatin1String("op")) == QJsonValue(QStringLiteral("create")) && item) {
        // An identifier that is already taken is refused, so a create sent twice cannot overwrite
        // later changes to the item.
        if (store_.item(itemId.toString()))
            throw invalidLocalOperation();
        createItem(*item);
        return;
    }
    changeItem(object, item);
}

void LocalWorkspace::createItem(const Item& item)
{
    // Both checks come before the write, and the action is reported after it, so a refused item is
    // neither stored nor counted. Anchoring afterwards touches only the repetition, which
    // validateItem() does not look at.
    requireOwnedSpace(item.spaceId);
    validateItem(item);
    // The caller's item as it is: its identifier, version and dates.
    store_.upsertItem(anchorRecurrence(item));
    reportAction(QStringLiteral("item_create"));
}

void LocalWorkspace::changeItem(const QJsonObject& mutation, const std::optional<Item>& given)
{
    // applyMutation() has already made sure that "itemId" is a string.
    const std::optional<Item> stored = store_.item(mutation.value(QLatin1String("itemId")).toString());
    if (!stored)
        throw invalidLocalOperation();
    // Work starts from the stored state, so whatever the operation does not name stays as it is.
    QJsonObject working = WorkspaceJson::object(*stored);
    // Only creates and patches nest their values; the others write them
    // beside "op".
    const QJsonValue nested = mutation.value(QLatin1String("fields"));
    const QJsonObject fields = nested.isObject() ? nested.toObject() : mutation;
    const QJsonValue opValue = mutation.value(QLatin1String("op"));
    if (!opValue.isString())
        throw invalidLocalOperation();
    const QString op = opValue.toString();

    if (op == QLatin1String("patch")) {
        WorkspaceJson::copyMembers(working, fields,
                                   {"title", "notes", "dueAt", "startAt", "remindAt", "recurrence", "schedule",
                                    "important", "order", "spaceId", "assignees", "assigneeId", "rotation"});
        // Read from the merged state, so the item's space is checked on every patch, even one that
        // does not name a space.
        const QJsonValue spaceId = working.value(QLatin1String("spaceId"));
        if (spaceId.isString())
            requireOwnedSpace(spaceId.toString());
    } else if (op == QLatin1String("complete")) {
        // Only completions compare versions. Once a completion based on version 4 has raised the
        // item to 5, a second one with base 4 is refused; otherwise a repeating item could be
        // moved on twice. Patches and step changes apply to whatever is stored.
        if (WorkspaceJson::integer(mutation.value(QLatin1String("baseVersion"))) != stored->version)
            throw invalidLocalOperation();
        if (given) {
            const QJsonObject changed = WorkspaceJson::object(*given);
            for (const char* key : {"status", "completedAt", "dueAt", "startAt", "remindAt", "steps", "assignees",
                                    "assigneeId", "rotation"}) {
                const QString name = QString::fromLatin1(key);
                // A member the caller's item lacks becomes null, so that a cleared value, such as
                // "completedAt" after reopening, does not survive from the stored item.
                working.insert(name, changed.contains(name) ? changed.value(name) : QJsonValue(QJsonValue::Null));
            }
        }
    } else if (op == QLatin1String("step_add") || op == QLatin1String("step_update")
               || op == QLatin1String("step_remove")) {
        applyStepChange(op, fields, given, working);
    } else {
        throw invalidLocalOperation();
    }

    // Taken once: the same text becomes the item's "updatedAt" and the "completedAt" of a
    // completion record.
    const QString updatedAt = now();
    working.insert(QStringLiteral("updatedAt"), updatedAt);
    // Set after the copying, from the stored item, so the mutation cannot choose its own version.
    working.insert(QStringLiteral("version"), stored->version + 1);
    Item changed = WorkspaceJson::item(working);
    // Of the operations here only a patch can bring in a repetition, so only then may a start have
    // to be filled in.
    if (op == QLatin1String("patch"))
        changed = anchorRecurrence(changed);
    validateItem(changed);

    // A "complete" whose "done" is not true, as when an item is reopened, stores the change but
    // writes no record and reports no action.
    const bool completes = op == QLatin1String("complete") && fields.value(QLatin1String("done")) == QJsonValue(true);
    // The repetition and due time are asked of the stored item, since they describe the occurrence
    // being completed; the changed item describes what comes after it.
    storeChangedItem(*stored, changed, completes && stored->recurrence && stored->dueAt, updatedAt);
    if (completes)
        reportAction(QStringLiteral("item_complete"));
}

void LocalWorkspace::applyStepChange(const QString& op, const QJsonObject& fields, const std::optional<Item>& given,
                                     QJsonObject& working)
{
    using local_workspace_mutations::indexOfStep;
    // Changes only `working`; the caller validates and stores the result, so a throw in here
    // leaves the store untouched.
    const QJsonValue stepIdValue = fields.value(QLatin1String("stepId"));
    if (!stepIdValue.isString())
        throw invalidLocalOperation();
    const QString stepId = stepIdValue.toString();
    QList<QJsonObject> steps = WorkspaceJson::objectList(working.value(QLatin1String("steps")));

    if (op == QLatin1String("step_remove")) {
        // Removing a step that is not there is no error; the item's version still rises.
        steps.removeIf([&](const QJsonObject& step) { return step.value(QLatin1String("id")) == QJsonValue(stepId); });
    } else {
        // The step's title and done state come from the caller's item, not
        // from the mutation's members.
        if (!given)
            throw invalidLocalOperation();
        const QList<ItemStep> givenSteps = given->allSteps();
        const auto step = std::find_if(givenSteps.begin(), givenSteps.end(),
                                       [&](const ItemStep& candidate) { return candidate.id == stepId; });
        if (step == givenSteps.end())
            throw invalidLocalOperation();
        const QJsonObject stepObject = step->toJson().toObject();
        // Adding and updating do the same: a known id is replaced in place and an unknown one
        // appended. Repeating an add therefore does not double the step.
        const qsizetype existing = indexOfStep(steps, stepId);
        if (existing >= 0)
            steps[existing] = stepObject;
        else
            steps.append(stepObject);
    }

    // A move names the step to stand before; none, or one not in the list,
    // puts the step last.
    const qsizetype moving = indexOfStep(steps, stepId);
    // The presence of the member matters, not its value: left out, the step keeps its place; null
    // moves it to the end. After a removal the step is not found and this is skipped.
    if (fields.contains(QLatin1String("beforeStepId")) && moving >= 0) {
        const QJsonObject moved = steps.takeAt(moving);
        const QJsonValue before = fields.value(QLatin1String("beforeStepId"));
        // Looked up after the step is taken out, as the later positions have shifted. Moving a
        // before c in [a, b, c] leaves [b, c], finds c at 1 and gives [b, a, c]; the earlier index
        // 2 would put a last.
        const qsizetype position = before.isString() ? indexOfStep(steps, before.toString()) : -1;
        if (position >= 0)
            steps.insert(position, moved);
        else
            steps.append(moved);
    }
    working.insert(QStringLiteral("steps"), WorkspaceJson::array(steps));
}

void LocalWorkspace::storeChangedItem(const Item& stored, const Item& changed, bool completesOccurrence,
                                      const QString& completedAt)
{
    if (!completesOccurrence) {
        store_.upsertItem(changed);
        return;
    }
    // One record per occurrence, keyed by where the calendar shows it.
    QList<QJsonObject> records = localCompletions();
    const CalendarEditRule::Occurrence occurrence = CalendarEditRule::moved(stored, *stored.dueAt);
    const QJsonObject record = local_workspace_mutations::completionRecord(stored, occurrence, completedAt);
    const QJsonValue key = record.value(QLatin1String("key"));
    // Completing, reopening and completing the same occurrence again yields the same key, so the
    // first record stays, with its original "completedAt".
    const bool recorded = std::any_of(records.begin(), records.end(),
                                      [&](const QJsonObject& existing) { return existing.value(QLatin1String("key")) == key; });
    if (!recorded)
        records.append(record);
    // The item and the list go to the store in one call, so the two changes belong together.
    store_.upsertItemSetMeta(changed, QStringLiteral("localCompletions"), WorkspaceJson::text(WorkspaceJson::array(records)));
}

void LocalWorkspace::validateItem(const Item& item)
{
    using namespace local_workspace_mutations;
    // The blank test ignores surrounding spaces, but the length counts them.
    if (item.title.trimmed().isEmpty() || item.title.size() > titleLimit)
        throw invalidLocalOperation();
    if (item.notes && item.notes->size() > notesLimit)
        throw invalidLocalOperation();
    const QList<ItemStep> steps = item.allSteps();
    if (steps.size() > stepsLimit)
        throw invalidLocalOperation();
    for (const ItemStep& step : steps) {
        if (step.title.isEmpty() || step.title.size() > stepTitleLimit)
            throw invalidLocalOperation();
        if (step.id.isEmpty() || WorkspaceJson::characterCount(step.id) > stepIdLimit)
            throw invalidLocalOperation();
    }
}

Item LocalWorkspace::anchorRecurrence(const Item& item)
{
    // Returned unchanged without a repetition, with a start already set, or without a due time to
    // take it from.
    if (!item.recurrence || item.recurrence->start || !item.dueAt)
        return item;
    Recurrence anchored = *item.recurrence;
    // An item due on 1 May at 09:00 gets that moment as its start. A later completion can write a
    // new due time, while the start keeps marking where the series began.
    anchored.start = item.dueAt;
    return item.modified([&anchored](ItemDraft& draft) { draft.recurrence = anchored; });
}

QList<QJsonObject> LocalWorkspace::localCompletions()
{
    // Taken here as well, since this can be called from outside; storeChangedItem() comes in with
    // the lock already held, which a recursive lock permits.
    QMutexLocker locker(&lock_);
    const std::optional<QString> text = store_.meta(QStringLiteral("localCompletions"));
    // Before the first completion there is no value, which means an empty list and not an error.
    if (!text)
        return {};
    const QJsonValue parsed = JsonReader::parse(text->toUtf8());
    if (!parsed.isArray())
        throw invalidLocalOperation();
    QList<QJsonObject> records;
    for (const QJsonValue& record : parsed.toArray()) {
        // One bad entry fails the whole read. As storeChangedItem() reads before it writes, a
        // damaged list is left alone instead of being replaced by a shorter one.
        if (!record.isObject())
            throw invalidLocalOperation();
        records.append(record.toObject());
    }
    return records;
}
