/*
 * Answers calendar queries from lists the test fills, and notes what was asked and added. One
 * mutex guards the lists and the record of the last query, so the getters hand out copies taken
 * under it. Added events go to a list of their own and do not turn up in events().
 */
#include "testing/InMemoryCalendarDatabase.h"

#include <stdexcept>

QCoro::Task<bool> InMemoryCalendarDatabase::requestFullAccess()
{
    // Thrown inside a coroutine, this reaches the caller when the task is awaited.
    if (!answer_)
        throw std::runtime_error("the access request failed");
    authorization_ = *answer_;
    co_return authorization_ == fullAccess;
}

QList<CalendarDatabase::Calendar> InMemoryCalendarDatabase::calendars()
{
    const QMutexLocker lock(&mutex_);
    return calendars_;
}

QList<CalendarDatabase::Event> InMemoryCalendarDatabase::events(const QStringList& calendarIds, const QDateTime& from,
                                                                const QDateTime& to)
{
    const QMutexLocker lock(&mutex_);
    lastIds_ = calendarIds;
    lastRange_ = {from, to};
    QList<Event> result;
    for (const Event& event : events_) {
        // Both ends count: for 10:00 to 11:00, an event ending at 10:00 or starting at 11:00 is
        // included.
        if (calendarIds.contains(event.calendarId) && event.start <= to && event.end >= from)
            result.append(event);
    }
    return result;
}

QCoro::Task<> InMemoryCalendarDatabase::createEvent(NewEvent event)
{
    // A refused event is not recorded, and the text stays set, so later adds fail too until it is
    // cleared.
    if (createFailure_)
        throw std::runtime_error(createFailure_->toStdString());
    const QMutexLocker lock(&mutex_);
    created_.append(std::move(event));
    co_return;
}

QList<CalendarDatabase::NewEvent> InMemoryCalendarDatabase::created() const
{
    const QMutexLocker lock(&mutex_);
    return created_;
}

void InMemoryCalendarDatabase::setCalendars(const QList<Calendar>& calendars)
{
    const QMutexLocker lock(&mutex_);
    calendars_ = calendars;
}

void InMemoryCalendarDatabase::setEvents(const QList<Event>& events)
{
    const QMutexLocker lock(&mutex_);
    events_ = events;
}

QStringList InMemoryCalendarDatabase::lastCalendarIds() const
{
    const QMutexLocker lock(&mutex_);
    return lastIds_;
}

std::pair<QDateTime, QDateTime> InMemoryCalendarDatabase::lastRange() const
{
    const QMutexLocker lock(&mutex_);
    return lastRange_;
}
