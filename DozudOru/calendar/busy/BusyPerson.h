#pragma once

#include "ZazorKit/calendar/CircleBusyMath.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace Components::Schemas {
struct BusySpan;
}

// One person as the busy views draw them: who, under which name, in which
// colour, and when they are busy (spans in the order the service gave).
struct BusyPerson {
    QString userId;
    QString name;
    // Degrees, a whole number from 0 to 359.
    double hue = 0;
    QList<CircleBusyMath::Span> spans;

    bool operator==(const BusyPerson&) const = default;

    // The same on every device and in every view: nothing is stored.
    static double hueFor(const QString& userId);
    // The service's spans as they came: none merged, sorted or dropped.
    static QList<CircleBusyMath::Span> spansOf(const QList<Components::Schemas::BusySpan>& spans);
};
