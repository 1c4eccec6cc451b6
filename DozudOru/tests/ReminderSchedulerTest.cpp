/*
 * Puts items into a LocalStore and checks which requests a ReminderScheduler leaves pending in an
 * in-memory notification center. Once started, the scheduler gathers store changes and plans them
 * in a pass, which submits and withdraws requests and reports its horizon through onScheduled.
 * Most tests change the store, call settle() to skip the gathering pause, and then read the
 * pending requests, horizons or pass counts. Time comes from a manual clock, and the morning
 * summary's switch and time from settings in a temporary folder.
 */
#include "DozudOru/settings/ReminderScheduler.h"
#include "testing/InMemoryNotificationCenter.h"
#include "store/LocalStore.h"
#include "DozudOru/app/UserDefaults.h"
#include "l10n/engine/L10n.h"
#include "testing/ManualClock.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>

#include <gtest/gtest.h>

#include <memory>

namespace reminder_scheduler_test {

using namespace std::chrono_literals;

class ReminderSchedulerTest : public ::testing::Test {
protected:
    // Holds the settings file, so it is declared first and removed last.
    TempDir folder;
    QSettings defaults{folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};
    ManualClock clock;
    InMemoryNotificationCenter notifications;
    std::unique_ptr<LocalStore> store = LocalStore::open();
    std::unique_ptr<ReminderScheduler> scheduler;
    // The horizons reported so far, oldest first; an empty entry is a pass that had none to give.
    QList<std::optional<QDateTime>> horizons;

    void SetUp() override
    {
        // The tests compare English texts such as "Reminder" and "Due: ".
        L10n::configure(QStringLiteral("en"), {});
        // The scheduler is not handed these settings, so what morningSummary() writes reaches it
        // through the standard defaults.
        UserDefaults::setStandard(&defaults);
        notifications.setAuthorization(NotificationCenter::Authorization::authorized);
        scheduler = std::make_unique<ReminderScheduler>(*store, QStringLiteral("me"), notifications, clock);
        scheduler->onScheduled = [this](std::optional<QDateTime> until) { horizons.append(until); };
    }
    void TearDown() override
    {
        // The scheduler was built on the store and the center, so it goes first, while they and
        // the settings are still there.
        scheduler.reset();
        UserDefaults::setStandard(nullptr);
    }

    // The time is in minutes after local midnight: 540 is 9:00 and 425 is 7:05. The switch lies
    // inside a map, and writing it replaces the whole map.
    void morningSummary(bool on, int at = 540)
    {
        defaults.setValue(QStringLiteral("prefs.behavior"), QVariantMap{{QStringLiteral("morningSummary"), on}});
        defaults.setValue(QStringLiteral("prefs.summaryAt"), at);
    }

    // An item created by the given owner a day before the clock's now. Tests that put the same id
    // in again pass a higher version with it.
    Item task(const QString& id, std::optional<QDateTime> remindAt, ItemStatus status = ItemStatus::open,
              qint64 version = 1, const QString& owner = QStringLiteral("me"))
    {
        Item item;
        item.id = id;
        item.spaceId = QStringLiteral("s1");
        item.title = QStringLiteral("Task ") + id;
        item.status = status;
        item.remindAt = remindAt;
        item.createdBy = owner;
        item.createdAt = item.updatedAt = clock.now().addDays(-1);
        item.version = version;
        return item;
    }

    // The pending identifiers in sorted order, so that tests do not depend on the order of
    // submission. Morning summaries are left out unless asked for.
    QStringList planned(bool withMornings = false) const
    {
        QStringList ids;
        for (const NotificationCenter::Request& request : notifications.pending())
            if (withMornings || !request.identifier.startsWith(ReminderScheduler::morningPrefix))
                ids.append(request.identifier);
        ids.sort();
        return ids;
    }
    // The full list less the one without summaries, so it counts just the identifiers with the
    // morning prefix.
    int mornings() const { return int(planned(true).size() - planned().size()); }
    // An unknown id gives an empty request, so comparing its title or text then fails the test.
    NotificationCenter::Request pending(const QString& id) const
    {
        for (const NotificationCenter::Request& request : notifications.pending())
            if (request.identifier == id)
                return request;
        return {};
    }

    // Runs the gathered changes at once rather than after the pause.
    void settle()
    {
        scheduler->flushChanges();
        // A pass waits for the answer about the permission before it submits, so one turn of the
        // event loop may not finish it.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

// The earliest reminders that remind this user, up to 60, or 53 beside the
// morning summaries. The horizon is a year ahead while nothing was cut off,
// else the last reminder submitted. Other people's reminders take no place,
// however many come first.
TEST_F(ReminderSchedulerTest, ThePlanHoldsTheEarliestRemindersUpToItsCap)
{
    // The user's own reminders, how many of them fit, how many summaries stand beside them, and
    // whether some were cut off.
    struct Case {
        int mine;
        bool morning;
        int submitted;
        int mornings;
        bool cut;
    };
    const QDateTime now = clock.now();
    for (const Case& c : {Case{70, false, 60, 0, true}, Case{59, false, 59, 0, false}, Case{70, true, 53, 7, true},
                          Case{0, true, 0, 7, false}, Case{0, false, 0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.mine << (c.morning ? " with mornings" : ""));
        // The scheduler goes before the store it refers to. The notification center is kept, so
        // each pass must also withdraw what the case before left: after m00 to m59 of the first
        // case, the second must end with m00 to m58.
        scheduler.reset();
        store = LocalStore::open();
        scheduler = std::make_unique<ReminderScheduler>(*store, QStringLiteral("me"), notifications, clock);
        scheduler->onScheduled = [this](std::optional<QDateTime> until) { horizons.append(until); };
        // These fall 60 to 139 seconds from now, all ahead of the user's first at one hour, so
        // they would use up the whole cap if they counted.
        for (int i = 0; i < 80; ++i)
            store->upsertItem(task(QStringLiteral("other%1").arg(i, 2, 10, QChar('0')), now.addSecs(60 + i),
                                   ItemStatus::open, 1, QStringLiteral("someone")));
        // The padded numbers make the sorted order the order in time, so m00 is both the first
        // identifier and the earliest reminder.
        for (int i = 0; i < c.mine; ++i)
            store->upsertItem(task(QStringLiteral("m%1").arg(i, 2, 10, QChar('0')), now.addSecs(3600 * (i + 1))));
        morningSummary(c.morning);
        // Drops the horizons of earlier cases, so that the last one below comes from this pass.
        horizons.clear();
        scheduler->rescheduleNow();
        settle();
        ASSERT_EQ(planned().size(), c.submitted);
        EXPECT_EQ(mornings(), c.mornings);
        if (c.submitted > 0) {
            EXPECT_EQ(planned().first(), u"m00");
        }
        ASSERT_FALSE(horizons.isEmpty());
        // Reminder number n fires n hours from now. With 70 and the summaries on, 53 fit beside
        // the 7 summaries, the last is m52, and the horizon is 53 hours ahead.
        EXPECT_EQ(horizons.last(), c.cut ? now.addSecs(3600 * c.submitted) : now.addDays(365));
    }
}

// A reminder is titled with its item and tells the due date, or says
// "Reminder" without one; opening it leads to the item.
TEST_F(ReminderSchedulerTest, RequestsCarryTheItemsTitleItsDueDateAndWhereTheyLead)
{
    const QDateTime now = clock.now();
    Item due = task("due", now.addSecs(600));
    // Three days ahead, well apart from the reminder itself, which fires in ten minutes.
    due.dueAt = now.addDays(3);
    store->upsertItem(due);
    store->upsertItem(task("plain", now.addSecs(900)));
    // Starting also plans the items that were in the store before.
    scheduler->start();
    settle();
    ASSERT_EQ(notifications.pending().size(), 2);
    const NotificationCenter::Request first = pending(QStringLiteral("due"));
    const NotificationCenter::Request second = pending(QStringLiteral("plain"));
    EXPECT_EQ(first.title, u"Task due");
    EXPECT_TRUE(first.body.startsWith(u"Due: ")) << first.body.toStdString();
    // Longer than the five characters of "Due: ", so some date follows; its format is left open.
    EXPECT_GT(first.body.size(), 5);
    EXPECT_EQ(first.userInfo, (QVariantMap{{QStringLiteral("urlPath"), QStringLiteral("/items/due")}}));
    EXPECT_EQ(second.title, u"Task plain");
    EXPECT_EQ(second.body, u"Reminder");
    EXPECT_EQ(second.fireAt, now.addSecs(900));
}

// Changes replan: a new reminder joins, a completed or deleted item's goes,
// a moved one follows, a past one never plans. The habits' evening reminder
// outlives every pass.
TEST_F(ReminderSchedulerTest, ThePlanFollowsTheItemsAndKeepsTheHabitsReminder)
{
    const QDateTime now = clock.now();
    notifications.add({ReminderScheduler::keptIdentifier, "Habits", "", {}, now.addDays(1), true});
    // No item stands behind this request, so the first pass withdraws it. The habits request has
    // none either and stays only because of its identifier.
    notifications.add({"stale", "Old", "", {}, now.addDays(1), true});
    store->upsertItem(task("soon", now.addSecs(3600)));
    store->upsertItem(task("past", now.addSecs(-60)));
    store->upsertItem(task("done", now.addSecs(7200), ItemStatus::done));
    scheduler->start();
    settle();
    EXPECT_EQ(planned(), QStringList({"habits:evening", "soon"}));

    store->upsertItem(task("new", now.addDays(200)));
    settle();
    EXPECT_EQ(planned(), QStringList({"habits:evening", "new", "soon"}));

    store->upsertItem(task("soon", now.addSecs(3600), ItemStatus::done, 2));
    store->upsertItem(task("new", now.addDays(3), ItemStatus::open, 2));
    settle();
    EXPECT_EQ(planned(), QStringList({"habits:evening", "new"}));
    // The request keeps the item's id, so the move from 200 days to 3 replaces it and leaves no
    // second one.
    EXPECT_EQ(pending(QStringLiteral("new")).fireAt, now.addDays(3));

    store->deleteItem("new");
    settle();
    EXPECT_EQ(planned(), QStringList({"habits:evening"}));
    EXPECT_EQ(horizons.last(), now.addDays(365));
}

// Without the permission a plan submits nothing and withdraws nothing: the
// requests already pending stay, and the horizon is none. An empty plan
// withdraws all the same; its horizon tells whether notifications are shown.
TEST_F(ReminderSchedulerTest, WithoutThePermissionPendingRemindersAreLeftAlone)
{
    const QDateTime now = clock.now();
    store->upsertItem(task("one", now.addSecs(3600)));
    store->upsertItem(task("two", now.addSecs(7200)));
    scheduler->start();
    settle();
    ASSERT_EQ(planned(), QStringList({"one", "two"}));

    notifications.setAuthorization(NotificationCenter::Authorization::denied);
    // The item "two" is still to be planned, so this plan is not empty and needs the permission.
    // Without it even the reminder of the completed "one" stays.
    store->upsertItem(task("one", now.addSecs(3600), ItemStatus::done, 2));
    settle();
    EXPECT_EQ(planned(), QStringList({"one", "two"}));
    EXPECT_EQ(horizons.last(), std::nullopt);

    store->upsertItem(task("two", now.addSecs(7200), ItemStatus::done, 2));
    settle();
    EXPECT_TRUE(planned().isEmpty()) << "nothing planned: the withdrawal needs no permission";
    EXPECT_EQ(horizons.last(), std::nullopt);

    notifications.setAuthorization(NotificationCenter::Authorization::provisional);
    // A changed permission is no change in the store, so the pass has to be asked for. Provisional
    // permission is enough for a horizon.
    scheduler->rescheduleNow();
    settle();
    EXPECT_EQ(horizons.last(), now.addDays(365));
}

// A pass that waits for the permission longer than a newer one does not
// submit its older plan: here it would bring back the reminder of an item
// completed meanwhile.
TEST_F(ReminderSchedulerTest, OnlyTheNewestPassSubmits)
{
    const QDateTime now = clock.now();
    store->upsertItem(task("one", now.addSecs(3600)));
    SharedOutcome<bool> first;
    SharedOutcome<bool> second;
    // The first pass has planned "one" and now waits for its answer, while the changes below start
    // a second pass with its own answer to wait for.
    notifications.holdNextAuthorization(first);
    scheduler->start();
    settle();
    notifications.holdNextAuthorization(second);
    store->upsertItem(task("one", now.addSecs(3600), ItemStatus::done, 2));
    store->upsertItem(task("two", now.addSecs(7200)));
    settle();
    const quint64 submittedBefore = scheduler->passesSubmitted();
    // The newer pass is answered first and submits "two". The older one, answered after it, still
    // has "one" in its plan and must drop it.
    second.resolve(true);
    settle();
    EXPECT_EQ(planned(), QStringList({"two"}));
    first.resolve(true);
    settle();
    EXPECT_EQ(planned(), QStringList({"two"})) << "the overtaken pass submitted nothing";
    EXPECT_EQ(scheduler->passesSubmitted(), submittedBefore + 1);
}

// A burst of changes is planned in one pass, after the pause.
TEST_F(ReminderSchedulerTest, RapidChangesArePlannedOnce)
{
    const QDateTime now = clock.now();
    scheduler->start();
    settle();
    const quint64 before = scheduler->passesStarted();
    // A hundred changes to ten items: the ids repeat every ten, and the rising version makes each
    // a newer state of its item.
    for (int i = 0; i < 100; ++i)
        store->upsertItem(task(QStringLiteral("burst%1").arg(i % 10), now.addSecs(600 + i), ItemStatus::open, i + 1));
    EXPECT_EQ(scheduler->passesStarted(), before) << "nothing before the pause ends";
    // Waits out the real pause; settle() would flush the changes at once and prove nothing about
    // it.
    ASSERT_TRUE(waitFor([&] { return planned().size() == 10; }));
    EXPECT_EQ(scheduler->passesStarted(), before + 1);
}

// The morning summaries: while the switch is on, one a day at the chosen
// local time from today while that is ahead, opening Today; none when off.
TEST_F(ReminderSchedulerTest, MorningSummariesFollowTheSwitchAndTime)
{
    struct Case {
        bool on;
        int at;
        QTime now;
        int expected;
        const char* firstDay;
    };
    const QDate today(2026, 3, 4);
    // At 8:00 a summary set for 9:00 is still ahead, so the seven begin today, March 4. At 10:00
    // it has passed and they begin on March 5. At 7:04 a summary for 7:05 is one minute ahead and
    // still counts for today.
    for (const Case& c : {Case{false, 540, QTime(8, 0), 0, ""}, Case{true, 540, QTime(8, 0), 7, "2026-03-04"},
                          Case{true, 540, QTime(10, 0), 7, "2026-03-05"}, Case{true, 425, QTime(7, 4), 7, "2026-03-04"}}) {
        morningSummary(c.on, c.at);
        // The chosen time is local, so the clock is set from a local time too; a fixed UTC time
        // would make the first day depend on the machine's time zone.
        clock.setNow(QDateTime(today, c.now, Qt::LocalTime).toUTC());
        scheduler->rescheduleNow();
        settle();
        QList<NotificationCenter::Request> summaries;
        for (const NotificationCenter::Request& request : notifications.pending()) {
            if (request.identifier.startsWith(ReminderScheduler::morningPrefix))
                summaries.append(request);
        }
        SCOPED_TRACE(c.at);
        ASSERT_EQ(summaries.size(), c.expected);
        if (c.expected == 0)
            continue;
        // Sorted by time, so that the first is the earliest whatever order the center lists them
        // in. Every summary must have a fireAt, as it is read unchecked.
        std::sort(summaries.begin(), summaries.end(),
                  [](const auto& a, const auto& b) { return *a.fireAt < *b.fireAt; });
        // The identifier is the prefix followed by the local day, as in morning:2026-03-04, so
        // each day has its own.
        EXPECT_EQ(summaries.first().identifier, QStringLiteral("morning:") + c.firstDay);
        EXPECT_EQ(summaries.first().fireAt->toLocalTime().time(), QTime(c.at / 60, c.at % 60));
        EXPECT_EQ(summaries.first().userInfo.value(QStringLiteral("urlPath")).toString(), u"/today");
    }
}

}  // namespace reminder_scheduler_test
