#pragma once

#include "DozudOru/calendar/quickadd/CalendarQuickAddRequest.h"
#include "api/records/Assignee.h"
#include "api/records/ItemType.h"
#include "api/records/Space.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <optional>

// What the quick-add sheet opens with. The three openings differ only in
// these values: a tapped time or day of the calendar (with the calendar's
// request, whose span the grid draws as a draft), a free window of a circle
// (an event with the window's people), and the main window's command (the
// current moment, a task not yet scheduled).
struct QuickAddOpening {
    // A moment within the day the new item is for.
    QDateTime day;
    // The spaces offered as places, in the order shown.
    QList<Space> spaces;
    std::optional<QString> preferredSpace;
    // When given, the save gives a task a start too.
    std::optional<QDateTime> initialStart;
    bool initiallyScheduled = true;
    // The calendar's request, kept in step with the form's time and title.
    QPointer<CalendarQuickAddRequest> timelineDraft;
    ItemType initialType = ItemType::task;
    std::optional<QDateTime> initialEnd;
    QList<Assignee> initialAssignees;

    // The calendar's tapped time or day: the request's day and start.
    static QuickAddOpening forRequest(CalendarQuickAddRequest* request, QList<Space> spaces,
                                      std::optional<QString> preferredSpace);
    // A circle's free window: an event from `start` to `end` for `people`,
    // placed in the space the circle owns when `spaces` holds one.
    static QuickAddOpening forWindow(const QDateTime& start, const QDateTime& end, QList<Space> spaces,
                                     const QString& circleId, QList<Assignee> people,
                                     std::optional<QString> fallbackSpace = std::nullopt);
    // The main window's command: now, as a task that starts unscheduled.
    static QuickAddOpening forNow(const QDateTime& now, QList<Space> spaces, std::optional<QString> preferredSpace);
};
