/*
 * Builds UTC times in March 2026, entries and one ready snapshot, so that expectations can name a
 * day and an hour. The snapshot is put together from the same small helpers and reduced to
 * identifiers for comparison.
 */
#pragma once

#include "ZazorKit/exchange/WidgetSnapshot.h"
#include "testing/TempDir.h"

#include <QtCore/QDateTime>

// A snapshot bound to owner "T1" with a few entries, in a temporary
// exchange folder.
namespace exchange_fixture {

inline QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), Qt::UTC);
}

// Starts with a clock time and permission to move, so an overdue entry can become a tip unless a
// test takes that away.
inline WidgetSnapshot::Entry entry(const QString& id, std::optional<QDateTime> due, qint64 version = 1)
{
    WidgetSnapshot::Entry e;
    e.id = id;
    e.title = QStringLiteral("Task ") + id;
    e.dueAt = due;
    e.hasClock = true;
    e.version = version;
    e.ownerId = QStringLiteral("T1");
    e.canMoveToMorning = true;
    return e;
}

inline QStringList ids(const QList<WidgetSnapshot::Entry>& entries)
{
    QStringList out;
    for (const auto& e : entries)
        out << e.id;
    return out;
}

inline WidgetSnapshot ownedSnapshot()
{
    // Created at 08:00: "a" is an hour late by then, "b" is due that evening and "c" the next day.
    WidgetSnapshot s(at(10, 8), QStringLiteral("en"), {entry("a", at(10, 7)), entry("b", at(10, 20))}, {}, {});
    s.ownerId = QStringLiteral("T1");
    s.accountId = QStringLiteral("u1");
    s.captureSpaceId = QStringLiteral("s1");
    s.upcoming = QList<WidgetSnapshot::Entry>{entry("c", at(11, 9))};
    WidgetSnapshot::Habit habit{"h1", "Water", "drop", "build", std::nullopt, "2026-03-10", "3 of 7", 3, "sprout",
                                QStringLiteral("T1")};
    s.habits = QList<WidgetSnapshot::Habit>{habit};
    return s;
}

}  // namespace exchange_fixture
