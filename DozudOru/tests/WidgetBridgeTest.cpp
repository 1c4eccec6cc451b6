/*
 * Tests the exchange between an account's store and the folder shared with the widgets: snapshots
 * go out through writeSnapshot, while actions and captures come back through replayPending. A test
 * binds a workspace, puts records into the shared file, replays them, then compares the store, the
 * outbox and what remains in the file. The bridge's binding and the folder outlive an AppData, so
 * the fixture erases both around each test. Snapshots are written in the background, so stored()
 * settles the writer before reading.
 */
#include "DozudOru/tests/AppDataFixture.h"

#include "DozudOru/habits/HabitsModel.h"
#include "DozudOru/root/WidgetBridge.h"
#include "DozudOru/root/widgets/WidgetCenter.h"
#include "ZazorKit/exchange/WidgetActions.h"
#include "ZazorKit/exchange/WidgetCaptures.h"
#include "ZazorKit/exchange/WidgetFiles.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/tasks/Calendar.h"
#include "l10n/engine/L10n.h"
#include "platform/async/AfterFirstPaint.h"
#include "platform/files/FileWriteBehind.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>

#include <future>

namespace widget_bridge_test {

using namespace app_data_fixture;

// One id plays the account, the creator of tasks and the owner of the personal space, so a space
// counts as the user's own exactly when its owner id is this one.
const QString owner = QStringLiteral("acc1");

class WidgetBridgeTest : public AppDataTest {
protected:
    // Held by pointer so that a test can close the workspace and open it again over the same
    // database, which stands for a restart of the program.
    std::unique_ptr<AppData> data;

    void SetUp() override
    {
        AppDataTest::SetUp();
        WidgetBridge::erase();
        // The bridge keeps a pointer to the fixture's clock, so its time moves only when a test
        // advances it.
        WidgetBridge::setClock(&clock);
    }
    void TearDown() override
    {
        // The order matters: closing can queue a last snapshot, that write has to finish before
        // the folder is erased, and the clock is detached while it still exists.
        data.reset();
        // What closing wrote lands, and tells the widgets, in this test.
        stored();
        WidgetBridge::erase();
        WidgetBridge::setClock(nullptr);
        AppDataTest::TearDown();
    }

    // An account (or guest) state bound to the exchange, with its personal
    // space and one open task stored.
    void bind(bool guestWorkspace = false)
    {
        // Guest and account workspaces use the same owner id, so the rest of a test can run
        // unchanged on either.
        data = guestWorkspace ? guest(owner) : account(owner);
        data->store().saveSpaces({space(QStringLiteral("personal1"), QStringLiteral("user"), owner),
                                  space(QStringLiteral("shared1"), QStringLiteral("circle"), QStringLiteral("c1"))});
        // Activation comes before the write because a snapshot asked for an unbound account is not
        // written. It also creates the owner token that actions and captures carry.
        WidgetBridge::activate(owner);
        WidgetBridge::writeSnapshot(data->store(), owner);
        stored();
    }

    static Space space(const QString& id, const QString& ownerKind, const QString& ownerId)
    {
        Space s;
        s.id = id;
        s.owner = SpaceOwner{ownerKind, ownerId};
        // The kind follows from the id's prefix: "personal1" becomes "personal", while "shared1"
        // and "theirs" become "home". Ownership is set separately, so a user's space can still be
        // of kind "home".
        s.kind = id.startsWith(QLatin1String("personal")) ? QStringLiteral("personal") : QStringLiteral("home");
        s.name = id;
        return s;
    }

    Item task(const QString& id, qint64 version = 3)
    {
        Item item;
        item.id = id;
        item.spaceId = QStringLiteral("personal1");
        item.title = QStringLiteral("Water the plants");
        item.createdBy = owner;
        item.createdAt = item.updatedAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
        item.version = version;
        // The item goes straight into the store without queuing a mutation, so whatever a test
        // later finds in the outbox came from the replay.
        data->store().upsertItem(item);
        return item;
    }

    static std::optional<QString> folder() { return WidgetShared::folder(); }

    // The version is passed apart from the item so that a test can record an action against an
    // outdated one. The action carries the current owner token, so the bridge has to be activated
    // first.
    WidgetAction action(WidgetAction::Kind kind, const Item& item, std::optional<qint64> version,
                        QDateTime at = QDateTime(QDate(2026, 1, 15), QTime(8, 0), Qt::UTC))
    {
        WidgetAction a(kind, item.id, at, WidgetBridge::ownerId(), version);
        WidgetActions::append(a, folder());
        return a;
    }

    // Looks the action up by id in the shared file and returns the copy found there, whose staged
    // flag may differ from the caller's. An empty result means the action has been acknowledged
    // and removed. Unlike the overload without arguments, it does not settle the background
    // writer.
    std::optional<WidgetAction> stored(const WidgetAction& a)
    {
        for (const WidgetAction& pending : WidgetActions::pending(folder())) {
            if (pending.id() == a.id())
                return pending;
        }
        return std::nullopt;
    }

    // Dereferences the lookup unchecked, so it is only for ids known to be in the store.
    Item reread(const QString& id) { return *data->store().item(id); }

    // Builds a capture without adding it to the file; the test decides whether to append it, alter
    // it or apply it directly. It needs an activated bridge, since the owner token is
    // dereferenced.
    WidgetCapture capture(const QString& spaceId, const QString& text = QStringLiteral("Buy bread"))
    {
        return WidgetCapture::fromText(text, *WidgetBridge::ownerId(), spaceId, clock.now(), Calendar::utc());
    }

    // The snapshot file once the writes asked of it are done, and the
    // widgets told of them.
    std::optional<WidgetSnapshot> stored()
    {
        FileWriteBehind::settle();
        // Delivers the queued calls at once, without an event loop. The reload counts compared
        // right after stored() depend on this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        return WidgetSnapshot::read(folder());
    }

    // Needs a snapshot file to exist. A snapshot without a captures field counts as an empty list.
    QList<WidgetCapture> storedCaptures() { return stored()->captures.value_or(QList<WidgetCapture>()); }
};

TEST_F(WidgetBridgeTest, ActivationIsIdempotentAndAnotherAccountStartsAfresh)
{
    WidgetBridge::activate(QStringLiteral("a"));
    const std::optional<QString> first = WidgetBridge::ownerId();
    ASSERT_TRUE(first.has_value());
    WidgetBridge::setEnergy(40, QStringLiteral("a"));
    // Energy is given together with the account it belongs to; while "a" is bound, the value for
    // "b" is dropped and 40 stays.
    WidgetBridge::setEnergy(99, QStringLiteral("b"));
    // An empty list means the habits are known and there are none, which differs from no value at
    // all; the checks below rely on that difference.
    WidgetBridge::setHabits(QList<WidgetSnapshot::Habit>{});
    EXPECT_EQ(WidgetBridge::energy(), 40);

    WidgetBridge::activate(QStringLiteral("a"));
    EXPECT_EQ(WidgetBridge::ownerId(), first);
    EXPECT_EQ(WidgetBridge::energy(), 40);
    EXPECT_TRUE(WidgetBridge::habits().has_value());

    WidgetBridge::activate(QStringLiteral("b"));
    EXPECT_EQ(WidgetBridge::accountId(), QStringLiteral("b"));
    // The owner token belongs to the activation, so records made for "a" cannot pass for those of
    // "b".
    EXPECT_NE(WidgetBridge::ownerId(), first);
    EXPECT_FALSE(WidgetBridge::energy().has_value());
    EXPECT_FALSE(WidgetBridge::habits().has_value());
}

TEST_F(WidgetBridgeTest, EraseRemovesTheFilesForgetsTheBindingAndReloads)
{
    bind();
    const QString file = QDir(*folder()).filePath(QStringLiteral("widget-snapshot.json"));
    const QString older = QDir(*folder()).filePath(QStringLiteral("widget-actions.json"));
    // An empty file under this second name is enough to show that erase removes it along with the
    // snapshot.
    QFile(older).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::exists(file));
    // The widget center is shared by the whole process, so reloads are compared with a starting
    // count instead of an absolute number.
    const int reloads = WidgetCenter::shared().reloads();

    WidgetBridge::erase();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(older));
    EXPECT_FALSE(WidgetBridge::accountId().has_value());
    EXPECT_FALSE(WidgetBridge::ownerId().has_value());
    EXPECT_EQ(WidgetCenter::shared().reloads(), reloads + 1);
}

TEST_F(WidgetBridgeTest, WritesOnlyForTheBoundAccountAndOnlyWhenTheContentChanged)
{
    // Opens the account without bind(), because the first check needs a bridge that is not
    // activated yet.
    data = account(owner);
    Item due = task(QStringLiteral("i1"));
    due.dueAt = clock.now().addSecs(3600);
    data->store().upsertItem(due);
    const int before = WidgetCenter::shared().reloads();
    WidgetBridge::writeSnapshot(data->store(), owner);
    EXPECT_FALSE(stored().has_value()) << "nothing before activation";

    WidgetBridge::activate(owner);
    WidgetBridge::writeSnapshot(data->store(), QStringLiteral("someone-else"));
    // By now a file exists, but it has no tasks: the store's content is not written under an
    // account id other than the bound one.
    EXPECT_TRUE(stored()->open.isEmpty());

    WidgetBridge::writeSnapshot(data->store(), owner);
    const WidgetSnapshot first = *stored();
    EXPECT_EQ(first.open.size(), 1);
    EXPECT_EQ(first.ownerId, WidgetBridge::ownerId());
    // Activation, the call for the other account and this write together add up to a single
    // reload.
    EXPECT_EQ(WidgetCenter::shared().reloads(), before + 1);

    // Moves the clock so that a rewrite would show as a later createdAt.
    clock.advance(std::chrono::minutes(1));
    WidgetBridge::writeSnapshot(data->store(), owner);
    EXPECT_EQ(stored()->createdAt, first.createdAt) << "unchanged content is not rewritten";
    EXPECT_EQ(WidgetCenter::shared().reloads(), before + 1);

    WidgetBridge::setEnergy(12, owner);
    WidgetSnapshot::Habit habit;
    habit.id = QStringLiteral("h1");
    habit.title = QStringLiteral("Read");
    // A wrong token on purpose: the snapshot must replace it with the bound one, whatever the
    // caller left in the habit.
    habit.ownerId = QStringLiteral("stale");
    WidgetBridge::setHabits(QList<WidgetSnapshot::Habit>{habit});
    WidgetBridge::writeSnapshot(data->store(), owner);
    const WidgetSnapshot second = *stored();
    EXPECT_EQ(second.energy, 12);
    ASSERT_EQ(second.habits->size(), 1);
    EXPECT_EQ(second.habits->first().ownerId, WidgetBridge::ownerId());
    EXPECT_EQ(second.createdAt, clock.now());
    EXPECT_EQ(WidgetCenter::shared().reloads(), before + 2);
}

TEST_F(WidgetBridgeTest, CompletionIsQueuedStagedAndAcknowledgedOnceThePushWentThrough)
{
    bind();
    const Item item = task(QStringLiteral("i1"));
    // Recorded against version 3, the version the store holds, so the action is current and gets
    // applied.
    const WidgetAction done = action(WidgetAction::Kind::complete, item, item.version);

    WidgetBridge::replayPending(*data);
    EXPECT_TRUE(reread(QStringLiteral("i1")).isDone());
    EXPECT_TRUE(data->store().hasMutation(done.id())) << "the action's identifier is the mutation's";
    ASSERT_TRUE(stored(done).has_value());
    // Staged means that the change is in the outbox but not yet settled. The action stays in the
    // file until then, so stopping the program in between does not lose it.
    EXPECT_TRUE(stored(done)->staged.value_or(false));

    WidgetBridge::replayPending(*data);
    EXPECT_EQ(outbox(*data).size(), 1) << "replaying again queues nothing more";
    EXPECT_TRUE(stored(done).has_value()) << "still in the outbox, so still in the file";

    // Settles the mutation, which leaves the outbox. The next replay finds a staged action without
    // its mutation and takes that as the sign to remove it from the file.
    data->store().resolve(done.id(), std::nullopt, false, false);
    WidgetBridge::replayPending(*data);
    EXPECT_FALSE(stored(done).has_value());
}

// A tick in a widget while the program is closed (pressed twice) reaches
// the store when the program next starts, and only once.
TEST_F(WidgetBridgeTest, AnActionTakenWhileTheProgramWasClosedIsAppliedOnceAtItsNextStart)
{
    bind();
    const Item item = task(QStringLiteral("closed"));
    // The token is taken before closing and used for the action. Activating the same account again
    // keeps the token, so the next start still recognises the action as its own.
    const std::optional<QString> token = WidgetBridge::ownerId();
    data.reset();
    const WidgetAction done(WidgetAction::Kind::complete, item.id, clock.now(), token, item.version);
    WidgetActions::append(done, folder());
    WidgetActions::append(done, folder());
    // Appending is idempotent by action id: two presses of the same action leave one entry.
    ASSERT_EQ(WidgetActions::pending(folder()).size(), 1);

    // The second start meets an item already done and a mutation still in the outbox; the count
    // must stay at 1, not grow to 2.
    for (int start = 0; start < 2; ++start) {
        data = account(owner);
        WidgetBridge::activate(owner);
        WidgetBridge::replayPending(*data);
        EXPECT_TRUE(reread(QStringLiteral("closed")).isDone()) << "start " << start;
        EXPECT_EQ(outbox(*data).size(), 1) << "start " << start;
        data.reset();
    }
}

// A start reads what the widgets recorded (a file as long as the day's
// lists) once its first frame is on screen, then applies it; an account's
// first frame shows its sync under way all the same.
TEST_F(WidgetBridgeTest, AStartTakesInTheWidgetsRecordsOnceItsFirstFrameIsOnScreen)
{
    for (const bool guestWorkspace : {true, false}) {
        SCOPED_TRACE(guestWorkspace ? "guest" : "account");
        bind(guestWorkspace);
        const Item item = task(guestWorkspace ? QStringLiteral("guest-task") : QStringLiteral("account-task"));
        action(WidgetAction::Kind::complete, item, item.version);

        // Has to come before sync() starts, or the sync would find nothing to wait for and read
        // the records straight away.
        AfterFirstPaint::beginWaiting();
        QCoro::Task<> sync = data->sync();
        // Lets everything that can run do so. The task still being open afterwards shows that the
        // replay is held back by the first frame and not merely slow.
        settle();
        EXPECT_FALSE(reread(item.id).isDone());
        if (!guestWorkspace) {
            EXPECT_EQ(data->syncState(), AppData::SyncState::syncing());
        }

        // Releases the waiting sync, which runTask then carries to its end, replay included.
        AfterFirstPaint::painted();
        runTask(std::move(sync));
        EXPECT_TRUE(reread(item.id).isDone());
        data.reset();
        WidgetBridge::erase();
    }
}

TEST_F(WidgetBridgeTest, AnActionQueuedBeforeItWasStagedIsStagedWithoutQueuingItAgain)
{
    bind();
    const Item item = task(QStringLiteral("late"));
    const WidgetAction move = action(WidgetAction::Kind::moveToMorning, item, item.version);
    // The program stopped between queuing the change and staging the action.
    data->store().enqueue(move.id(), item.id, R"({"op":"patch"})", std::nullopt, false);

    WidgetBridge::replayPending(*data);
    EXPECT_FALSE(data->notice().has_value());
    EXPECT_EQ(outbox(*data).size(), 1);
    ASSERT_TRUE(stored(move).has_value());
    EXPECT_TRUE(stored(move)->staged.value_or(false));
}

TEST_F(WidgetBridgeTest, StaleActionsAreAcknowledgedWithoutAChange)
{
    bind();
    // Stored at version 5, so the action recorded against version 4 below was taken on an older
    // state of the item.
    const Item edited = task(QStringLiteral("edited"), 5);
    Item finished = task(QStringLiteral("finished"));
    finished.status = ItemStatus::done;
    data->store().upsertItem(finished);
    Item repeating = task(QStringLiteral("repeating"));
    repeating.recurrence = Recurrence::fromJson(QJsonDocument::fromJson(R"({"freq":"daily"})").object());
    data->store().upsertItem(repeating);
    Item missing;
    missing.id = QStringLiteral("missing");

    // One reason for refusal each, in order: an outdated version (4 against 5), no version at all,
    // an item already done, an item the store does not hold, and a move of a repeating item. The
    // last two checks on versions would pass, so the state of the item alone decides there.
    const QList<WidgetAction> actions{
        action(WidgetAction::Kind::complete, edited, 4),
        action(WidgetAction::Kind::complete, edited, std::nullopt),
        action(WidgetAction::Kind::complete, finished, finished.version),
        action(WidgetAction::Kind::complete, missing, 0),
        action(WidgetAction::Kind::moveToMorning, repeating, repeating.version),
    };
    WidgetBridge::replayPending(*data);
    for (const WidgetAction& a : actions)
        EXPECT_FALSE(stored(a).has_value()) << a.itemId.toStdString();
    EXPECT_TRUE(outbox(*data).isEmpty());
    EXPECT_FALSE(reread(QStringLiteral("edited")).isDone());
    EXPECT_FALSE(reread(QStringLiteral("repeating")).dueAt.has_value());
}

TEST_F(WidgetBridgeTest, MoveToMorningSetsNineOClockOfTheNextDay)
{
    bind();
    const Item item = task(QStringLiteral("late"));
    // Built in local time because the morning meant is the user's: 23:30 on 3 May gives 09:00 on 4
    // May local time, stored as UTC. Expecting a fixed UTC hour would tie the test to one time
    // zone.
    const QDateTime at = QDateTime(QDate(2026, 5, 3), QTime(23, 30), Qt::LocalTime).toUTC();
    action(WidgetAction::Kind::moveToMorning, item, item.version, at);

    WidgetBridge::replayPending(*data);
    EXPECT_EQ(reread(QStringLiteral("late")).dueAt, QDateTime(QDate(2026, 5, 4), QTime(9, 0), Qt::LocalTime).toUTC());
    ASSERT_EQ(outbox(*data).size(), 1);
    EXPECT_EQ(outbox(*data).first().value(QStringLiteral("op")).toString(), QStringLiteral("patch"));
}

TEST_F(WidgetBridgeTest, HabitMarksTakenInAWidgetAreReplayedUntilTheServiceSettlesThem)
{
    bind();
    // The day comes from the habits model, so the mark, the request path and the service's answer
    // all name the same date.
    const QString day = data->habits().todayKey();
    const QString path = QStringLiteral("/api/v1/habits/h1/marks/") + day;
    // The page lists only "h1", so the mark for "gone" has no habit to go to.
    service.answer("GET /api/v1/habits", 200,
                   R"({"habits":[{"id":"h1","spaceId":"personal1","title":"Read","kind":"build","icon":"book",
                       "target":3,"plan":[],"privacy":{"mode":"me","people":[],"show":{"name":true,"streak":true,
                       "week":false,"slips":false}},"triggers":[],"createdAt":"2026-01-01T00:00:00.000Z"}],
                       "marks":[],"supported":[],"sprouts":[]})");
    service.answer("PUT " + path, 503, "{}");
    const WidgetAction mark =
        WidgetAction::markHabit(QStringLiteral("h1"), QStringLiteral("done"), day, clock.now(), WidgetBridge::ownerId());
    const WidgetAction gone =
        WidgetAction::markHabit(QStringLiteral("gone"), QStringLiteral("done"), day, clock.now(), WidgetBridge::ownerId());
    WidgetActions::append(mark, folder());
    WidgetActions::append(gone, folder());
    WidgetBridge::replayPending(*data);
    // The replay of marks goes on after replayPending returns; the requests have to finish before
    // the file is checked.
    settle();
    // The service did not answer: the mark waits; the habit no longer on the page is done with.
    EXPECT_TRUE(stored(mark));
    EXPECT_FALSE(stored(gone));

    service.answer("PUT " + path, 200,
                   "{\"mark\":{\"habitId\":\"h1\",\"date\":\"" + day.toUtf8() + "\",\"value\":\"done\"},\"energy\":1}");
    WidgetBridge::replayPending(*data);
    settle();
    EXPECT_FALSE(stored(mark));
    // One request failed with 503 and one succeeded with 200. A third would mean that a settled
    // mark had been sent again.
    EXPECT_EQ(service.count("PUT " + path), 2);
    // A stored mark reloads the page, which is what the widgets show next.
    EXPECT_GE(service.count("GET /api/v1/habits"), 2);
}

TEST_F(WidgetBridgeTest, OtherOwnersRecordsAreLeftAlone)
{
    bind();
    const Item item = task(QStringLiteral("i1"));
    // Item and version match the store, so the owner token is the only reason left for not
    // applying the action.
    WidgetAction foreign(WidgetAction::Kind::complete, item.id, clock.now(), QStringLiteral("old-owner"), item.version);
    // Written as an older activation left it: straight into the file.
    WidgetSnapshot file = *stored();
    file.actions = QList<WidgetAction>{foreign};
    WidgetCapture old = capture(QStringLiteral("personal1"));
    old.ownerId = QStringLiteral("old-owner");
    file.captures = QList<WidgetCapture>{old};
    // Written directly, past the bridge. The call to stored() above has settled earlier writes, so
    // none of them can replace this content afterwards.
    QFile out(QDir(*folder()).filePath(QStringLiteral("widget-snapshot.json")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(file.toJson().toObject()).toJson());
    out.close();

    WidgetBridge::replayPending(*data);
    EXPECT_FALSE(reread(QStringLiteral("i1")).isDone());
    EXPECT_EQ(WidgetActions::pending(folder()).size(), 1);
    EXPECT_EQ(storedCaptures().size(), 1);
    EXPECT_TRUE(outbox(*data).isEmpty());
}

TEST_F(WidgetBridgeTest, GuestCompletionIsAppliedAndAcknowledgedInOneReplay)
{
    bind(true);
    const Item item = task(QStringLiteral("i1"));
    const WidgetAction done = action(WidgetAction::Kind::complete, item, item.version);

    WidgetBridge::replayPending(*data);
    EXPECT_TRUE(reread(QStringLiteral("i1")).isDone());
    // An account's action would still be in the file here, staged until its mutation is resolved;
    // a guest's is removed in the same replay.
    EXPECT_FALSE(stored(done).has_value());
}

TEST_F(WidgetBridgeTest, CapturesBecomeTasksOnTheUsersOwnSpaceOnly)
{
    bind();
    const WidgetCapture mine = capture(QStringLiteral("personal1"));
    WidgetCaptures::append(mine, folder());

    WidgetBridge::replayPending(*data);
    // The capture brings the id of its future task along, so applying it twice would meet the same
    // item instead of making a second one. The capture's own id becomes the id of the mutation.
    const std::optional<Item> created = data->store().item(mine.itemId);
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->title, QStringLiteral("Buy bread"));
    EXPECT_EQ(created->spaceId, QStringLiteral("personal1"));
    EXPECT_EQ(created->createdBy, owner);
    EXPECT_EQ(created->createdAt, mine.at);
    EXPECT_TRUE(data->store().hasMutation(mine.id));
    // The mark lives in the store and not in the shared file, so a capture that was applied but
    // not yet removed from the file is still recognised.
    EXPECT_EQ(data->store().meta(QStringLiteral("widgetCaptureApplied.") + mine.id), QStringLiteral("1"));
    EXPECT_TRUE(storedCaptures().isEmpty());

    // Not the user's own space: the capture waits.
    const Space theirs = space(QStringLiteral("theirs"), QStringLiteral("user"), QStringLiteral("acc2"));
    data->store().saveSpaces(data->store().spaces() << theirs);
    // Each space fails on one half of the ownership test: "shared1" belongs to a circle, "theirs"
    // to a user with another id. False tells the caller to keep the capture in the file.
    for (const QString& other : {QStringLiteral("shared1"), theirs.id}) {
        WidgetCapture waiting = capture(other);
        EXPECT_FALSE(WidgetBridge::applyCapture(waiting, *data)) << other.toStdString();
        EXPECT_FALSE(data->store().item(waiting.itemId).has_value());
    }
    // A store that holds no space yet (an account's before its first list):
    // the capture waits for its space.
    data->store().saveSpaces({});
    const WidgetCapture early = capture(QStringLiteral("personal1"));
    EXPECT_FALSE(WidgetBridge::applyCapture(early, *data));
    EXPECT_FALSE(data->store().item(early.itemId).has_value());
}

// A capture addressed to a space the store no longer holds (here: the
// guest's database was moved aside, and the new one made its personal
// space anew) lands in the personal space, once, instead of waiting in the
// file unseen for ever.
TEST_F(WidgetBridgeTest, ACaptureWhoseSpaceIsGoneLandsInThePersonalSpace)
{
    bind(true);
    const WidgetCapture lost = capture(QStringLiteral("personal1"), QStringLiteral("Call the plumber"));
    WidgetCaptures::append(lost, folder());
    const QString path = LocalStore::databaseURL(owner);
    // The database has to be closed before its files are renamed.
    data.reset();
    // SQLite's write-ahead log and shared-memory file belong to the database and move with it;
    // otherwise the new database would open beside the old one's log.
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::rename(path + suffix, path + suffix + QStringLiteral(".aside"));

    data = guest(owner);
    data->store().saveSpaces({space(QStringLiteral("personal2"), QStringLiteral("user"), owner),
                              space(QStringLiteral("shared1"), QStringLiteral("circle"), QStringLiteral("c1"))});
    // The second replay shows that the task stays in place and that no capture comes back to the
    // file.
    for (int replay = 0; replay < 2; ++replay) {
        SCOPED_TRACE(replay);
        WidgetBridge::replayPending(*data);
        const std::optional<Item> landed = data->store().item(lost.itemId);
        ASSERT_TRUE(landed.has_value());
        EXPECT_EQ(landed->spaceId, QStringLiteral("personal2"));
        EXPECT_EQ(landed->title, QStringLiteral("Call the plumber"));
        EXPECT_TRUE(storedCaptures().isEmpty());
    }
}

// A capture over its owner's limit (the guest workspace keeps titles of 300
// code units, an account's captures hold 500) would be refused at every
// replay: it leaves the queue whole, kept under its own name, and the
// person is told once where its text is.
TEST_F(WidgetBridgeTest, ACaptureNoTaskCanBeMadeOfIsSetAsideAndToldOnce)
{
    const struct {
        const char* owner;
        bool guestWorkspace;
        int limit;
    } cases[] = {{"the guest", true, 300}, {"an account", false, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        bind(c.guestWorkspace);
        // Exactly at the limit, 300 or 500 characters, a capture still becomes a task; the other
        // one, with 301 or 501, does not.
        const WidgetCapture fits = capture(QStringLiteral("personal1"), QString(c.limit, u'a'));
        WidgetCapture tooLong = capture(QStringLiteral("personal1"));
        tooLong.title = QString(c.limit + 1, u'b');
        // Loading and saving inside one coordinated call keeps other users of the folder from
        // changing the file in between. The long capture comes first, so the test also shows that
        // it does not hold up the one behind it.
        WidgetFiles::coordinate<void>(folder(), [&](const QString& granted) {
            WidgetSnapshot snapshot = *WidgetFiles::load(granted);
            snapshot.captures = QList<WidgetCapture>{tooLong, fits};
            WidgetFiles::save(snapshot, granted);
        });

        WidgetBridge::replayPending(*data);
        EXPECT_TRUE(storedCaptures().isEmpty());
        EXPECT_TRUE(data->store().item(fits.itemId).has_value());
        EXPECT_FALSE(data->store().item(tooLong.itemId).has_value());
        const QString kept =
            QDir(*folder()).filePath(WidgetCaptures::setAsidePrefix + tooLong.id + QStringLiteral(".json"));
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(WidgetCapture::fromJson(QJsonDocument::fromJson(file.readAll()).object()), tooLong);
        // The file holds the person's own text, so neither group nor others may read it.
        EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        ASSERT_TRUE(data->notice().has_value());
        EXPECT_TRUE(data->notice()->contains(QString::number(c.limit))) << data->notice()->toStdString();
        EXPECT_TRUE(data->notice()->contains(QDir::toNativeSeparators(kept))) << data->notice()->toStdString();

        // Clears the first notice, so that a repeated one would be seen after the next replay.
        data->setNotice(std::nullopt);
        WidgetBridge::replayPending(*data);
        EXPECT_FALSE(data->notice().has_value());
        data.reset();
        WidgetBridge::erase();
    }
}

TEST_F(WidgetBridgeTest, ACaptureSeenBeforeIsOnlyAcknowledged)
{
    bind();
    const WidgetCapture marked = capture(QStringLiteral("personal1"), QStringLiteral("Marked"));
    data->store().setMeta(QStringLiteral("widgetCaptureApplied.") + marked.id, QStringLiteral("1"));
    // True means that the capture is dealt with and may leave the file. The mark alone is enough:
    // the missing task is not created again, as when the person has since deleted it.
    EXPECT_TRUE(WidgetBridge::applyCapture(marked, *data));
    EXPECT_FALSE(data->store().item(marked.itemId).has_value());

    const WidgetCapture synced = capture(QStringLiteral("personal1"), QStringLiteral("Synced"));
    // An item with the capture's id is already there, as if it had arrived by sync. It keeps its
    // title "Water the plants" instead of taking "Synced", and the capture is only marked as
    // applied.
    Item existing = task(synced.itemId);
    EXPECT_TRUE(WidgetBridge::applyCapture(synced, *data));
    EXPECT_EQ(reread(synced.itemId).title, existing.title);
    EXPECT_EQ(data->store().meta(QStringLiteral("widgetCaptureApplied.") + synced.id), QStringLiteral("1"));
    EXPECT_TRUE(outbox(*data).isEmpty());
}

TEST_F(WidgetBridgeTest, ABurstOfEditsWritesOneSnapshotAfterItsPauseAndClosingWritesWhatWaits)
{
    bind();
    const int before = WidgetCenter::shared().reloads();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(data->addItem(QStringLiteral("personal1"), QStringLiteral("Task %1").arg(i),
                                  clock.now().addSecs(3600))
                        .has_value());
    // The clock has not moved during the five edits, so the pause before writing is still running.
    // Advancing it by a second ends the pause.
    EXPECT_EQ(WidgetCenter::shared().reloads(), before) << "nothing written during the burst";
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(stored()->open.size(), 5);
    EXPECT_EQ(WidgetCenter::shared().reloads(), before + 1);

    ASSERT_TRUE(data->addItem(QStringLiteral("personal1"), QStringLiteral("Last"), clock.now().addSecs(60)));
    data.reset();
    EXPECT_EQ(stored()->open.size(), 6);
    EXPECT_EQ(WidgetCenter::shared().reloads(), before + 2) << "closing writes what waited";
    clock.advance(std::chrono::seconds(1));
    // Closing must also cancel the delayed write; a timer left over would add a third reload here.
    EXPECT_EQ(WidgetCenter::shared().reloads(), before + 2);
}

// What the widgets show moves without any change of the store (the energy,
// the habits, the hour's windows): every sync and every badge update writes
// the snapshot again, however recent the last one.
TEST_F(WidgetBridgeTest, EverySyncAndBadgeUpdateWritesTheSnapshotWithoutAStoreChange)
{
    enum class Run { sync, badge };
    const struct {
        const char* what;
        bool guestWorkspace;
        Run run;
    } cases[] = {
        {"a guest's sync", true, Run::sync},
        {"an account's sync", false, Run::sync},
        {"a badge update", false, Run::badge},
    };
    qint64 energy = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bind(c.guestWorkspace);
        // Advancing the clock after each run lets a delayed snapshot write fall due before the
        // next step.
        const auto once = [&] {
            runTask(c.run == Run::sync ? data->sync() : data->updateBadge());
            clock.advance(std::chrono::seconds(1));
        };
        // A first run has written the snapshot a moment ago.
        once();
        // A new number for each case, 11, 12 and 13, so a value left from an earlier case cannot
        // satisfy the check.
        WidgetBridge::setEnergy(++energy, owner);
        once();
        EXPECT_EQ(stored()->energy, energy);
        data.reset();
        WidgetBridge::erase();
    }
}

// The widgets speak the program's language: another interface language
// writes the snapshot again in it, though no item changed.
TEST_F(WidgetBridgeTest, ANewInterfaceLanguageRewritesTheSnapshotInIt)
{
    // The interface language is shared by the whole process, so it is kept here and restored at
    // the end for later tests.
    const QString before = L10n::locale();
    bind();
    clock.advance(std::chrono::seconds(1));
    const QString first = stored()->locale;
    // Picks a language that differs from the snapshot's, whichever one the test started in.
    const QString other = first == u"ru" ? QStringLiteral("kk") : QStringLiteral("ru");
    L10n::configure(other, {});
    data->followLanguage();
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(stored()->locale, other);
    L10n::configure(before, {});
}

}  // namespace widget_bridge_test

namespace widget_bridge_test {

// The snapshot is written aside, after what the file writer is busy with;
// signing out meanwhile erases the file for good: the write still waiting
// finds another owner's file (none) and leaves it alone.
TEST_F(WidgetBridgeTest, ASnapshotWaitingWhileTheAccountSignsOutIsNotWritten)
{
    bind();
    const std::optional<WidgetSnapshot> bound = WidgetSnapshot::read(folder());
    ASSERT_TRUE(bound.has_value());
    // Changes the content, so the coming write is not skipped as identical to the file.
    task(QStringLiteral("t2"));
    TempDir elsewhere;
    std::promise<void> entered;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    // Occupies the file writer: the callback reports that it has started, then blocks until
    // released. The five-second limits keep a failed test from hanging.
    FileWriteBehind::save(elsewhere.filePath(QStringLiteral("busy")), [&entered, released] {
        entered.set_value();
        released.wait_for(std::chrono::seconds(5));
        return QByteArray("busy");
    });
    // The writer must already be inside the callback; otherwise the snapshot could be written
    // before the account signs out.
    ASSERT_EQ(entered.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);

    WidgetBridge::writeSnapshot(data->store(), owner);
    // Reads the file directly, because stored() would wait for the writer that this test is
    // holding up.
    EXPECT_EQ(WidgetSnapshot::read(folder()), bound) << "the caller does not wait for the write";
    WidgetBridge::erase();
    // Released only after erase, so the queued snapshot write runs against a folder that no longer
    // has a bound owner.
    release.set_value();
    EXPECT_FALSE(stored().has_value());
}

}  // namespace widget_bridge_test
