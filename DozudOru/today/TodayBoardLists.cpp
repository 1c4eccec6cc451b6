/*
 * Derives the lists and flags that the board draws from the items, the timeline, the activity and
 * the filter. The make() overloads nest: the one for whole lists calls the one over an order,
 * which calls the one over a split, and that ends in finish(); each outer layer adds its own lists
 * to the result. The due lists are cut and counted before finish() runs, as its empty-day flag
 * reads their count.
 */
#include "DozudOru/today/TodayBoardLists.h"

#include "DozudOru/today/TodayRules.h"
#include "ZazorKit/tasks/ItemOrder.h"
#include "ZazorKit/tasks/ItemSchedule.h"

#include <algorithm>

namespace {

bool within(const std::optional<QString>& filter, const std::optional<QString>& spaceId)
{
    return !filter || (spaceId && *spaceId == *filter);
}

bool doneWithin(const TodayBoardLists::Inputs& in, const QDateTime& moment, const Calendar& calendar)
{
    const auto& filter = in.islandFilter;
    // The set of spaces answers first: with no filter one entry is enough, with a filter its
    // island must be in the set. Otherwise the activity decides, by a "done" entry dated today in
    // the calendar's terms.
    if (!in.completedTodaySpaces.isEmpty() && (!filter || in.completedTodaySpaces.contains(*filter)))
        return true;
    const QDate today = calendar.date(moment);
    for (const ActivityEntry& entry : in.activity) {
        if (entry.kind == QLatin1String("done") && calendar.date(entry.at) == today && within(filter, entry.spaceId))
            return true;
    }
    return false;
}

}  // namespace

namespace today_board_lists {

// Copies of the first `rows` of `order`, and how many it holds in all.
QList<Item> first(const ItemOrder::Order& order, qsizetype rows, qsizetype& count)
{
    count = qsizetype(order.size());
    // The end is kept inside the order, as an iterator beyond it would be undefined. Of 5 items,
    // rows of 2 gives 2, 8 gives 5 and -1 gives none, while the count stays 5.
    const auto end = order.begin() + std::min(count, std::max<qsizetype>(rows, 0));
    return ItemOrder::copies(ItemOrder::Order(order.begin(), end));
}

}  // namespace today_board_lists

TodayBoardLists TodayBoardLists::make(const Inputs& in, const std::optional<QString>& me, const QDateTime& moment,
                                      const Calendar& calendar)
{
    // The full item count as the row limit leaves the upcoming list uncut, as it takes each item
    // at most once.
    TodayBoardLists lists = make(ItemOrder::pointers(in.items), in, in.items.size(), moment, calendar);
    lists.items = in.items;
    lists.unscheduled = TodayRules::unscheduledItems(in.items, in.islandFilter, me);
    return lists;
}

TodayBoardLists TodayBoardLists::make(const ItemOrder::Order& ordered, const Inputs& in, qsizetype rows,
                                      const QDateTime& moment, const Calendar& calendar)
{
    const QSet<QString> favourites = TodayRules::favoriteSpaceIds(in.spaces);
    const TodayRules::DueSplit split = TodayRules::dueSplit(ordered, in.islandFilter,
                                                            TodayRules::timelineItemIds(in.line), favourites, moment, calendar);
    TodayBoardLists lists = make(split, in, rows, moment, calendar);
    // Beyond the days the split looks ahead.
    const QDateTime limit = ItemSchedule::todayLimit(moment, calendar);
    ItemOrder::Order upcoming;
    for (const Item* item : ordered) {
        // An item due exactly at the limit is upcoming; one without a due date never is.
        if (!item->isDone() && within(in.islandFilter, item->spaceId) && item->dueAt && *item->dueAt >= limit)
            upcoming.push_back(item);
    }
    // Favourites move up before the cut, so one that stood past the first rows can still be among
    // those copied.
    ItemOrder::favoritesFirst(upcoming, favourites);
    lists.upcoming = today_board_lists::first(upcoming, rows, lists.upcomingCount);
    return lists;
}

TodayBoardLists TodayBoardLists::make(const TodayRules::DueSplit& split, const Inputs& in, qsizetype rows,
                                      const QDateTime& moment, const Calendar& calendar)
{
    TodayBoardLists lists;
    lists.dueNow = today_board_lists::first(split.boardNow, rows, lists.dueNowCount);
    lists.later = today_board_lists::first(split.boardLater, rows, lists.laterCount);
    lists.finish(in, moment, calendar);
    return lists;
}

void TodayBoardLists::finish(const Inputs& in, const QDateTime& moment, const Calendar& calendar)
{
    now = in.line.now;
    next = in.line.next;
    past = in.line.past;
    doneToday = doneWithin(in, moment, calendar);
    timelineFilter = in.islandFilter;
    timelineCount = now.size() + next.size();
    if (timelineFilter) {
        timelineCount = 0;
        for (const QList<TodayTimeline::Entry>* part : {&now, &next})
            timelineCount += std::count_if(part->begin(), part->end(), [&](const TodayTimeline::Entry& entry) {
                return within(timelineFilter, entry.spaceId);
            });
    }
    dayIn = in.dayIn;
    // Needs dueNowCount already set: a count still at zero would declare the day empty over
    // waiting tasks.
    showsEmpty = dayIn && !in.firstRunEmpty && !in.islandFilter && dueNowCount == 0 && timelineCount == 0 && !doneToday;
}

QList<TodayTimeline::Entry> TodayBoardLists::timelineFirst(qsizetype rows) const
{
    QList<TodayTimeline::Entry> first;
    for (const QList<TodayTimeline::Entry>* part : {&now, &next}) {
        for (const TodayTimeline::Entry& entry : *part) {
            // Tested before the append, so zero rows give an empty list. With 2 fitting rows in
            // now and 5 in next, asking for 3 gives both of now and one of next.
            if (first.size() >= rows)
                return first;
            if (within(timelineFilter, entry.spaceId))
                first.append(entry);
        }
    }
    return first;
}
