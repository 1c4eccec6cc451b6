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

TodayBoardLists TodayBoardLists::make(const Inputs& in, const std::optional<QString>& me, const QDateTime& moment,
                                      const Calendar& calendar)
{
    TodayBoardLists lists = make(ItemOrder::pointers(in.items), in, in.items.size(), moment, calendar);
    lists.items = in.items;
    lists.unscheduled = TodayRules::unscheduledItems(in.items, in.islandFilter, me);
    return lists;
}

TodayBoardLists TodayBoardLists::make(const ItemOrder::Order& ordered, const Inputs& in, qsizetype rows,
                                      const QDateTime& moment, const Calendar& calendar)
{
    const QSet<QString> favourites = TodayRules::favoriteSpaceIds(in.spaces);
    const QSet<QString> onTimeline = TodayRules::timelineItemIds(in.line);
    // The same limits for every item: working them out is a time-zone lookup.
    const QDateTime limit = ItemSchedule::todayLimit(moment, calendar);
    const QDateTime tomorrow = calendar.startOfDay(calendar.date(moment).addDays(1));
    ItemOrder::Order dueNow;
    ItemOrder::Order later;
    ItemOrder::Order upcoming;
    for (const Item* item : ordered) {
        if (item->isDone() || !within(in.islandFilter, item->spaceId) || !item->dueAt)
            continue;
        if (*item->dueAt >= limit) {
            upcoming.push_back(item);
            continue;
        }
        const DueGroup group = ItemSchedule::group(*item, moment, tomorrow);
        if ((group == DueGroup::overdue || group == DueGroup::today) && !onTimeline.contains(item->id))
            dueNow.push_back(item);
        else if (group == DueGroup::later)
            later.push_back(item);
    }
    const auto first = [&](ItemOrder::Order& order, qsizetype& count) {
        ItemOrder::favoritesFirst(order, favourites);
        count = qsizetype(order.size());
        order.resize(std::min<std::size_t>(order.size(), std::size_t(std::max<qsizetype>(rows, 0))));
        return ItemOrder::copies(order);
    };
    TodayBoardLists lists;
    lists.dueNow = first(dueNow, lists.dueNowCount);
    lists.later = first(later, lists.laterCount);
    lists.upcoming = first(upcoming, lists.upcomingCount);
    lists.finish(in, moment, calendar);
    return lists;
}

TodayBoardLists TodayBoardLists::make(const TodayRules::DueSplit& split, const Inputs& in, qsizetype rows,
                                      const QDateTime& moment, const Calendar& calendar)
{
    const auto first = [rows](const ItemOrder::Order& order, qsizetype& count) {
        count = qsizetype(order.size());
        const auto end = order.begin() + std::min(count, std::max<qsizetype>(rows, 0));
        return ItemOrder::copies(ItemOrder::Order(order.begin(), end));
    };
    TodayBoardLists lists;
    lists.dueNow = first(split.boardNow, lists.dueNowCount);
    lists.later = first(split.boardLater, lists.laterCount);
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
    showsEmpty = !in.firstRunEmpty && !in.islandFilter && dueNowCount == 0 && timelineCount == 0 && !doneToday;
}

QList<TodayTimeline::Entry> TodayBoardLists::timelineFirst(qsizetype rows) const
{
    QList<TodayTimeline::Entry> first;
    for (const QList<TodayTimeline::Entry>* part : {&now, &next}) {
        for (const TodayTimeline::Entry& entry : *part) {
            if (first.size() >= rows)
                return first;
            if (within(timelineFilter, entry.spaceId))
                first.append(entry);
        }
    }
    return first;
}
