#pragma once

#include <QtCore/QStringList>

// What became of a list's rows between two sequences of their keys: which
// came, which went, and which of those kept stand at another place. A list
// that animates its changes asks this which rows to slide, fade in and fade
// out; equal sequences change nothing.
struct RowMoves {
    // Keys only in the new sequence, in its order.
    QStringList inserted;
    // Keys only in the old sequence, in its order.
    QStringList removed;
    // Keys in both whose place differs, in the new sequence's order.
    QStringList moved;

    bool changed() const { return !inserted.isEmpty() || !removed.isEmpty() || !moved.isEmpty(); }
    bool operator==(const RowMoves&) const = default;

    static RowMoves between(const QStringList& before, const QStringList& after);
};
