#include "DozudOru/today/TodayRules.h"
#include "ZazorKit/tasks/ItemOrder.h"
#include "ZazorKit/tasks/ItemSchedule.h"
#include "ZazorKit/tests/ItemTestSupport.h"
#include "store/LocalStore.h"
#include "store/TodayItems.h"

#include <gtest/gtest.h>

#include <functional>

// The first rows Today reads from the store before its whole list is in
// are the rows the whole list shows: the same sections, counts and order.
namespace today_first_rows_test {

const QString me = QStringLiteral("me");

// Due times from five days back to nine ahead, on three islands, some
// important, repeating (missed dates forgiven or not), assigned, done; many
// made at the same moment, so that the id decides.
QList<Item> fixture(const QDateTime& now)
{
    QList<Item> items;
    for (int i = 0; i < 300; ++i) {
        Item item;
        item.id = QStringLiteral("i%1").arg((i * 37) % 300, 3, 10, QLatin1Char('0'));
        item.spaceId = QStringLiteral("s%1").arg(i % 3);
        item.title = item.id;
        item.createdBy = me;
        item.createdAt = now.addDays(-10 - i % 4);
        item.updatedAt = item.createdAt;
        item.version = 1;
        item.dueAt = now.addSecs(3600 * qint64((i * 53) % 336 - 120));
        if (i % 7 == 0)
            item.important = true;
        if (i % 11 == 0) {
            Recurrence rule;
            rule.missed = i % 22 == 0 ? Recurrence::missedSkip : Recurrence::missedOverdue;
            item.recurrence = rule;
        }
        if (i % 13 == 0)
            item.assignees = QList<Assignee>{{Assignee::Kind::user, me}};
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
    for (const char* zoneName : {"UTC", "Asia/Almaty", "America/New_York"}) {
        const Calendar calendar{QTimeZone(zoneName)};
        // Late in the evening there, so that today's rows and tomorrow's are close.
        const QDateTime now = calendar.startOfDay(QDate(2026, 3, 10)).addSecs(22 * 3600 + 15 * 60);
        auto store = LocalStore::open();
        const QList<Item> items = fixture(now);
        for (const Item& item : items)
            store->upsertItem(item);
        const QDateTime limit = ItemSchedule::todayLimit(now, calendar);

        for (const Case& c : cases) {
            const std::string name = std::string(zoneName) + ", " + c.name;
            const std::optional<QString> assignee = c.mineOnly ? std::optional<QString>(me) : std::nullopt;
            // The whole list as the items model holds and orders it.
            QList<Item> listed = store->items(LocalStore::Filter::openBefore(limit, assignee));
            listed.removeIf([](const Item& item) { return !item.concerns(me); });
            QList<Item> ordered = ItemOrder::sorted(listed, ItemOrder::Sort::due, c.newFirst);
            if (c.importantFirst)
                ordered = ItemOrder::importantFirst(ordered);
            const QList<Space> shownSpaces = c.favourites ? spaces : QList<Space>();
            TodayTimeline::Line line;
            if (c.timeline) {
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
            EXPECT_EQ(summary.listed, listed.size()) << name;

            const std::pair<DueGroup, const TodayItems::Section*> sections[] = {
                {DueGroup::overdue, &summary.overdue}, {DueGroup::today, &summary.today}, {DueGroup::later, &summary.later}};
            for (const auto& [group, section] : sections) {
                const QList<Item> whole = TodayRules::dueSection(ordered, group, c.island, line, shownSpaces, now, calendar);
                EXPECT_EQ(section->count, whole.size()) << name << " " << DueGroup(group).rawValue().toStdString();
                EXPECT_EQ(item_test::ids(section->first), item_test::ids(whole.first(std::min<qsizetype>(whole.size(), 7))))
                    << name << " " << DueGroup(group).rawValue().toStdString();
            }
        }
    }
}
