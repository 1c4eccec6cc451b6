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

    // By default the desktop's handler of the file's type opens it.
    explicit IcsFileExport(QString folder, Opener open = {});

    // The application's cache folder for calendar copies.
    static QString defaultFolder();

    void exportEvent(const CalendarDatabase::NewEvent& event) override;

private:
    QString folder_;
    Opener open_;
};
