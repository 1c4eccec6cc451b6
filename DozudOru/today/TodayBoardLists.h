#pragma once

#include "ZazorKit/calendar/TodayTimeline.h"
#include "ZazorKit/tasks/Calendar.h"
#include "api/records/ActivityEntry.h"
#include "api/records/Item.h"
#include "api/records/Space.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

// The lists and flags of the Today board, derived afresh at every redraw
// from the items, the timeline split and the screen's state. An item is
// within the island filter when no filter is set or it is the item's space;
// a timeline row without a space only when no filter is set.
struct TodayBoardLists {
    struct Inputs {
        QList<Item> items;  // the items model's ordered items
        TodayTimeline::Line line;
        QList<Space> spaces;
        std::optional<QString> islandFilter;
        QSet<QString> completedTodaySpaces;
        QList<ActivityEntry> activity;
        bool firstRunEmpty = false;
    };

    QList<Item> items;
    bool showsEmpty = false;
    QList<Item> unscheduled;
    // Open overdue and today items that the timeline's now and next leave out.
    QList<Item> dueNow;
    QList<TodayTimeline::Entry> timelineEntries;
    bool doneToday = false;
    QList<TodayTimeline::Entry> now;
    QList<TodayTimeline::Entry> next;
    QList<TodayTimeline::Entry> past;
    QList<Item> later;
    // Open items due beyond the days the Today list looks ahead.
    QList<Item> upcoming;

    bool operator==(const TodayBoardLists&) const = default;

    static TodayBoardLists make(const Inputs& inputs, const std::optional<QString>& me, const QDateTime& moment,
                                const Calendar& calendar);
};
