/*
 * Turns an item into its table row: of() encodes the payload and derives the columns that reads
 * filter by from the same item, so that the two agree. A list of users becomes one text with a bar
 * on both sides of each id, and audienceKey() writes a single user in the same encoding, so that a
 * search for the key finds whole ids only.
 */
#include "store/ItemColumns.h"

#include "ZazorKit/tasks/SmartList.h"
#include "ZazorKit/world/VovuvadoTip.h"
#include "store/StorePayload.h"

namespace item_columns {

std::optional<qint64> milliseconds(const std::optional<QDateTime>& date)
{
    if (!date)
        return std::nullopt;
    return date->toMSecsSinceEpoch();
}

QString encoded(const QString& userId)
{
    QString text = userId;
    // The percent sign goes first, or the one in "%7C" would be encoded again: "a|b%" becomes
    // "a%7Cb%25".
    text.replace(QLatin1Char('%'), QLatin1String("%25"));
    text.replace(QLatin1Char('|'), QLatin1String("%7C"));
    return text;
}

// Users as the columns hold them: each between and around "|".
std::optional<QString> userKeys(const QStringList& ids)
{
    if (ids.isEmpty())
        return std::nullopt;
    QStringList keys;
    for (const QString& user : ids)
        keys.append(encoded(user));
    // "u1" and "u2" give "|u1|u2|", in which the key "|u1|" is found but "|u|" is not.
    return QLatin1Char('|') + keys.join(QLatin1Char('|')) + QLatin1Char('|');
}

// An item assigned to nobody concerns everyone; any other concerns only
// some of its assigned users and its creator, whichever Item::concerns says.
std::optional<QString> audience(const Item& item)
{
    if (item.allAssignees().isEmpty())
        return std::nullopt;
    // If nobody qualifies, the result is "||", where the key of a non-empty id is not found; no
    // value at all would mean everyone.
    QStringList ids;
    for (const QString& user : item.assignedUserIds() + QStringList{item.createdBy}) {
        if (item.concerns(user) && !ids.contains(user))
            ids.append(user);
    }
    // An item assigned only to groups concerns none of these users.
    return ids.isEmpty() ? QStringLiteral("||") : *userKeys(ids);
}

}  // namespace item_columns

ItemColumns ItemColumns::of(const Item& item)
{
    ItemColumns row;
    row.id = item.id;
    row.spaceId = item.spaceId;
    row.status = toRaw(item.status);
    row.assigneeId = item.assigneeId;
    row.version = item.version;
    row.payload = StorePayload::encode(item);
    row.dueAt = item_columns::milliseconds(item.dueAt);
    row.completedAt = item_columns::milliseconds(item.completedAt);
    row.remindAt = item_columns::milliseconds(item.remindAt);
    row.createdAt = item.createdAt.toMSecsSinceEpoch();
    row.undated = SmartList(SmartList::unscheduled).matches(item, std::nullopt) ? 1 : 0;
    row.movable = VovuvadoTip::entryOf(item).plain ? 1 : 0;
    row.repeats = item.recurrence ? 1 : 0;
    row.audience = item_columns::audience(item);
    row.important = item.isImportant() ? 1 : 0;
    row.assigned = item_columns::userKeys(item.assignedUserIds());
    if (item.place)
        row.area = item.place->area;
    return row;
}

QString ItemColumns::audienceKey(const QString& userId)
{
    return QLatin1Char('|') + item_columns::encoded(userId) + QLatin1Char('|');
}
