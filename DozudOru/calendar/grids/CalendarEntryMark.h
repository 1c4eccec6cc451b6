#pragma once

#include "ZazorKit/calendar/CalendarEntry.h"
#include "api/records/Space.h"

#include <QtGui/QColor>

#include <optional>

// The small mark of a calendar entry: one of the user's bookings, a bookable
// time, a guest event or an entry of a private space. The first rule that
// applies wins.
struct CalendarEntryMark {
    QString symbol;
    QString text;
    QColor color;

    bool operator==(const CalendarEntryMark&) const = default;

    static std::optional<CalendarEntryMark> of(const CalendarEntry& entry, const std::optional<Space>& space);
};
