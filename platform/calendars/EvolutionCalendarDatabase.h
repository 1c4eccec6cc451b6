#pragma once

#include "platform/calendars/CalendarDatabase.h"

#include <QtCore/QMutex>

#include <memory>

// The desktop's calendar store, Evolution Data Server, over its session-bus
// service. Access is "not determined" until its source registry answers,
// asked as soon as the object is made, then "granted", or "denied" when the
// service does not answer.
// Changes of calendars (the registry's signals) and of events (a live view
// of each calendar) are announced through changed().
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
    QCoro::Task<> createEvent(NewEvent event) override;

    // Seconds a calendar's backend may take to open before it is skipped.
    static constexpr unsigned openTimeoutSeconds = 5;

private:
    struct Registry;
    struct Watch;

    void watchCalendars();

    mutable QMutex mutex_;
    std::shared_ptr<Registry> registry_;
    int authorization_ = notDetermined;
    std::unique_ptr<Watch> watch_;
};
