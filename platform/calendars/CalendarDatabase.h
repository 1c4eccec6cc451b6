#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>
#include <QtGui/QColor>

#include <optional>

// The computer's own calendar database, as the desktop keeps it: read, and
// written only to add a copied event.
// It answers with what it holds, raw; deciding what to show is the caller's.
// calendars() and events() may block and are safe to call from a worker
// thread; the rest runs on the main thread.
class CalendarDatabase : public QObject {
    Q_OBJECT
public:
    // The values of the system's authorisation status; others may come.
    enum Authorization : int { notDetermined = 0, restricted = 1, denied = 2, fullAccess = 3, writeOnly = 4 };

    struct Calendar {
        QString id;
        QString title;
        // The account (the source) that holds the calendar.
        QString accountTitle;
        // None when the calendar has none or it cannot be read.
        std::optional<QColor> color;
        bool operator==(const Calendar&) const = default;
    };

    struct Attendee {
        bool isCurrentUser = false;
        bool declined = false;
        bool operator==(const Attendee&) const = default;
    };

    // One occurrence of an event.
    struct Event {
        // None when the database gives an occurrence no identifier of its own.
        std::optional<QString> eventId;
        // Shared by the occurrences of one repeating event.
        QString itemId;
        QString calendarId;
        std::optional<QString> title;
        QDateTime start;
        QDateTime end;
        bool allDay = false;
        std::optional<QString> location;
        bool cancelled = false;
        QList<Attendee> attendees;
        bool operator==(const Event&) const = default;
    };

    // An event to add: a one-off copy with a title and its times only.
    struct NewEvent {
        QString title;
        QDateTime start;
        // For an all-day event the start of the day after its last day.
        QDateTime end;
        bool allDay = false;
        // The zone in which an all-day event's days are read.
        QTimeZone zone = QTimeZone::systemTimeZone();
        bool operator==(const NewEvent&) const = default;
    };

    using QObject::QObject;

    virtual int authorization() const = 0;
    // Asks for full access; true when granted. Throws when the request itself fails.
    virtual QCoro::Task<bool> requestFullAccess() = 0;
    // Forget whatever was read, so that the next read sees the database afresh.
    virtual void reset() {}
    virtual QList<Calendar> calendars() = 0;
    // The occurrences of those calendars that touch [from, to], in the
    // database's order.
    virtual QList<Event> events(const QStringList& calendarIds, const QDateTime& from, const QDateTime& to) = 0;
    // Adds the event to the calendar that takes new events. Throws
    // std::runtime_error, with the database's own text, when it refuses;
    // std::out_of_range (its text for the user) for a date no calendar holds.
    virtual QCoro::Task<> createEvent(NewEvent event) = 0;

Q_SIGNALS:
    // A calendar or an event was added, changed or removed.
    void changed();
};
