/*
 * Turns a guest store into upload bodies and sends them one by one, keeping in the store's meta
 * table what the account has acknowledged. `resources` lists spaces before items and items before
 * completions; `run` relies on that order, since it looks up a parent's acknowledgement before it
 * sends the child. Each run builds the list afresh and skips what is acknowledged already. The
 * refusal of a single object goes into the report, while other errors end the run.
 */
#include "store/workspace/LocalTransfer.h"

#include "api/client/APIError.h"
#include "api/client/JsonReader.h"
#include "l10n/generated/Guest.h"
#include "store/LocalStore.h"
#include "store/workspace/WorkspaceJson.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QSet>

namespace local_transfer {

[[noreturn]] void failInvalid(const QString& detail)
{
    throw LocalStore::Error(LocalStore::Error::Kind::invalidValue, detail);
}

LocalTransfer::Resource makeResource(const QString& kind, const QJsonObject& value)
{
    const QJsonValue id = value.value(QLatin1String("id"));
    // The id has to be text because it becomes part of the acknowledgement key and, for an object
    // that is not merged, is what the account's answer is compared with.
    if (!id.isString())
        failInvalid(QStringLiteral("A %1 to transfer has no text id").arg(kind));
    const QJsonObject body{{QStringLiteral("kind"), kind}, {QStringLiteral("value"), value}};
    return {id.toString(), kind, WorkspaceJson::bytes(body)};
}

bool isAssignedTo(const Item& item, const QString& userId)
{
    if (item.assigneeId == userId)
        return true;
    // An entry of the list counts only when it is of kind user, so an assignee of another kind
    // with the same id does not match.
    for (const Assignee& assignee : item.assignees.value_or(QList<Assignee>())) {
        if (assignee.kind == Assignee::Kind::user && assignee.id == userId)
            return true;
    }
    return false;
}

QJsonObject parseBody(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject() || !document.object().value(QLatin1String("value")).isObject())
        failInvalid(QStringLiteral("A transfer body is not an object with an object value"));
    return document.object();
}

QString failureTitle(const QJsonObject& value, const QString& fallback)
{
    for (const char* key : {"name", "title"}) {
        const QJsonValue text = value.value(QLatin1String(key));
        // A value that is not text is passed over: a "name" of 5 beside a "title" of "Tea" gives
        // "Tea".
        if (text.isString())
            return text.toString();
    }
    return fallback;
}

// A refusal of this one object; the run goes on with the others.
bool refusesOneObject(const ZazorClient::APIError& error)
{
    static const QSet<int> statuses{400, 404, 409, 413, 422};
    // The mismatch code has to be ruled out by itself, as it comes with status 409, which is in
    // the set. It concerns the whole account, so it must stop the run.
    return error.code != QLatin1String("local_transfer_account_mismatch") && statuses.contains(error.status);
}

QString ackKey(const QString& kind, const QString& id)
{
    // Kind "space" and id "s1" give "localTransferAck.space.s1". With the kind in the key, a space
    // and an item that share an id keep separate acknowledgements.
    return QStringLiteral("localTransferAck.") + kind + QLatin1Char('.') + id;
}

}  // namespace local_transfer

LocalTransfer::Resource LocalTransfer::Resource::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Resource"));
    return {r.string("id"), r.string("kind"), QByteArray::fromBase64(r.string("body").toLatin1())};
}

QJsonValue LocalTransfer::Resource::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("kind"), kind},
                       {QStringLiteral("body"), QString::fromLatin1(body.toBase64())}};
}

QList<LocalTransfer::Resource> LocalTransfer::resources() const
{
    using local_transfer::makeResource;
    QList<Resource> resources;
    for (const Space& space : source->spaces()) {
        // One space of another owner fails the whole transfer before the first upload, because
        // `run` builds the full list before it sends anything.
        if (space.owner.kind != QLatin1String("user") || space.owner.id != sourceUserId)
            local_transfer::failInvalid(QStringLiteral("Space %1 is not the guest's").arg(space.id));
        QJsonObject value = WorkspaceJson::object(space);
        value.remove(QStringLiteral("owner"));
        value.remove(QStringLiteral("map"));
        resources.append(makeResource(QStringLiteral("space"), value));
    }

    const QList<Item> items = source->items(LocalStore::Filter::all());
    QSet<QString> itemIds;
    for (const Item& item : items)
        itemIds.insert(item.id);
    for (const Item& item : items) {
        QJsonObject value = WorkspaceJson::object(item);
        // The guest's local id is not sent as an assignee; whether the item is the guest's own
        // travels as a yes or no instead.
        value.insert(QStringLiteral("assignToSelf"), local_transfer::isAssignedTo(item, sourceUserId));
        // The account decides the creator, the assignees and the version.
        for (const char* key : {"createdBy", "assigneeId", "assignees", "attachments", "personId", "version"})
            value.remove(QLatin1String(key));
        resources.append(makeResource(QStringLiteral("item"), value));
    }

    const std::optional<QString> log = source->meta(QStringLiteral("localCompletions"));
    if (!log)
        return resources;
    const QJsonValue parsed = JsonReader::parse(log->toUtf8());
    const QList<QJsonObject> completions = WorkspaceJson::objectList(parsed);
    // The sizes are compared so that an entry that is not an object fails the transfer instead of
    // dropping out unnoticed: a log of three entries with two objects stops here.
    if (!parsed.isArray() || completions.size() != parsed.toArray().size())
        local_transfer::failInvalid(QStringLiteral("The completion log is not an array of objects"));
    for (const QJsonObject& completion : completions) {
        // A completion of an item deleted since goes nowhere.
        if (itemIds.contains(completion.value(QLatin1String("itemId")).toString()))
            resources.append(makeResource(QStringLiteral("completion"), completion));
    }
    return resources;
}

QCoro::Task<LocalTransfer::Report> LocalTransfer::run(QString accountId, QHash<QString, QString> destinations,
                                                      Upload upload, Progress progress, Cancelled cancelled) const
{
    // The caller's value may be a temporary: keep a copy in the frame.
    const LocalTransfer self = *this;
    LocalStore& store = *self.source;
    // Comes before the list is built: once the store is bound, the guest workspace refuses
    // changes, so the list stays true to the store during the run.
    store.claimLocalTransfer(accountId);
    const QList<Resource> resources = self.resources();
    Report report{0, resources.size(), {}};
    if (progress)
        co_await progress(0, report.total);

    for (const Resource& resource : resources) {
        // Asked between resources only, so an upload under way is finished and its acknowledgement
        // recorded before the run stops.
        if (cancelled && cancelled())
            throw LocalStore::Error(LocalStore::Error::Kind::cancelled, QStringLiteral("The transfer was cancelled"));
        const QString ack = local_transfer::ackKey(resource.kind, resource.id);
        if (!store.meta(ack)) {
            QJsonObject body = local_transfer::parseBody(resource.body);
            QJsonObject value = body.value(QLatin1String("value")).toObject();
            const QString title = local_transfer::failureTitle(value, resource.id);
            QString expected = resource.id;
            if (resource.kind == QLatin1String("space")) {
                const QString destinationKey =
                    QStringLiteral("localTransferDestination.") + accountId + QLatin1Char('.') + resource.id;
                // A given id is stored, an empty text clears the stored one, and a space not in
                // the map keeps what an earlier run left. As this is stored before the upload, a
                // run resumed without the map sends the space to the same destination.
                if (destinations.contains(resource.id)) {
                    const QString destination = destinations.value(resource.id);
                    store.setMeta(destinationKey, destination.isEmpty() ? std::nullopt : std::optional(destination));
                }
                if (const std::optional<QString> destination = store.meta(destinationKey)) {
                    value.insert(QStringLiteral("destinationSpaceId"), *destination);
                    // A merged space is acknowledged under its destination: "s1" sent into "a9"
                    // must be answered with "a9", not "s1".
                    expected = *destination;
                }
            } else {
                // A completion follows its item, everything else its space;
                // both land in the account space that took the local one.
                const QString parentKind = resource.kind == QLatin1String("completion") ? QStringLiteral("item")
                                                                                        : QStringLiteral("space");
                // An item reads "spaceId" here, a completion "itemId"; the completion needs its
                // own "spaceId" as well for the lookup that follows.
                const QString parentId = value.value(parentKind + QStringLiteral("Id")).toString();
                const QJsonValue spaceId = value.value(QLatin1String("spaceId"));
                const std::optional<QString> accountSpace =
                    spaceId.isString() ? store.meta(local_transfer::ackKey(QStringLiteral("space"), spaceId.toString()))
                                       : std::nullopt;
                // Failures pass down the list: when space "s1" is refused, its items fail here
                // without an upload, and then so do their completions. A later run tries them all
                // again.
                if (!store.meta(local_transfer::ackKey(parentKind, parentId)) || !accountSpace) {
                    report.failures.append(
                        {resource, title, QStringLiteral("dependency_pending"), L10n::Guest::importDependency()});
                    continue;
                }
                value.insert(QStringLiteral("spaceId"), *accountSpace);
            }
            body.insert(QStringLiteral("value"), value);

            std::optional<ZazorClient::APIError> refusal;
            try {
                const QString answer = co_await upload(WorkspaceJson::bytes(body));
                // An unexpected id would point the children at the wrong parent. This error is not
                // an APIError, so it passes the catch below and ends the run with no
                // acknowledgement recorded.
                if (answer != expected)
                    local_transfer::failInvalid(
                        QStringLiteral("The account answered %1 for %2 %3").arg(answer, resource.kind, expected));
                // Recorded before the next resource is taken up, so a run that stops later does
                // not send this one again.
                store.recordLocalTransferAck(accountId, ack, answer);
            } catch (const ZazorClient::APIError& error) {
                if (!local_transfer::refusesOneObject(error))
                    throw;
                refusal = error;
            }
            if (refusal) {
                report.failures.append({resource, title, refusal->code, refusal->message});
                continue;
            }
        }
        // Reached for resources acknowledged by earlier runs too: with three of five already
        // there, progress goes from 1 to 3 without an upload.
        ++report.completed;
        if (progress)
            co_await progress(report.completed, report.total);
    }

    // A single failure leaves the mark unset, so the store still counts as a workspace bound to
    // the account. An empty list is complete, as 0 of 0.
    if (report.isComplete())
        store.setMeta(QStringLiteral("localTransferComplete"), QStringLiteral("true"));
    co_return report;
}
