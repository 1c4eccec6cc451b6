#pragma once

#include "platform/calendars/CalendarDatabase.h"

#include <QtCore/QMutex>

// A calendar database for tests: it holds what the test puts in and answers
// access requests as told.
class InMemoryCalendarDatabase final : public CalendarDatabase {
    Q_OBJECT
public:
    using CalendarDatabase::CalendarDatabase;

    int authorization() const override { return authorization_; }
    QCoro::Task<bool> requestFullAccess() override;
    void reset() override { ++resets_; }
    QList<Calendar> calendars() override;
    QList<Event> events(const QStringList& calendarIds, const QDateTime& from, const QDateTime& to) override;
    QCoro::Task<> createEvent(NewEvent event) override;

    void setAuthorization(int authorization) { authorization_ = authorization; }
    // What a request for access leaves behind; none makes it fail.
    void setAnswerToRequest(std::optional<int> authorization) { answer_ = authorization; }
    void setCalendars(const QList<Calendar>& calendars);
    void setEvents(const QList<Event>& events);
    // Tells the observers, as the system does after a change.
    void announceChange() { Q_EMIT changed(); }

    // The events added, in order; a set failure text makes the next adds throw it.
    QList<NewEvent> created() const;
    void setCreateFailure(std::optional<QString> text) { createFailure_ = std::move(text); }

    int resets() const { return resets_; }
    // The calendars and the range of the last events() call.
    QStringList lastCalendarIds() const;
    std::pair<QDateTime, QDateTime> lastRange() const;

private:
    int authorization_ = notDetermined;
    std::optional<int> answer_ = fullAccess;
    int resets_ = 0;
    mutable QMutex mutex_;
    QList<Calendar> calendars_;
    QList<Event> events_;
    QList<NewEvent> created_;
    std::optional<QString> createFailure_;
    QStringList lastIds_;
    std::pair<QDateTime, QDateTime> lastRange_;
};
