#pragma once

#include "platform/calendars/CalendarDatabase.h"

#include <QtCore/QByteArray>

#include <functional>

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
    // Seconds a calendar's backend may take to open before it is skipped.
    static constexpr unsigned openTimeoutSeconds = 5;

    virtual ~EvolutionCalendarStore() = default;

    virtual QList<CalendarDatabase::Calendar> calendars() = 0;
    // The occurrences of those calendars that touch [from, to].
    virtual QList<CalendarDatabase::Event> events(const QStringList& calendarIds, const QDateTime& from,
                                                  const QDateTime& to) = 0;
    // Adds the event of an iCalendar text to the default calendar: the
    // failure's text for the user, or nothing when it was added.
    virtual QString addEvent(const QByteArray& ics) = 0;
    // Calls `changed` when a calendar or an event was added, changed or
    // removed, until stopWatching().
    virtual void watch(std::function<void()> changed) = 0;
    virtual void stopWatching() = 0;
};
