#pragma once

#include "platform/calendars/CalendarDatabase.h"

#include <stdexcept>

// Hands an event to the desktop's calendar program as a calendar file, for
// computers whose calendar store does not answer.
class CalendarFileExport {
public:
    // No program on the desktop opens calendar files; its text is for the user.
    struct Unopened : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    virtual ~CalendarFileExport() = default;
    // Throws Unopened when no program takes the file; std::runtime_error
    // (its text for the log) when the file cannot be written;
    // std::out_of_range (its text for the user) for a date no calendar file
    // holds.
    virtual void exportEvent(const CalendarDatabase::NewEvent& event) = 0;
};
