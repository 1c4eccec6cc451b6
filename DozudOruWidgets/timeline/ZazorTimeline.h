#pragma once

#include "DozudOruWidgets/timeline/ZazorEntry.h"

#include <QtCore/QList>

// Entries in time order and the moment after which the timeline is built
// anew from the file.
struct ZazorTimeline {
    QList<ZazorEntry> entries;
    QDateTime reloadAfter;

    // The entry to show at `now`: the last one dated at or before it (the
    // first when `now` precedes them all).
    const ZazorEntry& entryAt(const QDateTime& now) const;
    // When the shown picture next changes: the next entry's moment, or the
    // reload moment when that comes first or no entry is left.
    QDateTime nextChange(const QDateTime& now) const;
};
