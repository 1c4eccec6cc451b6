/*
 * Checks how a snapshot is built from raw items and spaces: which list an item lands in, in what
 * order, and what is left out when lists are cut. The helpers pin the clock to noon on 10 March
 * 2026 UTC and fix the user, the owner and the energy, so a result depends on the items and spaces
 * passed in. The bounded build is checked against the plain build of the same items, which serves
 * as the reference.
 */
#include "ZazorKit/exchange/WidgetSnapshot.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tests/WidgetExchangeFixture.h"
#include "api/records/Item.h"
#include "api/records/Space.h"

namespace widget_snapshot_build_test {

QDateTime t(int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute, second), Qt::UTC);
}

// All items share one creation time and version 4. Tests that depend on creation order must set
// createdAt themselves, otherwise the identifier breaks the tie.
Item item(const QString& id, std::optional<QDateTime> due, ItemStatus status = ItemStatus::open)
{
    Item i;
    i.id = id;
    i.spaceId = "s1";
    i.title = "Task " + id;
    i.status = status;
    i.dueAt = due;
    i.createdBy = "u1";
    i.createdAt = t(1, 9);
    i.updatedAt = t(1, 9);
    i.version = 4;
    return i;
}

Space space(const QString& id, const QString& kind, const QString& ownerId)
{
    Space s;
    s.id = id;
    s.kind = kind;
    s.name = "Island " + id;
    s.owner.kind = "user";
    s.owner.id = ownerId;
    return s;
}

// Noon leaves room on the same day for both past and later due times.
const QDateTime now = t(10, 12);

WidgetSnapshot build(const QList<Item>& items, const QList<Space>& spaces = {space("s1", "personal", "u1")})
{
    return WidgetSnapshot::build(items, spaces, now, Calendar::utc(), "en", 5, QStringLiteral("u1"),
                                 QStringLiteral("T1"));
}

}  // namespace widget_snapshot_build_test
using namespace widget_snapshot_build_test;
using exchange_fixture::ids;

TEST(WidgetSnapshotBuild, DayBoundariesDecideTheLists)
{
    Item doneToday = item("done", t(10, 9), ItemStatus::done);
    // Midnight exactly already belongs to today; one second earlier, as in doneYesterday, belongs
    // to the day before and is dropped.
    doneToday.completedAt = t(10, 0);
    Item doneYesterday = item("doneY", t(9, 9), ItemStatus::done);
    doneYesterday.completedAt = t(9, 23, 59, 59);
    Item repeating = item("rep", t(12, 9));
    // A repeating item stays open after a completion. Due on the 12th and completed today, it
    // appears in upcoming and in doneToday at once.
    repeating.recurrence = Recurrence{};
    repeating.completedAt = t(10, 8);
    const WidgetSnapshot s = build({item("edge", t(11, 0)), item("late", t(10, 23, 59, 59)), item("start", t(10, 0)),
                                    item("before", t(9, 23, 59, 59)), item("arch", t(10, 1), ItemStatus::archived),
                                    doneToday, doneYesterday, repeating, item("none", std::nullopt)});
    // The day runs from 00:00 inclusive to the next 00:00 exclusive: "late" at 23:59:59 is still
    // open today, while "edge" one second later is upcoming.
    EXPECT_EQ(ids(s.open), (QStringList{"before", "start", "arch", "late"}));
    EXPECT_TRUE(s.open[0].overdue);
    // The flag compares with the start of the day, not with now: "start" was due twelve hours ago
    // and is still not overdue, yet it counts as a tip below.
    EXPECT_FALSE(s.open[1].overdue);
    EXPECT_FALSE(s.open[3].hasClock);  // 23:59 counts as a day without a clock time
    EXPECT_EQ(ids(*s.upcoming), (QStringList{"edge", "rep"}));
    // Latest completion first: 08:00 comes before 00:00.
    EXPECT_EQ(ids(s.doneToday), (QStringList{"rep", "done"}));
    EXPECT_TRUE(s.doneToday[0].done);
    EXPECT_EQ(ids(*s.unscheduled), QStringList{"none"});
    // Tips: open (not archived), plain and due before now, earliest first.
    EXPECT_EQ(ids(s.tips), (QStringList{"before", "start"}));
    EXPECT_EQ(s.open[0].place, QStringLiteral("Island s1"));
    EXPECT_EQ(s.open[0].ownerId, QStringLiteral("T1"));
    EXPECT_EQ(s.open[0].version, 4);
    EXPECT_EQ(s.open[0].canMoveToMorning, true);
    EXPECT_EQ(s.createdAt, now);
    EXPECT_EQ(s.energy, 5);
}

TEST(WidgetSnapshotBuild, TipsAreTheThreeEarliestPlainOverdueTasks)
{
    QList<Item> items;
    for (int h = 5; h >= 1; --h)
        items << item(QString::number(h), t(10, h));
    Item started = item("started", t(10, 0));
    // Due at 00:00, this would be the earliest tip of all, but an item with a start time is not
    // plain and is passed over.
    started.startAt = t(9, 23);
    items << started << item("later", t(10, 13));
    const WidgetSnapshot s = build(items);
    // Hours 1 to 5 qualify and the first three are kept; "later" is due at 13:00, after now.
    EXPECT_EQ(ids(s.tips), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(s.open.size(), 7);
}

TEST(WidgetSnapshotBuild, IslandAndCaptureSpace)
{
    // Without spaces the item is still listed, only its place, the island and the capture space
    // stay absent.
    const WidgetSnapshot none = build({item("a", t(10, 9))}, {});
    EXPECT_FALSE(none.island.has_value());
    EXPECT_FALSE(none.captureSpaceId.has_value());
    EXPECT_FALSE(none.open[0].place.has_value());
    // Both lists are present even when nothing falls into them; absent would mean something else
    // to the equality check.
    EXPECT_TRUE(none.upcoming && none.unscheduled);

    // Island: the first personal space, whoever owns it. Capture space: the
    // user's own personal space, else the user's first space.
    const WidgetSnapshot s = build({}, {space("shared", "home", "u2"), space("theirs", "personal", "u2"),
                                        space("mine", "trip", "u1")});
    EXPECT_EQ(s.island->name, QStringLiteral("Island theirs"));
    EXPECT_EQ(s.island->theme, QStringLiteral("meadow"));
    // "theirs" is personal but belongs to u2, so it can give the island and not the capture space.
    // u1 has no personal space, which leaves "mine".
    EXPECT_EQ(s.captureSpaceId, QStringLiteral("mine"));
}

TEST(WidgetSnapshotBuild, EqualInputsGiveEqualSnapshots)
{
    Item a = item("a", std::nullopt);
    Item b = item("b", std::nullopt);  // same creation time: greater id first
    const WidgetSnapshot first = build({a, b});
    EXPECT_EQ(ids(*first.unscheduled), (QStringList{"b", "a"}));
    EXPECT_EQ(first, build({a, b}));
}

TEST(WidgetSnapshotBuild, WithCountsListsTheFirstOfEachKindAndCountsTheRest)
{
    // Items of several lists, more of each than a snapshot lists; ids keep
    // their lists apart and sort like the numbers in them.
    QList<Item> items;
    // Pads to three digits so that text order equals number order: "o009" sorts before "o010",
    // while "o10" would sort before "o9".
    auto numbered = [](const char* prefix, int n) {
        return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    };
    for (int n = 0; n < 60; ++n)
        items.append(item(numbered("o", n), t(1, 9).addSecs(60 * n)));   // overdue
    for (int n = 0; n < 55; ++n)
        items.append(item(numbered("t", n), t(10, 13).addSecs(60 * n)));  // later today
    // Due times run backwards, so u069, at 07:51, is the soonest and u000, at 09:00, the last.
    for (int n = 0; n < 70; ++n)
        items.append(item(numbered("u", n), t(20, 9).addSecs(-60 * n)));  // upcoming, soonest last
    for (int n = 0; n < 52; ++n) {
        Item done = item(numbered("d", n), std::nullopt, ItemStatus::done);
        done.completedAt = t(10, 8).addSecs(60 * n);
        items.append(done);
    }
    for (int n = 0; n < 51; ++n) {
        Item undated = item(numbered("n", n), std::nullopt);
        undated.createdAt = t(1, 9).addSecs(n);
        items.append(undated);
    }
    // Descending identifiers put o059 ahead of o000, the reverse of their due times, but u069
    // ahead of u000, the same as theirs.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.id > b.id; });
    const WidgetSnapshot full = build(items);
    // The full sizes are 115, 52, 70 and 51. The bounded build needs them to tell how many entries
    // it does not list.
    const WidgetListCounts counts{full.open.size(), full.doneToday.size(), full.upcoming->size(),
                                  full.unscheduled->size()};
    const WidgetSnapshot cut = WidgetSnapshot::build(items, counts, {space("s1", "personal", "u1")}, now,
                                                     Calendar::utc(), "en", 5, QStringLiteral("u1"), QStringLiteral("T1"));

    // Overdue and later today have a limit of 50 each. The full list holds o000 to o059 and then
    // t000 to t054, so the second slice starts at 60 to skip the ten overdue entries left out.
    EXPECT_EQ(cut.open, full.open.mid(0, 50) + full.open.mid(60, 50)) << "first overdue, then the day's first";
    // Ten overdue and five later today are left out; with the 100 listed that makes 115.
    EXPECT_EQ(cut.openMoreCount, 15);
    EXPECT_EQ(cut.openCount(), 115);
    EXPECT_EQ(cut.doneToday, full.doneToday.mid(0, 50));
    EXPECT_EQ(cut.doneTodayMoreCount, 2);
    EXPECT_EQ(cut.total(), full.total());
    EXPECT_EQ(ids(*cut.upcoming).first(), "u069") << "the soonest, in the order of the items";
    EXPECT_EQ(ids(*cut.upcoming).last(), "u020");
    // Of 70, the 50 soonest run from u069 down to u020, leaving 20.
    EXPECT_EQ(cut.upcomingMoreCount, 20);
    EXPECT_EQ(*cut.unscheduled, full.unscheduled->mid(0, 50));
    EXPECT_EQ(cut.unscheduledMoreCount, 1);
    EXPECT_EQ(cut.tips, full.tips);

    // The counts travel in the file, and the readers count them.
    EXPECT_EQ(WidgetSnapshot::fromJson(cut.toJson()), cut);
    // The 15 already left out are added to the 50 that the watch copy drops itself, giving 65. Its
    // own count then takes over, so openMoreCount is cleared and nothing is counted twice.
    EXPECT_EQ(cut.forWatch(now).watchMoreCount, 115 - 50);
    EXPECT_EQ(cut.forWatch(now).watchUnscheduledMoreCount, 51 - 10);
    EXPECT_FALSE(cut.forWatch(now).openMoreCount.has_value());
    const WidgetSnapshot tomorrow = cut.projected(t(11, 9), Calendar::utc());
    // Open tasks not listed are still open the next day, so this count survives the change of day;
    // the count of completions does not.
    EXPECT_EQ(tomorrow.openMoreCount, 15);
    EXPECT_FALSE(tomorrow.doneTodayMoreCount.has_value()) << "yesterday's completions";
    EXPECT_EQ(cut.projected(t(10, 20), Calendar::utc()).doneTodayMoreCount, 2);

    // Lists within the limit are the unbounded build's, without counts.
    QList<Item> few;
    // Every sixth of the 288 items makes 48, so no list can reach the limit of 50.
    for (qsizetype i = 0; i < items.size(); i += 6)
        few.append(items[i]);
    const WidgetSnapshot small = build(few);
    EXPECT_EQ(WidgetSnapshot::build(few, {small.open.size(), small.doneToday.size(), small.upcoming->size(),
                                          small.unscheduled->size()},
                                    {space("s1", "personal", "u1")}, now, Calendar::utc(), "en", 5,
                                    QStringLiteral("u1"), QStringLiteral("T1")),
              small);
}
