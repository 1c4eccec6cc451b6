#include "DozudOru/today/TodayBoardLists.h"

#include "DozudOru/today/TodayRules.h"
#include "ZazorKit/tasks/ItemOrder.h"
#include "ZazorKit/tasks/ItemSchedule.h"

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
    TodayBoardLists lists;
    lists.items = in.items;
    lists.now = in.line.now;
    lists.next = in.line.next;
    lists.past = in.line.past;
    const QSet<QString> favourites = TodayRules::favoriteSpaceIds(in.spaces);
    const QSet<QString> onTimeline = TodayRules::timelineItemIds(in.line);

    QList<Item> dueNow;
    QList<Item> later;
    QList<Item> upcoming;
    for (const Item& item : in.items) {
        if (item.isDone() || !within(in.islandFilter, item.spaceId))
            continue;
        if (!ItemSchedule::isOnToday(item, moment, calendar)) {
            if (item.dueAt)
                upcoming.append(item);
            continue;
        }
        const DueGroup group = ItemSchedule::group(item, moment, calendar);
        if ((group == DueGroup::overdue || group == DueGroup::today) && !onTimeline.contains(item.id))
            dueNow.append(item);
        else if (group == DueGroup::later)
            later.append(item);
    }
    lists.dueNow = ItemOrder::favoritesFirst(dueNow, favourites);
    lists.later = ItemOrder::favoritesFirst(later, favourites);
    lists.upcoming = ItemOrder::favoritesFirst(upcoming, favourites);

    lists.doneToday = doneWithin(in, moment, calendar);
    for (const QList<TodayTimeline::Entry>* part : {&in.line.now, &in.line.next}) {
        for (const TodayTimeline::Entry& entry : *part) {
            if (within(in.islandFilter, entry.spaceId))
                lists.timelineEntries.append(entry);
        }
    }
    lists.unscheduled = TodayRules::unscheduledItems(in.items, in.islandFilter, me);
    lists.showsEmpty = !in.firstRunEmpty && !in.islandFilter && lists.dueNow.isEmpty()
        && lists.timelineEntries.isEmpty() && !lists.doneToday;
    return lists;
}
