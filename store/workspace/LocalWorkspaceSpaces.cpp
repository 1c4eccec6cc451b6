// The guest's spaces: listing, creating, changing, archiving, and the
// guest's own place in a space's room.

#include "store/workspace/LocalWorkspace.h"

#include "api/client/APIError.h"
#include "store/LocalStore.h"
#include "store/workspace/WorkspaceJson.h"

#include <QtCore/QJsonArray>
#include <QtCore/QMutexLocker>

#include <algorithm>

namespace local_workspace_spaces {

// Longest name of a new space, in characters.
constexpr qsizetype nameLimit = 60;

// A room has ten places a side.
bool isRoomCoordinate(const QJsonValue& value)
{
    return value.isDouble() && value.toDouble() >= 0 && value.toDouble() <= 9;
}

// The answer of the room position's PUT and DELETE, which have no record to send back.
const QJsonObject ok{{QStringLiteral("ok"), true}};

}  // namespace local_workspace_spaces

// Returns silently when the space belongs to this guest. An unknown id and a space with another
// owner end in the same error, so callers cannot tell the two apart. Both the owner's kind and id
// must match, because an owner of another kind could carry the same id.
void LocalWorkspace::requireOwnedSpace(const QString& spaceId)
{
    QMutexLocker locker(&lock_);
    for (const Space& space : store_.spaces()) {
        if (space.id == spaceId && space.owner.kind == QLatin1String("user") && space.owner.id == userId_)
            return;
    }
    throw invalidLocalOperation();
}

// With no spaces stored, "items" is still there as an empty array.
QJsonObject LocalWorkspace::spacesAnswer()
{
    QJsonArray spaces;
    for (const Space& space : store_.spaces())
        spaces.append(WorkspaceJson::object(space));
    return {{QStringLiteral("items"), spaces}};
}

QJsonObject LocalWorkspace::createSpace(const QJsonObject& body)
{
    // Spaces of a circle are shared with people, which needs the service.
    if (body.contains(QLatin1String("circleId")) && !body.value(QLatin1String("circleId")).isNull())
        throw accountRequired();
    // Trimming serves only the emptiness test: the name is stored as sent, and its outer blanks
    // count towards the limit. A name of 58 letters and three trailing blanks counts 61 and is
    // refused.
    const QJsonValue name = body.value(QLatin1String("name"));
    if (!name.isString() || name.toString().trimmed().isEmpty()
        || WorkspaceJson::characterCount(name.toString()) > local_workspace_spaces::nameLimit)
        throw invalidLocalOperation();

    // The body is the starting point, so its other members are kept. The inserts below replace
    // whatever it held under the same keys, which keeps a caller from choosing the id, the owner
    // or the key epoch.
    QJsonObject object = body;
    object.insert(QStringLiteral("id"), WorkspaceJson::newIdentifier());
    object.insert(QStringLiteral("owner"),
                  QJsonObject{{QStringLiteral("kind"), QStringLiteral("user")}, {QStringLiteral("id"), userId_}});
    object.insert(QStringLiteral("modules"), QJsonArray{QStringLiteral("tasks")});
    object.insert(QStringLiteral("encMode"), QStringLiteral("standard"));
    object.insert(QStringLiteral("keyEpoch"), 1);
    object.insert(QStringLiteral("memberScope"), QStringLiteral("inherit"));
    // Decoding throws on a body that makes no valid record. It comes before the save, so a refused
    // body leaves the stored list as it was.
    const Space space = WorkspaceJson::space(object);

    QList<Space> spaces = store_.spaces();
    spaces.append(space);
    store_.saveSpaces(spaces);
    reportAction(QStringLiteral("space_create"));
    return object;
}

// Keeps at most one position per space, the guest's own, under a meta key that ends in the space
// id. Ownership is checked before the method is looked at, so a foreign space throws even for a
// method that would otherwise give nullopt, the sign that the request is not handled here.
std::optional<QJsonObject> LocalWorkspace::roomPositions(const QString& method, const QString& spaceId,
                                                         const QJsonObject& body)
{
    requireOwnedSpace(spaceId);
    const QString key = QStringLiteral("localRoomPosition.") + spaceId;
    if (method == QLatin1String("GET")) {
        // The reply is a list of one entry, or an empty one when no position has been stored.
        const std::optional<QJsonObject> position = storedObject(key);
        return QJsonObject{{QStringLiteral("items"), position ? QJsonArray{*position} : QJsonArray()}};
    }
    if (method == QLatin1String("PUT")) {
        const QJsonValue x = body.value(QLatin1String("x"));
        const QJsonValue y = body.value(QLatin1String("y"));
        // Both coordinates are checked before the write, so a request with x = 3 and y = 10 fails
        // and the earlier position stays.
        if (!local_workspace_spaces::isRoomCoordinate(x) || !local_workspace_spaces::isRoomCoordinate(y))
            throw invalidLocalOperation();
        // The user id comes from the workspace; one sent in the body is not read.
        storeObject(key, {{QStringLiteral("userId"), userId_}, {QStringLiteral("x"), x}, {QStringLiteral("y"), y}});
        return local_workspace_spaces::ok;
    }
    if (method == QLatin1String("DELETE")) {
        store_.setMeta(key, std::nullopt);
        return local_workspace_spaces::ok;
    }
    return std::nullopt;
}

// Takes the space id from path.at(1), so the path needs at least two segments. An unknown id
// throws before the method matters; a known space with an unmatched method or path gives nullopt.
std::optional<QJsonObject> LocalWorkspace::spaceRoute(const QString& method, const QStringList& path,
                                                      const QJsonObject& body)
{
    const QList<Space> spaces = store_.spaces();
    const auto found = std::find_if(spaces.begin(), spaces.end(), [&](const Space& space) { return space.id == path.at(1); });
    if (found == spaces.end())
        throw invalidLocalOperation();
    QJsonObject object = WorkspaceJson::object(*found);

    if (path.size() == 2 && method == QLatin1String("GET"))
        return object;
    // The favorite address shares the PATCH branch: the new value is read from the body's
    // "favorite" member, not implied by the method.
    const bool favorite = path.size() == 3 && path.at(2) == QLatin1String("favorite")
        && (method == QLatin1String("PUT") || method == QLatin1String("POST"));
    if ((path.size() == 2 && method == QLatin1String("PATCH")) || favorite) {
        // Only these keys can change. A body with "name" and "owner" renames the space and leaves
        // its owner alone.
        WorkspaceJson::copyMembers(object, body, {"name", "icon", "kind", "map", "room", "favorite", "island"});
        const Space changed = WorkspaceJson::space(object);
        // The match is replaced in place in a copy of the list, so the order of the spaces
        // survives the save.
        QList<Space> updated = spaces;
        for (Space& space : updated) {
            if (space.id == changed.id)
                space = changed;
        }
        store_.saveSpaces(updated);
        return object;
    }
    if (path.size() >= 3 && path.last() == QLatin1String("archive") && method == QLatin1String("POST"))
        return archiveSpace(object, body);
    return std::nullopt;
}

// Archiving removes the space from the store. Its items must first get another space of the
// guest's, named by "moveToSpaceId". The reply is the space as it was before removal.
QJsonObject LocalWorkspace::archiveSpace(const QJsonObject& space, const QJsonObject& body)
{
    const QString spaceId = space.value(QLatin1String("id")).toString();
    const QList<Item> items = store_.items(LocalStore::Filter::space(spaceId));
    // A space without items needs no target, so the body is not read at all here.
    if (items.isEmpty()) {
        store_.moveItemsAndDeleteSpace({}, spaceId);
        return space;
    }
    // The space itself is refused as target, since the items would land in the very space that is
    // being deleted.
    const QJsonValue target = body.value(QLatin1String("moveToSpaceId"));
    if (!target.isString() || target.toString() == spaceId)
        throw invalidLocalOperation();
    requireOwnedSpace(target.toString());

    // Every item is decoded before anything is written.
    QList<Item> moved;
    for (const Item& item : items) {
        QJsonObject object = WorkspaceJson::object(item);
        object.insert(QStringLiteral("spaceId"), target);
        // A move counts as a change of the item: version 4 is written back as 5.
        object.insert(QStringLiteral("version"), item.version + 1);
        moved.append(WorkspaceJson::item(object));
    }
    store_.moveItemsAndDeleteSpace(moved, spaceId);
    return space;
}
