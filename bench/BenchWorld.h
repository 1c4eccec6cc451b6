#pragma once

#include "DozudOru/spaces/districts/MapDistrict.h"
#include "ZazorKit/figures/Avatar.h"
#include "api/records/Item.h"
#include "api/records/Space.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QList>

// The worlds the benchmarks fill: districts of the spaces map, and an
// island's room with its dwellers and items.
namespace bench_world {

struct DistrictsShape {
    int districts = 5;
    int islandsEach = 6;
    int residentsEach = 4;
    QString islandName = QStringLiteral("Island %1");
    bool canGrow = false;
    // Residents wear the avatar presets in turn; otherwise they have none.
    bool dressed = false;
};

inline QList<MapDistrict> districts(const DistrictsShape& shape)
{
    const char* kinds[] = {"home", "dacha", "trip", "project", "personal", "other"};
    const QList<AvatarTraits> looks = shape.dressed ? Avatar::presets() : QList<AvatarTraits>();
    QList<MapDistrict> made;
    int n = 0;
    for (int d = 0; d < shape.districts; ++d) {
        MapDistrict district;
        district.key = QStringLiteral("d%1").arg(d);
        district.title = QStringLiteral("District %1").arg(d);
        district.canGrow = shape.canGrow;
        for (int s = 0; s < shape.islandsEach; ++s, ++n) {
            Space space;
            space.id = QStringLiteral("s%1").arg(n);
            space.name = shape.islandName.arg(n);
            space.kind = QString::fromLatin1(kinds[n % 6]);
            district.spaces.append(space);
        }
        for (int r = 0; r < shape.residentsEach; ++r) {
            const AvatarTraits look =
                looks.isEmpty() ? AvatarTraits{} : looks.at((d * shape.residentsEach + r) % looks.size());
            district.people.append({QStringLiteral("p%1-%2").arg(d).arg(r), QStringLiteral("Person %1").arg(r), look});
        }
        made.append(district);
    }
    return made;
}

// The room's island, shared with its members.
inline Space roomIsland()
{
    Space island;
    island.id = QStringLiteral("bench-room");
    island.owner = {QStringLiteral("user"), QStringLiteral("gallery")};
    island.kind = QStringLiteral("home");
    island.memberScope = QStringLiteral("custom");
    return island;
}

// The service's answer for the room's presence: `count` members, each in
// `mode` when one is given.
inline QByteArray roomPresence(int count, const QString& mode = QString())
{
    QByteArray people = "{\"people\":[";
    for (int i = 0; i < count; ++i) {
        people += QStringLiteral("%1{\"userId\":\"m%2\",\"name\":\"Member %2\"").arg(i ? "," : "").arg(i).toUtf8();
        if (!mode.isEmpty())
            people += QStringLiteral(",\"mode\":\"%1\"").arg(mode).toUtf8();
        people += "}";
    }
    people += "]}";
    return people;
}

// `count` tasks laid out in rows of `perRow`, `step` apart.
inline QList<Item> roomItems(int count, int perRow, QPointF step)
{
    const QDateTime start(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    QList<Item> items;
    for (int i = 0; i < count; ++i) {
        Item item;
        item.id = QStringLiteral("item-%1").arg(i);
        item.title = QStringLiteral("Task %1").arg(i);
        item.spot = ItemSpot{0.5 + (i % perRow) * step.x(), 0.5 + (i / perRow) * step.y()};
        item.createdAt = item.updatedAt = start;
        items.append(item);
    }
    return items;
}

}  // namespace bench_world
