// The guest's item reads, the few item updates the client sends directly,
// and the calendar, which shows the completed occurrences of repeating items.

#include "store/workspace/LocalWorkspace.h"

#include "api/client/APIError.h"
#include "store/LocalStore.h"
#include "store/StorePayload.h"
#include "store/sqlite/SqliteDatabase.h"
#include "store/workspace/WorkspaceJson.h"

#include <QtCore/QJsonArray>


QJsonObject LocalWorkspace::itemsAnswer(const Query& query)
{
    const std::optional<QString> spaceId = queryValue(query, QStringLiteral("spaceId"));
    const std::optional<QString> status = queryValue(query, QStringLiteral("status"));
    QJsonArray items;
    // One page holds everything; the other filters of the service are not
    // needed on the device.
    for (const Item& item : store_.items(LocalStore::Filter::all())) {
        // A filter that is not given lets every item through.
        if (spaceId && item.spaceId != *spaceId)
            continue;
        // Compares the raw text, so an unknown status gives an empty list and no error.
        if (status && toRaw(item.status) != *status)
            continue;
        items.append(WorkspaceJson::object(item));
    }
    return {{QStringLiteral("items"), items}, {QStringLiteral("nextCursor"), QJsonValue(QJsonValue::Null)}};
}

std::optional<QJsonObject> LocalWorkspace::itemRoute(const QString& method, const QStringList& path,
                                                     const QJsonObject& body)
{
    // The path must have at least two parts, the second being the item's identifier. An unknown
    // item gives none, not an error, and so does a known item with a method or path that is not
    // matched below.
    const std::optional<Item> item = store_.item(path.at(1));
    if (!item)
        return std::nullopt;
    if (path.size() == 2 && method == QLatin1String("GET"))
        return WorkspaceJson::object(*item);
    if (path.size() >= 3 && path.last() == QLatin1String("editing")) {
        // Nobody else edits a guest's item. The end of editing also names
        // the (no) editors, as the client reads that answer too.
        if (method == QLatin1String("POST"))
            return QJsonObject{{QStringLiteral("editors"), QJsonArray()}};
        return QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("editors"), QJsonArray()}};
    }
    if (path.size() == 3 && path.at(2) == QLatin1String("calendar") && method == QLatin1String("POST"))
        return adjustCalendar(*item, body);
    // Both paths end in the same patch and accept the same members; "scene" in the path does not
    // narrow what may change.
    if (method == QLatin1String("PATCH") && (path.size() == 2 || (path.size() == 3 && path.at(2) == QLatin1String("scene"))))
        return patchItem(*item, body);
    return std::nullopt;
}

QJsonObject LocalWorkspace::patchItem(const Item& item, const QJsonObject& body)
{
    QJsonObject object = WorkspaceJson::object(item);
    // "status", "steps" and "spaceId" are not taken here. They change through applyMutation(),
    // which checks the target of a move to another space with requireOwnedSpace().
    WorkspaceJson::copyMembers(object, body,
                               {"title", "notes", "dueAt", "startAt", "remindAt", "recurrence", "schedule", "important",
                                "spot", "place", "scene", "calendarEdits"});
    // Counted from the stored item; a "version" in the body is not among the copied members.
    object.insert(QStringLiteral("version"), item.version + 1);
    const Item changed = WorkspaceJson::item(object);
    // The whole resulting item is checked before the write, so a patch that breaks a limit changes
    // nothing.
    validateItem(changed);
    store_.upsertItem(changed);
    return object;
}

QJsonObject LocalWorkspace::calendarAnswer(const Query& query)
{
    const std::optional<QString> fromText = queryValue(query, QStringLiteral("from"));
    const std::optional<QString> toText = queryValue(query, QStringLiteral("to"));
    // Both ends of the range are required; there is no default range.
    if (!fromText || !toText)
        throw invalidLocalOperation();
    const QDateTime from = parseDate(*fromText);
    const QDateTime to = parseDate(*toText);
    const std::optional<QString> spaceId = queryValue(query, QStringLiteral("spaceId"));

    QJsonArray entries;
    for (const QJsonObject& record : localCompletions()) {
        const QJsonValue itemId = record.value(QLatin1String("itemId"));
        // A completion whose item is no longer in the store is not shown.
        if (!itemId.isString() || !store_.item(itemId.toString()))
            continue;
        const QJsonValue dueText = record.value(QLatin1String("dueAt"));
        if (!dueText.isString())
            continue;
        const QDateTime due = parseDate(dueText.toString());
        // The start belongs to the range and the end does not. For 1 May to 8 May, an occurrence
        // due on 8 May at 00:00 appears only in the following week, so neighbouring ranges never
        // show it twice.
        if (due < from || due >= to)
            continue;
        // Compares the space noted when the occurrence was completed, not the one the item is in
        // now.
        if (spaceId && record.value(QLatin1String("spaceId")) != QJsonValue(*spaceId))
            continue;
        entries.append(record);
    }
    return {{QStringLiteral("entries"), entries}, {QStringLiteral("external"), QJsonArray()}};
}
