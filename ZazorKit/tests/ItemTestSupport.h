/*
 * Builds items and recurrences with fixed defaults, so that a test spells out only the fields it
 * is about, and reduces item lists to ids for short comparisons.
 */
#pragma once

#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <ostream>

// Items for the rule tables: a task with only what a test sets.
namespace item_test {

inline Item task(const char* id, std::optional<QDateTime> dueAt = std::nullopt)
{
    Item item;
    item.id = QString::fromLatin1(id);
    item.spaceId = QStringLiteral("s1");
    item.title = QString::fromLatin1(id);
    item.dueAt = dueAt;
    item.createdBy = QStringLiteral("creator");
    // This is 2025-01-01T00:00:00Z, fixed so that ties and offsets from it come out the same on
    // each run.
    item.createdAt = QDateTime::fromSecsSinceEpoch(1735689600, Qt::UTC);
    item.updatedAt = item.createdAt;
    return item;
}

inline Recurrence every(Recurrence::Freq freq, qint64 interval = 1)
{
    Recurrence r;
    r.freq = freq;
    r.interval = interval;
    return r;
}

inline QStringList ids(const QList<Item>& items)
{
    QStringList result;
    for (const Item& item : items)
        result.append(item.id);
    return result;
}

} // namespace item_test

// Kept outside the namespace because GoogleTest finds PrintTo through the namespace of the
// argument's type.
inline void PrintTo(const ScheduleSlot& slot, std::ostream* out)
{
    *out << slot.start.toStdString() << "-" << slot.end.toStdString();
}
