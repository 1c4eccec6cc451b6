#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

// The desktop's calendar program, to show it an event of the desktop's
// calendar store: GNOME Calendar takes the event as "--uuid
// <calendar>:<event>", Evolution a calendar address naming both. The first
// of them installed is used; none where neither is.
namespace DesktopCalendarApp {

struct Launch {
    // The program's absolute path.
    QString program;
    QStringList arguments;
    bool operator==(const Launch&) const = default;
};

// Finds a program by name, QStandardPaths::findExecutable by default.
using Finder = std::function<QString(const QString& name)>;

std::optional<Launch> showEvent(const QString& calendarId, const QString& eventId, const Finder& find = {});
// Starts the program on its own, with the argument list as it is. False
// when it could not be started.
bool start(const Launch& launch);

}  // namespace DesktopCalendarApp
