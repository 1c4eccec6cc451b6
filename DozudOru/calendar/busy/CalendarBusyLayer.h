#pragma once

#include "DozudOru/calendar/busy/BusyPerson.h"

#include <QtCore/QList>

// What the week grid draws of busy times: each person's busy spans and,
// with one circle selected, the free windows they have in common.
struct CalendarBusyLayer {
    QList<BusyPerson> people;
    QList<CircleBusyMath::Span> windows;

    bool operator==(const CalendarBusyLayer&) const = default;
};
