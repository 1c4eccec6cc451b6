#pragma once

#include "platform/calendars/EvolutionCalendarStore.h"

#include <QtCore/QList>

#include <memory>

struct _ESourceRegistry;

// The calendar store through libecal, over Evolution Data Server's
// session-bus service; lives in the calendar module.
class LibecalCalendarStore final : public EvolutionCalendarStore {
public:
    // Takes the registry's reference.
    explicit LibecalCalendarStore(_ESourceRegistry* registry);
    ~LibecalCalendarStore() override;

    QList<CalendarDatabase::Calendar> calendars() override;
    QList<CalendarDatabase::Event> events(const QStringList& calendarIds, const QDateTime& from,
                                          const QDateTime& to) override;
    std::optional<Refusal> addEvent(const QByteArray& ics) override;
    void watch(std::function<void()> changed) override;
    void stopWatching() override;

private:
    struct Watch;

    _ESourceRegistry* registry_;
    QList<unsigned long> handlers_;
    std::function<void()> changed_;
    std::unique_ptr<Watch> watch_;
};
