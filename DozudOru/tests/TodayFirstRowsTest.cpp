/*
 * Checks the store's quick partial reads against the full calculation over the same items. Both
 * tests fill a store once per time zone from a fixture, work out the expected rows in memory with
 * TodayRules and TodayTimeline, ask TodayItems::read or TodayLines::read for the same view, and
 * compare counts and ids. The two sides must share the same moment, calendar and assignee, or they
 * would differ for reasons that have nothing to do with the read. The fixtures derive their
 * variety from the loop index alone, so a failing case repeats exactly.
 */
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodayTimelineModel.h"
#include "ZazorKit/tasks/ItemOrder.h"
#include "ZazorKit/tasks/ItemSchedule.h"
#include "ZazorKit/tests/ItemTestSupport.h"
#include "store/LocalStore.h"
#include "store/TodayItems.h"
#include "store/TodayLines.h"

#include <gtest/gtest.h>

#include <functional>

// The first rows Today reads from the store before its whole list is in
// are the rows the whole list shows: the same sections, counts and order;
// so are the first lines of its timeline.
namespace today_first_rows_test {

const QString me = QStringLiteral("me");

// An item of the user's on island "s<island>", titled by its id.
Item stored(const QString& id, int island, const QDateTime& createdAt)
{
    Item item;
    item.id = id;
    item.spaceId = QStringLiteral("s%1").arg(island);
    item.title = id;
    item.createdBy = me;
    item.createdAt = item.updatedAt = createdAt;
    item.version = 1;
    return item;
}

// Due times from five days back to nine ahead, on three islands, some
// important, repeating (missed dates forgiven or not), unscheduled,
// assigned, done; many made at the same moment, so that the id decides.
QList<Item> fixture(const QDateTime& now)
{
    QList<Item> items;
    for (int i = 0; i < 300; ++i) {
        // 37 and 300 share no factor, so each id from i000 to i299 comes up once but out of
        // insertion order: i = 1 gives i037, i = 9 gives i033. The zero padding makes text order
        // match number order. Only four creation moments exist, one for each value of i % 4.
        Item item = stored(QStringLiteral("i%1").arg((i * 37) % 300, 3, 10, QLatin1Char('0')), i % 3,
                           now.addDays(-10 - i % 4));
        // Whole hours from -120 to +215 around now. 53 and 336 share no factor, so no two of the
        // 300 items get the same due time; i = 1 gives 53 - 120, or 67 hours ago.
        item.dueAt = now.addSecs(3600 * qint64((i * 53) % 336 - 120));
        if (i % 7 == 0)
            item.important = true;
        if (i % 11 == 0) {
            Recurrence rule;
            // Even multiples of 11 (0, 22, 44) skip missed dates, odd ones (11, 33) keep them as
            // overdue.
            rule.missed = i % 22 == 0 ? Recurrence::missedSkip : Recurrence::missedOverdue;
            item.recurrence = rule;
        }
        // Unscheduled: in the whole list, in no section.
        if (i % 23 == 5 && !item.recurrence)
            item.dueAt.reset();
        if (i % 13 == 0)
            item.assignees = QList<Assignee>{{Assignee::Kind::user, me}};
        // Runs after the assignment to the user and replaces it, so an index divisible by both 13
        // and 17, such as 221, ends with the other person.
        if (i % 17 == 0)
            item.assignees = QList<Assignee>{{Assignee::Kind::user, QStringLiteral("other")}};
        if (i % 19 == 0) {
            item.status = ItemStatus::done;
            item.completedAt = now;
        }
        items.append(item);
    }
    return items;
}

}  // namespace today_first_rows_test

TEST(TodayFirstRows, AreTheFirstRowsOfTheWholeList)
{
    using namespace today_first_rows_test;
    // Only s2 is a favourite, so a case that passes these spaces has one favoured island and two
    // ordinary ones.
    const QList<Space> spaces = [] {
        QList<Space> list;
        for (int i = 0; i < 3; ++i) {
            Space space;
            space.id = QStringLiteral("s%1").arg(i);
            space.favorite = i == 2;
            list.append(space);
        }
        return list;
    }();
    // Cases are filled by position and omitted trailing fields keep their defaults, so a new field
    // belongs at the end unless the rows below are changed too.
    struct Case {
        const char* name;
        bool importantFirst = false;
        bool newFirst = false;
        std::optional<QString> island{};
        bool mineOnly = false;
        bool favourites = false;
        bool timeline = false;
    };
    const Case cases[] = {
        {"plain"},
        {"important first", true},
        {"new first", false, true},
        {"both, favourites", true, true, std::nullopt, false, true},
        {"one island", false, false, QStringLiteral("s1")},
        {"mine only", false, false, std::nullopt, true},
        {"timeline rows left out", false, false, std::nullopt, false, true, true},
    };
    // New York moves its clocks on 8 March 2026, within the five days the fixture reaches back, so
    // overdue items there lie on both sides of a change of offset.
    for (const char* zoneName : {"UTC", "Asia/Almaty", "America/New_York"}) {
        // With now at 22:15, an item one hour ahead is due at 23:15 today and one two hours ahead
        // at 00:15 tomorrow.
        const Calendar calendar{QTimeZone(zoneName)};
        // Late in the evening there, so that today's rows and tomorrow's are close.
        const QDateTime now = calendar.startOfDay(QDate(2026, 3, 10)).addSecs(22 * 3600 + 15 * 60);
        // Opened per zone because the fixture's times hang on that zone's now. The cases below
        // only read from it, so they can share it.
        auto store = LocalStore::open();
        const QList<Item> items = fixture(now);
        for (const Item& item : items)
            store->upsertItem(item);
        const QDateTime limit = ItemSchedule::todayLimit(now, calendar);

        for (const Case& c : cases) {
            const std::string name = std::string(zoneName) + ", " + c.name;
            const std::optional<QString> assignee = c.mineOnly ? std::optional<QString>(me) : std::nullopt;
            // The whole list as the items model holds and orders it.
            QList<Item> listed = store->items(LocalStore::Filter::open(assignee));
            // The read is given the same user through query.userId and has to arrive at the same
            // set, which the listed count checks.
            listed.removeIf([](const Item& item) { return !item.concerns(me); });
            QList<Item> ordered = ItemOrder::sorted(listed, ItemOrder::Sort::due, c.newFirst);
            if (c.importantFirst)
                ordered = ItemOrder::importantFirst(ordered);
            const QList<Space> shownSpaces = c.favourites ? spaces : QList<Space>();
            TodayTimeline::Line line;
            if (c.timeline) {
                // Stands in for a timeline by taking the first 60 rows in due order. Each must
                // have a due time, since the optional is dereferenced without a check, so this
                // relies on undated items sorting after the dated ones.
                for (const Item& item : ordered.mid(0, 60)) {
                    TodayTimeline::Entry entry;
                    entry.itemId = item.id;
                    entry.dueAt = *item.dueAt;
                    line.next.append(entry);
                }
            }

            TodayItems::Query query;
            query.userId = me;
            query.assignee = assignee;
            query.spaceId = c.island;
            const QSet<QString> favourites = TodayRules::favoriteSpaceIds(shownSpaces);
            // A set has no fixed order, so the read's result must not depend on the order of these
            // ids.
            query.favoriteSpaceIds = QStringList(favourites.begin(), favourites.end());
            query.importantFirst = c.importantFirst;
            query.newFirst = c.newFirst;
            query.now = now;
            query.tomorrow = calendar.startOfDay(calendar.date(now).addDays(1));
            query.limit = limit;
            const QSet<QString> onTimeline = TodayRules::timelineItemIds(line);
            query.excludedIds = QStringList(onTimeline.begin(), onTimeline.end());
            query.rows = 7;
            const TodayItems::Summary summary = TodayItems::read(*store, query);
            // Compared before island, section and timeline exclusions are applied: in the
            // one-island case it still counts the items of all three islands.
            EXPECT_EQ(summary.listed, listed.size()) << name;

            const std::pair<DueGroup, const TodayItems::Section*> sections[] = {
                {DueGroup::overdue, &summary.overdue}, {DueGroup::today, &summary.today}, {DueGroup::later, &summary.later}};
            for (const auto& [group, section] : sections) {
                const QList<Item> whole = TodayRules::dueSection(ordered, group, c.island, line, shownSpaces, now, calendar);
                // The count covers the full section although at most 7 rows are fetched, so a
                // section of 40 must report 40 and return 7.
                EXPECT_EQ(section->count, whole.size()) << name << " " << DueGroup(group).rawValue().toStdString();
                // QList::first(n) requires n to be no larger than the list, hence the minimum for
                // sections with fewer than 7 rows.
                EXPECT_EQ(item_test::ids(section->first), item_test::ids(whole.first(std::min<qsizetype>(whole.size(), 7))))
                    << name << " " << DueGroup(group).rawValue().toStdString();
            }
        }
    }
}

namespace today_first_rows_test {

// A day of the timeline: plain rows every seven minutes (some sharing a due
// time, done, archived, assigned to another, or in the minute of 23:59),
// repeating ones, windows with a start, and items done today but due
// before.
QList<Item> dayFixture(const QDateTime& dayStart)
{
    QList<Item> items;
    for (int i = 0; i < 260; ++i) {
        Item item = stored(QStringLiteral("d%1").arg((i * 71) % 260, 3, 10, QLatin1Char('0')), i % 3,
                           dayStart.addDays(-3));
        // The halved index gives neighbours the same due time: i = 2 and 3 are both due at 00:07,
        // i = 120 and 121 at 07:00. The last pair falls at 15:03.
        item.dueAt = dayStart.addSecs(60 * qint64(7 * (i / 2) % 1440));
        // The seconds vary inside that final minute: i = 69 is due at 23:59:09 and i = 23 at
        // 23:59:23, one on each side of the 23:59:20 used by the last case.
        if (i % 23 == 0)
            item.dueAt = dayStart.addSecs(23 * 3600 + 59 * 60 + i % 60);
        if (i % 9 == 0) {
            item.status = ItemStatus::done;
            item.completedAt = dayStart.addSecs(3600);
        }
        if (i % 31 == 0)
            item.status = ItemStatus::archived;
        if (i % 13 == 0)
            item.assignees = QList<Assignee>{{Assignee::Kind::user, me}};
        if (i % 17 == 0)
            item.assignees = QList<Assignee>{{Assignee::Kind::user, QStringLiteral("other")}};
        if (i % 29 == 0)
            item.recurrence = Recurrence();
        // Opens the window 90 minutes before the due time set so far. For i = 74 that is 02:49 to
        // 04:19, which is under way in the early case at 03:02:20.
        if (i % 37 == 0)
            item.startAt = item.dueAt->addSecs(-5400);
        // Comes last so that it overrides the due time and status from the steps above; i = 0 is
        // archived earlier and ends up done.
        if (i % 41 == 0) {
            item.dueAt = dayStart.addDays(-2);
            item.status = ItemStatus::done;
            item.completedAt = dayStart.addSecs(7200);
        }
        items.append(item);
    }
    return items;
}

// Both the whole day and the partial read go through this one function, so a difference in the
// resulting entries comes from the items passed in.
QList<TodayTimeline::Entry> dayEntries(const QList<Item>& local, const std::optional<QString>& mine,
                                       const QDateTime& now, const Calendar& calendar)
{
    TodayTimelineModel::Sources sources;
    sources.local = local;
    sources.mine = mine;
    sources.viewer = me;
    const QDateTime start = calendar.startOfDay(now);
    // Takes the start of the next date and steps back a second instead of adding 24 hours, so it
    // stays right on days when the clocks change.
    const QDateTime end = calendar.startOfDay(calendar.date(now).addDays(1)).addSecs(-1);
    return TodayTimelineModel::build(sources, start, end, now, calendar);
}

QStringList keys(const QList<TodayTimeline::Entry>& entries)
{
    QStringList keys;
    for (const TodayTimeline::Entry& entry : entries)
        keys.append(entry.key);
    return keys;
}

}  // namespace today_first_rows_test

// Before the first paint Today reads only the timeline's first lines and
// counts the rest: what shows is what the whole day shows, and so is the
// today section that leaves the timeline's items out.
TEST(TodayFirstRows, TheFirstLinesShowWhatTheWholeDayShows)
{
    using namespace today_first_rows_test;
    struct Case {
        const char* name;
        int minutes;  // after the day's start
        bool mineOnly = false;
        int rows = 6;
    };
    const Case cases[] = {
        {"early", 3 * 60 + 2},
        {"midday, on a shared due time", 7 * 60},
        {"midday, mine only", 12 * 60 + 40, true},
        {"more rows than ahead", 22 * 60 + 30, false, 400},
        {"in the minute of 23:59", 23 * 60 + 59},
    };
    for (const char* zoneName : {"UTC", "America/New_York"}) {
        const Calendar calendar{QTimeZone(zoneName)};
        const QDateTime dayStart = calendar.startOfDay(QDate(2026, 3, 10));
        auto store = LocalStore::open();
        for (const Item& item : dayFixture(dayStart))
            store->upsertItem(item);
        for (const Case& c : cases) {
            const std::string name = std::string(zoneName) + ", " + c.name;
            // The extra 20 seconds put now just past a whole minute: in the 07:00 case the two
            // items due at 07:00:00 are already 20 seconds behind.
            const QDateTime now = dayStart.addSecs(60 * qint64(c.minutes) + 20);
            const std::optional<QString> mine = c.mineOnly ? std::optional<QString>(me) : std::nullopt;
            // The last millisecond of the day, as the end of the range read from the store; adding
            // one millisecond further down gives back the start of tomorrow.
            const QDateTime to = calendar.startOfDay(calendar.date(now).addDays(1)).addMSecs(-1);
            const QList<Item> day = store->items(LocalStore::Filter::day(dayStart, to));
            const TodayTimeline::Line whole = TodayTimeline::line(dayEntries(day, mine, now, calendar), now, calendar);

            TodayLines::Query query;
            query.viewer = me;
            query.assignee = mine;
            query.from = dayStart;
            query.to = to;
            query.allDay = QDateTime(calendar.date(now), QTime(23, 59), calendar.timeZone());
            query.now = now;
            query.rows = c.rows;
            const TodayLines::Summary first = TodayLines::read(*store, query);
            TodayTimeline::Line line = TodayTimeline::line(dayEntries(first.items, mine, now, calendar), now, calendar);
            // The partial line holds only the items that were read, so the counted remainder has
            // to be set before aheadCount() and pastCount() are compared with the whole day's.
            line.unheldAhead = first.ahead;
            line.unheldPast = first.past;

            // Both sides are cut to the requested number of rows, current entries first. mid()
            // returns what there is when fewer exist, which the 400-row case relies on.
            const auto ahead = [&](const TodayTimeline::Line& of) { return keys(of.now + of.next).mid(0, c.rows); };
            EXPECT_EQ(ahead(line), ahead(whole)) << name;
            EXPECT_EQ(line.aheadCount(), whole.aheadCount()) << name;
            EXPECT_EQ(line.pastCount(), whole.pastCount()) << name;
            // The partial read returns finished items as spaces and ids, so they are turned into
            // the same summary that the full day's items give.
            EXPECT_EQ(TodayRules::DoneToday::of(first.completedSpaces, first.completedIds),
                      TodayRules::doneToday(day, now, calendar))
                << name;

            // Today's section, once with every timeline item named, once
            // with the first lines' items and the plain ones counted.
            TodayItems::Query rows;
            rows.userId = me;
            rows.assignee = mine;
            rows.now = now;
            rows.tomorrow = to.addMSecs(1);
            rows.limit = ItemSchedule::todayLimit(now, calendar);
            rows.rows = 5;
            const QSet<QString> wholeIds = TodayRules::timelineItemIds(whole);
            rows.excludedIds = QStringList(wholeIds.begin(), wholeIds.end());
            const TodayItems::Section named = TodayItems::read(*store, rows).today;
            const QSet<QString> firstIds = TodayRules::timelineItemIds(line);
            rows.excludedIds = QStringList(firstIds.begin(), firstIds.end());
            // Set only after the first read, since the same query object is reused. From here the
            // excluded ids name just the loaded lines, and this bound has to account for the plain
            // timeline items that were not loaded.
            rows.plainOnTimelineBefore = query.allDay;
            const TodayItems::Section counted = TodayItems::read(*store, rows).today;
            // Equal counts show that no unloaded timeline item is counted twice or dropped; the
            // ids below check that the visible rows agree as well.
            EXPECT_EQ(counted.count, named.count) << name;
            EXPECT_EQ(item_test::ids(counted.first), item_test::ids(named.first)) << name;
        }
    }
}
