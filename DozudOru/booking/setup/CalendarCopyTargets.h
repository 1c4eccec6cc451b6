#pragma once

class CalendarDatabase;
class CalendarFileExport;

// Where a copied event goes: into the desktop's calendar store when it
// answers, else into a calendar file handed to the desktop's calendar
// program.
struct CalendarCopyTargets {
    CalendarDatabase* database = nullptr;
    CalendarFileExport* files = nullptr;

    // The application's own, made on first use: the desktop's store and
    // .ics files in the cache folder.
    static CalendarCopyTargets shared();
};
