#pragma once

#include "platform/calendars/CalendarDatabase.h"

#include <QtCore/QMutex>

#include <memory>

class EvolutionCalendarStore;

// The desktop's calendar store, Evolution Data Server, over its session-bus
// service. Access is "not determined" until its source registry answers,
// asked as soon as the object is made, then "granted", or "denied" when the
// service does not answer in time, runs nowhere on the bus, or the calendar
// module cannot be loaded.
// Changes of calendars (the registry's signals) and of events (a live view
// of each calendar) are announced through changed().
// The store's libraries live in the calendar module, loaded on a worker
// thread by the first request.
class EvolutionCalendarDatabase final : public CalendarDatabase {
    Q_OBJECT
public:
    explicit EvolutionCalendarDatabase(QObject* parent = nullptr);
    ~EvolutionCalendarDatabase() override;

    int authorization() const override;
    QCoro::Task<bool> requestFullAccess() override;
    QList<Calendar> calendars() override;
    QList<Event> events(const QStringList& calendarIds, const QDateTime& from, const QDateTime& to) override;
    // Into the desktop's default calendar; waits for the store to answer.
    // Refused with our text when no enabled calendar takes new events or the
    // calendar does not open in time, else with the store's own.
    QCoro::Task<> createEvent(NewEvent event) override;

private:
    std::shared_ptr<EvolutionCalendarStore> store() const;

    mutable QMutex mutex_;
    // Shared with the worker threads that read through it, so that it
    // outlives a read in progress.
    std::shared_ptr<EvolutionCalendarStore> store_;
    int authorization_ = notDetermined;
};
