#pragma once

#include "ZazorKit/calendar/CalendarEntry.h"

#include <QtCore/QDateTime>
#include <QtCore/QUuid>

#include <optional>

// A pending move or resize of one calendar entry: the entry as it was and
// its new due time and start. Every new value gets a fresh id.
struct CalendarAdjustment {
    QUuid id = QUuid::createUuid();
    CalendarEntry entry;
    QDateTime dueAt;
    // Absent when the entry has no start.
    std::optional<QDateTime> startAt;

    bool operator==(const CalendarAdjustment&) const = default;
};
