#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QtGlobal>

// One event as the calendar file module writes it (IcsText): its values
// already checked and in the file's terms. The module, libzazor_ics.so,
// holds libical, which nothing before the first calendar file needs, so the
// program's start does not map it.
struct IcsEventFields {
    QByteArray uid;
    // The title, as UTF-8, without the control characters a file cannot hold.
    QByteArray summary;
    // Seconds since the epoch.
    qint64 stamp = 0;
    bool allDay = false;
    // An all-day event's days, the end day not included and after the first.
    QDate startDay;
    QDate endDay;
    // A timed event's instants, seconds since the epoch, the end not before the start.
    qint64 start = 0;
    qint64 end = 0;

    // The module's entry point: the iCalendar text of the event into `text`.
    using Write = void (*)(const IcsEventFields& event, QByteArray& text);
    static constexpr const char* moduleName = "zazor_ics";
    static constexpr const char* writeSymbol = "zazor_write_ics_event";
};
