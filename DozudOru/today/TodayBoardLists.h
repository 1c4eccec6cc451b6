#pragma once

#include "DozudOru/today/TodayRules.h"
#include "ZazorKit/calendar/TodayTimeline.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/ItemOrder.h"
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
// a timeline row without a space only when no filter is set. The item lists
// may hold only their first rows: each says how many it has in all.
struct TodayBoardLists {
    struct Inputs {
        QList<Item> items;  // the items model's ordered items
        TodayTimeline::Line line;
        QList<Space> spaces;
        std::optional<QString> islandFilter;
        QSet<QString> completedTodaySpaces;
        QList<ActivityEntry> activity;
        bool firstRunEmpty = false;
        // Whether the day's lists are read (the whole list is in): a day not
        // yet read is not an empty day.
        bool dayIn = true;
    };

    QList<Item> items;
    // Until the day is in, neither the brain-dump card nor the empty-day
    // card stands in for rows that may yet come: no card above the lists
    // shows only to go again and move them under the pointer.
    bool dayIn = true;
    bool showsEmpty = false;
    QList<Item> unscheduled;
    // Open overdue and today items that the timeline's now and next leave out.
    QList<Item> dueNow;
    // How many rows of now and next are within the filter; timelineFirst()
    // copies the first of them.
    qsizetype timelineCount = 0;
    std::optional<QString> timelineFilter;
    bool doneToday = false;
    QList<TodayTimeline::Entry> now;
    QList<TodayTimeline::Entry> next;
    QList<TodayTimeline::Entry> past;
    QList<Item> later;
    // Open items due beyond the days the Today list looks ahead.
    QList<Item> upcoming;

    // How many items the day list, the later-this-week list and the later
    // list hold, of which the lists above carry the first ones.
    qsizetype dueNowCount = 0;
    qsizetype laterCount = 0;
    qsizetype upcomingCount = 0;

    bool operator==(const TodayBoardLists&) const = default;

    // The first `rows` rows of now and next within the filter: a long day's
    // line is not copied whole to show a page of it.
    QList<TodayTimeline::Entry> timelineFirst(qsizetype rows) const;

    // Every list whole.
    static TodayBoardLists make(const Inputs& inputs, const std::optional<QString>& me, const QDateTime& moment,
                                const Calendar& calendar);
    // Over the items model's order (`inputs.items` is not read), copying the
    // first `rows` of each list only; `items` and `unscheduled` stay empty,
    // as the unscheduled tasks are counted apart.
    static TodayBoardLists make(const ItemOrder::Order& ordered, const Inputs& inputs, qsizetype rows,
                                const QDateTime& moment, const Calendar& calendar);
    // From the board's two lists of the Today list's split, copying the
    // first `rows` of each; `items`, `unscheduled` and `upcoming` stay empty,
    // as the unscheduled tasks are counted apart and the upcoming ones read.
    static TodayBoardLists make(const TodayRules::DueSplit& split, const Inputs& inputs, qsizetype rows,
                                const QDateTime& moment, const Calendar& calendar);
    // The timeline's lists and the flags, from item lists already cut and
    // counted (the first rows read before the whole list is in).
    void finish(const Inputs& inputs, const QDateTime& moment, const Calendar& calendar);
};
