#pragma once

#include "api/records/FamilyCircle.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// How far the user is with the calendar's three first steps: an outside
// calendar connected, the own busy times shared with a circle, other
// people's busy times coming in; and which step the intro card shows.
struct CalendarIntro {
    bool connect = false;
    bool share = false;
    bool people = false;
    // The other members whose busy times come in, each once.
    QStringList names;
    // The circle to invite people into: the first of the user's that is not solo.
    std::optional<FamilyCircle> inviteCircle;

    CalendarIntro() = default;
    CalendarIntro(const QList<FamilyCircle>& circles, const std::optional<QString>& userId, int calendarCount);

    int doneCount() const;
    // "connect", "share", "people" or none. `memory` is "<step>|<day key>"
    // of the step introduced last; a new step waits for the next UTC day.
    std::optional<QString> step(const std::optional<QString>& memory, const QString& today) const;

    bool operator==(const CalendarIntro&) const = default;
};
