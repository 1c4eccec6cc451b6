#include "store/DueTally.h"

namespace due_tally {

// Rounded toward the lesser number, also below zero.
qint64 floorDiv(qint64 value, qint64 by)
{
    const qint64 quotient = value / by;
    return (value % by != 0 && value < 0) ? quotient - 1 : quotient;
}

qint64 ceilDiv(qint64 value, qint64 by) { return -floorDiv(-value, by); }

constexpr qint64 quartersADay = DueTally::dayMSecs / DueTally::quarterMSecs;

}  // namespace due_tally

// The tallies hold only due times from the epoch on (a bucket is the due
// time divided by its length, which SQL rounds toward zero): earlier ones
// are walked with the span's first end.
DueTally::Parts DueTally::parts(qint64 from, qint64 until)
{
    using namespace due_tally;
    const qint64 tallied = std::max<qint64>(from, 0);
    const qint64 firstQuarter = until > tallied ? ceilDiv(tallied, quarterMSecs) : 0;
    const qint64 lastQuarter = until > tallied ? floorDiv(until, quarterMSecs) : 0;
    // Too short a span for one whole quarter: all of it is walked.
    if (firstQuarter >= lastQuarter)
        return {from, until, 0, 0, 0, 0, 0, 0, 0, 0};
    const qint64 firstDay = ceilDiv(firstQuarter, quartersADay);
    const qint64 lastDay = floorDiv(lastQuarter, quartersADay);
    Parts result{from, firstQuarter * quarterMSecs, lastQuarter * quarterMSecs, until, firstQuarter};
    if (firstDay >= lastDay) {
        result[5] = lastQuarter;
        return result;
    }
    result[5] = firstDay * quartersADay;
    result[6] = lastDay * quartersADay;
    result[7] = lastQuarter;
    result[8] = firstDay;
    result[9] = lastDay;
    return result;
}

QByteArray DueTally::statement(const char* condition)
{
    const QByteArray where = QByteArray(" AND (") + condition + ")";
    const auto walked = [&](const char* from, const char* until) {
        return "(SELECT count(*) FROM item WHERE dueAt >= " + QByteArray(from) + " AND dueAt < " + until + where + ")";
    };
    const auto tallied = [&](const char* span, const char* from, const char* until) {
        return "(SELECT ifnull(sum(n), 0) FROM due_tally WHERE span = " + QByteArray(span) + " AND bucket >= " + from
            + " AND bucket < " + until + where + ")";
    };
    return "SELECT " + walked("?1", "?2") + " + " + walked("?3", "?4") + " + " + tallied("0", "?5", "?6") + " + "
        + tallied("0", "?7", "?8") + " + " + tallied("1", "?9", "?10");
}
