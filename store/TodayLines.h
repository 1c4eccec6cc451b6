#pragma once

#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class LocalStore;
class SqliteDatabase;
class SqliteTransaction;

// The first lines of Today's timeline as the device's items make them, read
// before the day is observed whole: the items that may make rows of their
// own (repeating, with a start or a schedule), as the day's observation
// reads them; of the plain items (one row at their due time, thirty
// minutes long) only the first `rows` on now or next, in the line's order,
// and how many more of them are on now or next and how many are past; and
// the items completed within the day, from their columns. A plain row due
// in the minute of 23:59 stands for the whole day and is on no line.
class TodayLines {
public:
    struct Query {
        // Only the items that concern this user (Item::concerns).
        QString viewer;
        // Only those assigned to this user.
        std::optional<QString> assignee;
        // The day, both ends inside.
        QDateTime from;
        QDateTime to;
        // The first second of the day's 23:59 minute.
        QDateTime allDay;
        // What the line splits at.
        QDateTime now;
        int rows = 0;
        // The day's completions are walked as well; a caller that reads them
        // aside (readCompletions) leaves them out.
        bool completions = true;

        bool operator==(const Query&) const = default;
    };
    // The items completed within a day, from their columns.
    struct Completions {
        // Each once (ids are the table's key), in no order.
        QStringList ids;
        QSet<QString> spaces;
    };
    struct Summary {
        // In the order the day's observation gives them (id descending).
        QList<Item> items;
        // Plain rows on now or next beyond those of `items`, and plain rows past.
        qint64 ahead = 0;
        qint64 past = 0;
        // Each once (ids are the table's key), in no order; none when the
        // query leaves the completions out.
        QStringList completedIds;
        QSet<QString> completedSpaces;
    };

    // Throws what the store's reads throw.
    static Summary read(LocalStore& store, const Query& query);
    // The same through any connection to the store's file (a reader aside).
    static Summary read(SqliteDatabase& database, const Query& query);
    // The completions of the day from `from` to `to`, both ends inside,
    // through any connection to the store's file (one read aside as well).
    static Completions readCompletions(SqliteDatabase& database, const QDateTime& from, const QDateTime& to);
};
