#pragma once

#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

class SqliteDatabase;

// The tasks the benchmarks fill a guest's store with: overdue, today's,
// later, undated and done ones in turn, on the store's first island or
// spread over twenty, as a family spreads them (its own islands, its
// circles', shopping lists and projects, some far fuller than others).
namespace BenchItems {

struct Shape {
    int count = 0;
    // The first ones completed today, spread over the day so far.
    int doneToday = 0;
    // Of the rest, this many made one a day on the last days.
    int recentDays = 0;
    // 1: every task on the first island; more: the first island and
    // islands - 1 more made beside it, the tasks spread over all of them.
    int islands = 1;
};

Item task(int i, const Shape& shape, const QString& spaceId, const QString& userId, const QDateTime& now);
// Which of `islands` islands task `i` is on (0 is the first).
int islandOf(int i, int islands);
// Writes the tasks as rows of the item table (the columns every build since
// the item columns has), and the islands beyond the first as rows of the
// space table, in one transaction; the store must have an island.
void fill(SqliteDatabase& database, const Shape& shape);

}  // namespace BenchItems
