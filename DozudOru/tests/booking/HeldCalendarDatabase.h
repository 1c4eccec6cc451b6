/*
 * Records created events and counts resets for a test to inspect, while the reads return empty
 * lists and authorization() reports full access from the start.
 */
#pragma once

#include "platform/calendars/CalendarDatabase.h"

#include <QCoro/QCoroSignal>

namespace calendar_copy_support {

// A calendar store whose access request waits until the test lets it go.
class HeldCalendarDatabase final : public CalendarDatabase {
    Q_OBJECT
public:
    int authorization() const override { return fullAccess; }
    QCoro::Task<bool> requestFullAccess() override
    {
        // A released() emitted before this await is not remembered, so emit it once the request is
        // under way.
        co_await qCoro(this, &HeldCalendarDatabase::released);
        co_return true;
    }
    void reset() override { ++resets; }
    QList<Calendar> calendars() override { return {}; }
    QList<Event> events(const QStringList&, const QDateTime&, const QDateTime&) override { return {}; }
    QCoro::Task<> createEvent(NewEvent event) override
    {
        created.append(event);
        co_return;
    }
    QList<NewEvent> created;
    int resets = 0;

Q_SIGNALS:
    void released();
};

}  // namespace calendar_copy_support
