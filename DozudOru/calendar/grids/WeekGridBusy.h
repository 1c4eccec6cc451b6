#pragma once

#include "ZazorKit/calendar/CircleBusyMath.h"

#include <QtCore/QList>
#include <QtCore/QString>

// What the week grid draws of shared busy times: the windows in which
// everyone is free and each person's busy spans.
struct WeekGridBusy {
    struct Person {
        QString name;
        // Degrees of the colour wheel.
        int hue = 0;
        QList<CircleBusyMath::Span> spans;
        bool operator==(const Person&) const = default;
    };

    QList<Person> people;
    QList<CircleBusyMath::Span> windows;

    bool operator==(const WeekGridBusy&) const = default;
};
