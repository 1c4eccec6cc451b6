#pragma once

#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

class SqliteDatabase;

// The tasks the benchmarks fill a guest's store with: overdue, today's,
// later, undated and done ones in turn, on the store's first island.
namespace BenchItems {

struct Shape {
    int count = 0;
    // The first ones completed today, spread over the day so far.
    int doneToday = 0;
    // Of the rest, this many made one a day on the last days.
    int recentDays = 0;
};

Item task(int i, const Shape& shape, const QString& spaceId, const QString& userId, const QDateTime& now);
// Writes the tasks as rows of the item table (the columns every build since
// the item columns has), in one transaction; the store must have an island.
void fill(SqliteDatabase& database, const Shape& shape);

}  // namespace BenchItems
