/*
 * Checks which items each SmartList takes in, the order it shows them in and what its completed
 * section holds. members() asks matches() item by item and keeps the input order, while apply()
 * and completed() also sort. Items start from task() and have single fields changed, so a
 * difference in membership can be traced to a field. The last test covers raw names, symbols and
 * titles.
 */
#include "ZazorKit/tasks/SmartList.h"
#include "ZazorKit/tests/ItemTestSupport.h"
#include "l10n/tests/L10nStateGuard.h"

#include <gtest/gtest.h>

namespace smart_list_tests {

using item_test::ids;
using item_test::task;

// A fixed instant in UTC, so the results do not depend on the day or time zone of the run.
const QDateTime base = QDateTime::fromSecsSinceEpoch(1741770000, Qt::UTC);

Item item(const char* id, ItemStatus status = ItemStatus::open)
{
    Item result = task(id);
    result.status = status;
    return result;
}

QStringList members(SmartList list, const QList<Item>& items, const std::optional<QString>& me)
{
    QStringList result;
    for (const Item& i : items) {
        if (list.matches(i, me))
            result.append(i.id);
    }
    return result;
}

TEST(SmartListTest, Membership)
{
    Item archivedImportant = item("archived-important", ItemStatus::archived);
    archivedImportant.important = true;
    Item event = item("event");
    event.type = ItemType::event;
    Item based = item("based");
    // A recurrence base, like the schedule of the next item, keeps an undated item out of
    // unscheduled without making it planned.
    based.recurrenceBase = RecurrenceBase{base, std::nullopt};
    Item scheduled = item("scheduled");
    scheduled.schedule = Schedule{};
    Item dated = task("dated", base);
    Item mine = item("mine");
    mine.assigneeId = QStringLiteral("me");
    Item listed = item("listed");
    // Two entries match the same id, yet the item must be listed once.
    listed.assignees = QList<Assignee>{{Assignee::Kind::person, "me"}, {Assignee::Kind::user, "me"}};
    Item doneImportant = item("done-important", ItemStatus::done);
    doneImportant.important = true;
    const QList<Item> items{archivedImportant, event, based, scheduled, dated, mine, listed,
                            doneImportant, item("plain")};
    const std::optional<QString> me = QStringLiteral("me");
    EXPECT_EQ(members(SmartList::important, items, me), QStringList({"archived-important"}));
    EXPECT_EQ(members(SmartList::planned, items, me), QStringList({"dated"}));
    // Archived items still count here and in important; being done is what takes an item out.
    EXPECT_EQ(members(SmartList::unscheduled, items, me),
              QStringList({"archived-important", "mine", "listed", "plain"}));
    EXPECT_EQ(members(SmartList::assignedToMe, items, me), QStringList({"mine", "listed"}));
    // Without a current user nothing is assigned to me, not even items that have assignees.
    EXPECT_EQ(members(SmartList::assignedToMe, items, std::nullopt), QStringList());
    // Nine items go in and the done one is left out.
    EXPECT_EQ(members(SmartList::all, items, me).size(), 8);
    EXPECT_EQ(members(SmartList::done, items, me), QStringList({"done-important"}));
}

TEST(SmartListTest, DisplayOrderAndCompletedSections)
{
    Item late = task("late", base.addDays(2));
    Item soon1 = task("soon1", base);
    Item soon2 = task("soon2", base);
    // The undated item is dropped and the rest sorted by date, earliest first. soon1 and soon2
    // share a date, so they keep their input order.
    EXPECT_EQ(ids(SmartList(SmartList::planned).apply({late, task("undated"), soon1, soon2}, std::nullopt)),
              QStringList({"soon1", "soon2", "late"}));

    // An empty day leaves completedAt unset, giving a done item whose time of completion is
    // unknown.
    const auto finished = [](const char* id, std::optional<qint64> day) {
        Item i = item(id, ItemStatus::done);
        if (day)
            i.completedAt = base.addDays(*day);
        return i;
    };
    Item importantDone = finished("important", 3);
    importantDone.important = true;
    const QList<Item> done{finished("old", 1), finished("never1", std::nullopt), importantDone,
                           finished("never2", std::nullopt), item("open")};
    // Latest completion first: day 3, then day 1. Items without a completion time follow in input
    // order, and the open item is left out.
    EXPECT_EQ(ids(SmartList(SmartList::done).apply(done, std::nullopt)),
              QStringList({"important", "old", "never1", "never2"}));
    EXPECT_EQ(ids(SmartList(SmartList::all).completed(done, std::nullopt)),
              QStringList({"important", "old", "never1", "never2"}));
    // The completed section keeps the list's own condition, so only the done item that is also
    // important appears.
    EXPECT_EQ(ids(SmartList(SmartList::important).completed(done, std::nullopt)), QStringList({"important"}));
    EXPECT_TRUE(SmartList(SmartList::unscheduled).completed(done, std::nullopt).isEmpty());
    EXPECT_TRUE(SmartList(SmartList::done).completed(done, std::nullopt).isEmpty());
    EXPECT_TRUE(SmartList(SmartList::assignedToMe).completed(done, std::nullopt).isEmpty());
}

class SmartListTitles : public L10nStateGuard
{
};

TEST_F(SmartListTitles, IdentityTitlesAndSymbols)
{
    // The raw name has to match in full; a leading part of assignedToMe is not accepted.
    EXPECT_EQ(SmartList::fromRaw("assigned"), std::nullopt);
    EXPECT_EQ(SmartList::fromRaw("assignedToMe"), SmartList::assignedToMe);
    EXPECT_EQ(SmartList::allCases().size(), 6);
    EXPECT_EQ(SmartList::allCases().first(), SmartList::important);
    EXPECT_EQ(SmartList(SmartList::done).id(), "done");
    EXPECT_EQ(SmartList(SmartList::done).systemImage(), "checkmark.circle");
    // The titles checked next are English texts, so the language is set first; the id and symbol
    // above were read without it.
    L10n::configure(QStringLiteral("en"), {});
    EXPECT_EQ(SmartList(SmartList::assignedToMe).title(), "Assigned to me");
    EXPECT_EQ(SmartList(SmartList::unscheduled).title(), "No due date");
}

} // namespace smart_list_tests
