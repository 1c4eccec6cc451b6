#pragma once

#include "store/sqlite/SqliteTransaction.h"

#include <QtCore/QByteArray>

#include <array>
#include <limits>

// Counts of the dated items due within a span of time, from the tallies the
// store's triggers keep of them per quarter hour and per day (in UTC, whose
// quarters every time zone's midnight falls on), so that a count walks the
// item table only over the part quarters at the span's ends.
//
// A count's condition reads only the columns the item table and its tallies
// share (status, spaceId, movable, audience, assigned), with its own values
// bound from ?11 on: ?1 to ?10 are the span's parts. Where an item holds
// NULL, its tallies hold '' (-1 for movable), which the condition must read
// alike: "ifnull(audience, '') = ''", not "audience IS NULL".
class DueTally {
public:
    static constexpr qint64 quarterMSecs = 15 * 60 * 1000;
    static constexpr qint64 dayMSecs = 24 * 60 * 60 * 1000;
    static constexpr qint64 beforeAll = std::numeric_limits<qint64>::min();

    // The span's parts, in the order they are bound: the item table's due
    // times at its two ends, then the tallies' quarters at its two ends, then
    // its whole days (each from, until).
    using Parts = std::array<qint64, 10>;
    static Parts parts(qint64 from, qint64 until);

    // The items due from `from` up to `until` (not included) that `condition` holds for.
    template <class... Values>
    static qint64 count(SqliteTransaction& tx, const char* condition, qint64 from, qint64 until,
                        const Values&... values)
    {
        if (from >= until)
            return 0;
        const Parts p = parts(from, until);
        SqliteQuery rows = tx.query(statement(condition).constData(), p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7],
                                    p[8], p[9], values...);
        return rows.next() ? rows.integer(0) : 0;
    }

private:
    static QByteArray statement(const char* condition);
};
