#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Recurrence.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <optional>

// What the custom repeat editor holds while the user composes a rule, and
// the rule it makes. Fields of hidden sections keep their values; only
// makeRecurrence() decides what reaches the result.
struct CustomRepeatDraft {
    // How the repetition ends; the cases tag the length picker's segments.
    enum class Length { forever, count, until };

    Recurrence::Freq freq = Recurrence::Freq::weekly;
    qint64 interval = 1;
    // 1 Monday to 7 Sunday.
    QSet<int> weekdays;
    Length length = Length::forever;
    qint64 count = 21;
    // The end day of "Until date" and of restarting courses: one date.
    QDateTime until;
    std::optional<Recurrence::Freq> restartFreq;
    qint64 restartEvery = 6;
    bool courseUntil = false;
    bool forgiving = false;

    bool operator==(const CustomRepeatDraft&) const = default;

    // The defaults at `now`: the end day one calendar month later.
    static CustomRepeatDraft startingAt(const QDateTime& now);

    // Takes the fields of a rule being edited.
    void load(const Recurrence& initial);
    // A new rule of what the shown sections hold; the start and (when
    // forgiving) the time zone come from `initial`, else the calendar's zone.
    Recurrence makeRecurrence(const std::optional<Recurrence>& initial, const Calendar& calendar) const;

    bool showsWeekdays() const { return freq == Recurrence::Freq::daily || freq == Recurrence::Freq::weekly; }
    bool showsRestart() const { return length == Length::count; }

    // The seven weekday numbers from the week's first day (1 Sunday to 7
    // Saturday, as the system calendar numbers it).
    static QList<int> weekdayOrder(int firstWeekday);
};
