/*
 * Indexes both sequences by key and compares the places, in time linear in their lengths.
 */
#include "DozudOru/mainwindow/RowMoves.h"

#include <QtCore/QHash>

RowMoves RowMoves::between(const QStringList& before, const QStringList& after)
{
    QHash<QString, qsizetype> was;
    for (qsizetype at = 0; at < before.size(); ++at)
        was.insert(before[at], at);
    RowMoves moves;
    QHash<QString, qsizetype> is;
    for (qsizetype at = 0; at < after.size(); ++at) {
        const QString& key = after[at];
        is.insert(key, at);
        const auto old = was.constFind(key);
        // Places are absolute indexes: from "a, b" to "x, a, b", x is inserted and both a and b
        // count as moved, though their order is unchanged.
        if (old == was.cend())
            moves.inserted.append(key);
        else if (*old != at)
            moves.moved.append(key);
    }
    for (const QString& key : before)
        if (!is.contains(key))
            moves.removed.append(key);
    return moves;
}
