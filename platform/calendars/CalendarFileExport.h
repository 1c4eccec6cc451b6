#pragma once

#include "platform/calendars/CalendarDatabase.h"

// Hands an event to the desktop's calendar program as a calendar file, for
// computers whose calendar store does not answer.
class CalendarFileExport {
public:
    virtual ~CalendarFileExport() = default;
    // Throws std::runtime_error (its text for the log) when the file cannot
    // be written or nothing takes it; std::out_of_range (its text for the
    // user) for a date no calendar file holds.
    virtual void exportEvent(const CalendarDatabase::NewEvent& event) = 0;
};
