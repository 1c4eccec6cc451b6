#pragma once

#include "platform/calendars/CalendarDatabase.h"

#include <QtCore/QByteArray>

#include <functional>
#include <optional>

// The desktop's calendar store once its source registry answered. Made by
// the calendar module (a library of its own, loaded on first use, so that a
// start maps none of the store's libraries); the module's entry point
// `connectStoreSymbol` connects, blocking, and gives null when the service
// does not answer.
// calendars(), events() and addEvent() block and are safe on a worker
// thread; watch() and stopWatching() run on the main thread.
class EvolutionCalendarStore {
public:
    using Connect = EvolutionCalendarStore* (*)();
    static constexpr const char* moduleName = "zazor_calendars";
    static constexpr const char* connectStoreSymbol = "zazor_connect_calendar_store";
    // Seconds the registry, or a calendar being opened, may take to answer
    // before it counts as not answering: a calendar read skips it, an event
    // to add fails. Both answer in well under a second when they run.
    static constexpr unsigned openTimeoutSeconds = 10;

    // Why an event was not added.
    struct Refusal {
        enum class Reason {
            // No enabled calendar takes new events.
            noCalendar,
            // The calendar did not open in openTimeoutSeconds.
            noAnswer,
            // The calendar, or the store, said no: its own text says why.
            refused,
        };
        Reason reason = Reason::refused;
        // The store's text (translated by the store) for a refusal.
        QString text;
        bool operator==(const Refusal&) const = default;
    };

    virtual ~EvolutionCalendarStore() = default;

    virtual QList<CalendarDatabase::Calendar> calendars() = 0;
    // The occurrences of those calendars that touch [from, to].
    virtual QList<CalendarDatabase::Event> events(const QStringList& calendarIds, const QDateTime& from,
                                                  const QDateTime& to) = 0;
    // Adds the event of an iCalendar text to the default calendar; nothing
    // when it was added.
    virtual std::optional<Refusal> addEvent(const QByteArray& ics) = 0;
    // Calls `changed` when a calendar or an event was added, changed or
    // removed, until stopWatching().
    virtual void watch(std::function<void()> changed) = 0;
    virtual void stopWatching() = 0;
};
