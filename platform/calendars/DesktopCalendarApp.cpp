/*
 * Picks a calendar program and builds the command line that shows one event, then launches it as a
 * separate step. The launch takes the result of the lookup unchanged, so a caller can inspect or
 * compare it before anything runs.
 */
#include "platform/calendars/DesktopCalendarApp.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>

std::optional<DesktopCalendarApp::Launch> DesktopCalendarApp::showEvent(const QString& calendarId,
                                                                         const QString& eventId, const Finder& find)
{
    // With either identifier missing there is no event to name, so no program is even looked up.
    if (calendarId.isEmpty() || eventId.isEmpty())
        return std::nullopt;
    const auto located = [&find](const char* name) {
        const QString program = QString::fromLatin1(name);
        return find ? find(program) : QStandardPaths::findExecutable(program);
    };
    // The pair travels as one argument: calendar "work" and event "42" give "work:42".
    if (const QString gnome = located("gnome-calendar"); !gnome.isEmpty())
        return Launch{gnome, {QStringLiteral("--uuid"), calendarId + u':' + eventId}};
    if (const QString evolution = located("evolution"); !evolution.isEmpty()) {
        // Both identifiers percent-encoded whole, so neither can add a
        // field of its own to the address.
        const QString address = QStringLiteral("calendar:///?source-uid=")
                                + QString::fromLatin1(QUrl::toPercentEncoding(calendarId))
                                + QStringLiteral("&comp-uid=") + QString::fromLatin1(QUrl::toPercentEncoding(eventId));
        return Launch{evolution, {address}};
    }
    return std::nullopt;
}

bool DesktopCalendarApp::start(const Launch& launch)
{
    // Detached, so the program outlives this one; no shell splits or expands the arguments.
    return QProcess::startDetached(launch.program, launch.arguments);
}
