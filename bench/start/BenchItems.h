#pragma once

#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class LocalStore;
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
    // A family's store as the service's pages leave it (pull()): titles of
    // three words and a number, a tenth with a line of notes, made one a
    // minute back from now, a quarter due within 30 days either side of
    // today, a fifth done; the done ones
    // among the first `doneToday` completed today, before now (busy), the
    // others over the past year (spread).
    bool pulled = false;
    // Above count: the tasks due today of a store of this many (the rows
    // its day shows), then its first others, count in all; so that a small
    // store shows the day of a long one.
    int todayOf = 0;
};

// The indices of the tasks of `shape`, in the order they are written.
QList<int> taskIndices(const Shape& shape);

Item task(int i, const Shape& shape, const QString& spaceId, const QString& userId, const QDateTime& now);
// Whether task `i` is open and due today (at now's time of day), the kind a
// completion benchmark checks off.
bool openDueToday(int i, const Shape& shape);
// Which of `islands` islands task `i` is on (0 is the first).
int islandOf(int i, int islands);
// Writes the tasks as rows of the item table (the columns every build since
// the item columns has), and the islands beyond the first as rows of the
// space table, in one transaction; the store must have an island.
void fill(SqliteDatabase& database, const Shape& shape);
// The same through the store, as a pull applies the service's pages: the
// islands beyond the first, then the tasks in pages of 1,000, each page
// with its search rows and its changes logged.
void pull(LocalStore& store, const Shape& shape);
// fill() or pull(), as the shape says, on an open store or on the store's
// file at `path`.
void make(LocalStore& store, const Shape& shape);
void make(const QString& path, const Shape& shape);

}  // namespace BenchItems
