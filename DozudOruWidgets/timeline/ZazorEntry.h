#pragma once

#include "ZazorKit/exchange/WidgetSnapshot.h"

#include <QtCore/QDateTime>

#include <optional>

class Calendar;

// One moment of a widget's timeline: the time it is shown at and the
// snapshot as seen then (none when there is nothing usable to show).
struct ZazorEntry {
    QDateTime date;
    std::optional<WidgetSnapshot> snapshot;

    // The entry for `now`: the stored snapshot projected to `now`, with its
    // language applied; none without a readable file, unless `preview`, which
    // gets the sample.
    static ZazorEntry current(bool preview, const QDateTime& now, const Calendar& calendar,
                              const std::optional<QString>& folder);
    // Three made-up tasks in the engine's language, for previews.
    static WidgetSnapshot sampleSnapshot(const QDateTime& now, const Calendar& calendar);
};
