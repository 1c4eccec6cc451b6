#pragma once

#include <QtCore/QtGlobal>

// How many entries each list of a widget snapshot holds in full, when the
// snapshot lists only the first of them (WidgetSnapshot::build with counts).
struct WidgetListCounts {
    qint64 open = 0;
    qint64 doneToday = 0;
    qint64 upcoming = 0;
    qint64 unscheduled = 0;

    bool operator==(const WidgetListCounts&) const = default;
};
