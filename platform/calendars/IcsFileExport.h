#pragma once

#include "platform/calendars/CalendarFileExport.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>

// Writes each event as an .ics file of its own in a folder and opens it
// with the desktop's program for calendar files.
class IcsFileExport final : public CalendarFileExport {
public:
    // True when something took the file.
    using Opener = std::function<bool(const QUrl& file)>;

    // By default the desktop's handler of the file's type opens it; none
    // takes it where the desktop names no program for calendar files.
    explicit IcsFileExport(QString folder, Opener open = {});

    // "calendar-copies" in the program's private folder (PrivateTemp); the
    // folder is the user's alone, and the copies go with it at the next start.
    static QString defaultFolder();

    void exportEvent(const CalendarDatabase::NewEvent& event) override;

    // Whether the desktop's table of programs (xdg-mime's) names none for
    // calendar files; false where it cannot be asked.
    static bool noProgramForCalendars();

private:
    QString folder_;
    Opener open_;
};
