#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/aisettings/AiLostCard.h"
#include "DozudOru/circles/FreeNowLine.h"
#include "DozudOru/guest/FirstTaskGuide.h"
#include "DozudOru/habits/TodayHabitsCard.h"
#include "DozudOru/guest/HintsModel.h"
#include "DozudOru/islands/AskBar.h"
#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/PreferencesFixture.h"
#include "DozudOru/today/TodayItemsSection.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodayRules.h"
#include "DozudOru/today/TodayTimelineModel.h"
#include "DozudOru/today/TodayView.h"
#include "DozudOru/voice/VoiceButton.h"
#include "DozudOru/voice/VoiceInboxChip.h"
#include "DozudOru/voice/VoiceInboxInline.h"
#include "DozudOru/world/CalmMotionRoot.h"
#include "DozudOru/world/WorldCard.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/world/PixelWorldView.h"
#include "DozudOru/world/PlaceSheet.h"
#include "DozudOru/world/PlaceSheetHost.h"
#include "DozudOru/root/layout/NativeSheetFrame.h"
#include "DozudOru/root/sync/SyncStatusHeader.h"
#include "DozudOru/root/sync/SyncStatusPill.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/root/motion/RiseIn.h"
#include "DozudOru/root/motion/RiseRows.h"
#include "design-system/ui/Animations.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Smart.h"
#include "design-system/ui/SheetHost.h"
#include "platform/async/AfterFirstPaint.h"
#include "testing/InMemoryDesktopMotion.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/world/interior/HouseInsideView.h"
#include "DozudOru/world/interior/IslandEditorSheet.h"
#include "testing/WaitFor.h"

#include <QtCore/QPropertyAnimation>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtGui/QShortcut>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace app_data_fixture;
using namespace std::chrono_literals;

namespace today_model_test {

const QString around = QStringLiteral("GET /api/v1/me/presence/around");
const QString activity = QStringLiteral("GET /api/v1/me/activity");
const QString circles = QStringLiteral("GET /api/v1/circles");
const QString calendar = QStringLiteral("GET /api/v1/calendar");

class TodayModelTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<TodayModel> model;

    void SetUp() override
    {
        AppDataTest::SetUp();
        service.answer(around, 200, R"({"people":[{"userId":"u2","name":"Anna","mode":"work"}]})");
        service.answer(activity, 200, R"({"items":[]})");
        service.answer(circles, 200, R"({"items":[]})");
        service.answer(calendar, 200, R"({"entries":[],"external":[]})");
        service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");
        data = account(QStringLiteral("me"));
        model = std::make_unique<TodayModel>(*data, Calendar::utc());
    }
    void TearDown() override
    {
        model.reset();
        data.reset();
        AppDataTest::TearDown();
    }
    void show()
    {
        model->appear();
        settle();
        ASSERT_NE(model->items(), nullptr);
    }
    Space worldHome;
    // Today shown in the pixel world with one home island of `owner`.
    std::unique_ptr<TodayView> worldToday(const QString& owner = QStringLiteral("me"))
    {
        defaults->setValue("world.pixel.enabled", true);
        worldHome.id = QStringLiteral("s1");
        worldHome.owner = {QStringLiteral("user"), owner};
        worldHome.kind = QStringLiteral("home");
        worldHome.name = QStringLiteral("Flat");
        data->store().saveSpaces({worldHome});
        auto view = std::make_unique<TodayView>(*model);
        view->resize(460, 800);
        view->show();
        settle();
        view->refreshNow();
        return view;
    }
};

Item task(const QString& id, const QDateTime& due, std::optional<QDateTime> start = std::nullopt)
{
    Item item{.id = id, .spaceId = QStringLiteral("sp1"), .title = id, .startAt = start, .dueAt = due};
    item.createdBy = QStringLiteral("me");
    item.createdAt = due.addDays(-2);
    item.updatedAt = item.createdAt;
    return item;
}


// The list shows its progress, and nothing of its sections, while the items
// model reads the list (a start reads it once its first frame is up); the
// board shows at once, its day list empty while the read runs, and nothing
// in its place.
TEST_F(TodayModelTest, TheListShowsItsProgressUntilTheItemsModelHasLoaded)
{
    const QDateTime now = clock.now();
    for (int i = 0; i < 40; ++i)
        data->store().upsertItem(task(QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')), now.addSecs(-3600 - i)));
    for (const bool board : {false, true}) {
        SCOPED_TRACE(board ? "board" : "list");
        defaults->setValue("world.pixel.enabled", board);
        Space home;
        home.id = QStringLiteral("sp1");
        home.owner = {QStringLiteral("user"), QStringLiteral("me")};
        home.kind = QStringLiteral("home");
        home.name = QStringLiteral("Flat");
        data->store().saveSpaces({home});
        model = std::make_unique<TodayModel>(*data, Calendar::utc());
        AfterFirstPaint::beginWaiting();
        TodayView view(*model);
        view.resize(460, 800);
        model->appear();
        settle();
        view.refreshNow();
        ASSERT_NE(model->items(), nullptr);
        EXPECT_TRUE(model->isLoading());
        EXPECT_FALSE(model->hasListed());
        EXPECT_TRUE(model->dueRows(DueGroup::overdue, model->dayLine(), 5).first.isEmpty())
            << "no section is made of rows read beside the list";
        auto* loading = view.findChild<QWidget*>(QStringLiteral("today.loading"));
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->isVisibleTo(&view), !board);
        // The day is not known to be empty before it is read: no card
        // stands above the lists only to go once the rows come.
        const auto shown = [&view](const char* name) {
            auto* part = view.findChild<QWidget*>(QString::fromLatin1(name));
            return part && part->isVisibleTo(&view);
        };
        for (const char* name : {"today.dumpCard", "today.day-empty"})
            EXPECT_FALSE(shown(name)) << name;

        AfterFirstPaint::painted();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->isLoading(); }, eventWaitMs));
        settle();
        view.refreshNow();
        EXPECT_FALSE(loading->isVisibleTo(&view));
        EXPECT_EQ(model->dueRows(DueGroup::overdue, model->dayLine(), 5).count, 40);
        EXPECT_FALSE(shown("today.dumpCard"));
    }
}

// Only the presence and calendar revisions (and the mine-only switch)
// reload; the other counters leave the screen alone.
TEST_F(TodayModelTest, ReloadsOnlyOnItsTwoRevisionCounters)
{
    show();
    EXPECT_EQ(service.count(around), 1);
    EXPECT_EQ(service.count(calendar), 1);

    for (AppData::Revision other : {AppData::Revision::circles, AppData::Revision::energy, AppData::Revision::talk,
                                    AppData::Revision::googleCalendar})
        data->raise(other);
    settle();
    EXPECT_EQ(service.count(around), 1);
    EXPECT_EQ(service.count(calendar), 1);

    data->raise(AppData::Revision::presence);
    settle();
    EXPECT_EQ(service.count(around), 2);
    EXPECT_EQ(service.count(activity), 2);
    EXPECT_EQ(service.count(calendar), 1);

    data->raise(AppData::Revision::calendar);
    settle();
    EXPECT_EQ(service.count(calendar), 2);
    model->items()->setMineOnly(true);
    settle();
    EXPECT_EQ(service.count(calendar), 3);
    QString lastQuery;
    for (const ZazorClient::Request& request : service.requests) {
        if (ScriptedService::key(request) == calendar)
            lastQuery = request.url.query(QUrl::FullyDecoded);
    }
    EXPECT_TRUE(lastQuery.contains(QStringLiteral("mine=true"))) << lastQuery.toStdString();

    // Gone from the screen, nothing follows the counters.
    model->disappear();
    data->raise(AppData::Revision::presence);
    settle();
    EXPECT_EQ(service.count(around), 2);
}

// A completion, or its undoing, asks the service for nothing while it
// waits to be sent: the people, the activity and the circles are read again
// once the pending changes have all gone, and the completion shows then.
TEST_F(TodayModelTest, ACompletionReadsTheActivityOnceItHasBeenSent)
{
    data->store().upsertItem(task(QStringLiteral("milk"), clock.now().addSecs(3600)));
    show();
    const QStringList people{around, activity, circles};
    const auto counts = [&] {
        QList<int> n;
        for (const QString& request : people)
            n.append(service.count(request));
        return n;
    };
    ASSERT_EQ(counts(), QList<int>({1, 1, 1}));
    ASSERT_TRUE(model->activity().isEmpty());

    service.answer(activity, 200, R"({"items":[{"key":"done:milk","kind":"done","itemId":"milk","title":"milk",)"
                                  R"("spaceId":"sp1","by":"me","at":"2026-01-15T09:00:00Z"}]})");
    const Item open = *data->store().item(QStringLiteral("milk"));
    model->items()->toggleDone(open);
    settle();
    ASSERT_EQ(model->items()->pending(), QSet<QString>({QStringLiteral("milk")}));
    EXPECT_EQ(counts(), QList<int>({1, 1, 1})) << "completed, not yet sent";
    model->items()->toggleDone(*data->store().item(QStringLiteral("milk")));
    settle();
    model->items()->toggleDone(open);
    settle();
    EXPECT_EQ(counts(), QList<int>({1, 1, 1})) << "undone and done again, not yet sent";
    EXPECT_TRUE(model->activity().isEmpty());

    // The service takes the changes: the outbox drains.
    for (const LocalStore::QueuedMutation& queued : data->store().pending(10))
        data->store().resolve(queued.mutationId, std::nullopt, false, false);
    settle();
    ASSERT_TRUE(model->items()->pending().isEmpty());
    EXPECT_EQ(counts(), QList<int>({2, 2, 2}));
    EXPECT_EQ(model->activity().size(), 1);
}

// A guest's activity is asked like everyone's; the workspace on this
// computer has none and refuses, so the section stays empty, while the
// islands done today still come from the day's completions.
TEST_F(TodayModelTest, AGuestsActivityIsTheWorkspacesAnswer)
{
    model.reset();
    data = guest(QStringLiteral("guest1"));
    model = std::make_unique<TodayModel>(*data, Calendar::utc());
    const QDateTime morning = Calendar::utc().startOfDay(clock.now());
    Item done = task(QStringLiteral("done"), clock.now().addSecs(3600));
    done.status = ItemStatus::done;
    done.completedAt = morning.addSecs(60);
    data->store().upsertItem(done);
    show();
    EXPECT_TRUE(model->activity().isEmpty());
    EXPECT_EQ(model->completedTodaySpaces(), QSet<QString>{QStringLiteral("sp1")});

    model->setShowsAllActivity(true);
    Item another = task(QStringLiteral("another"), clock.now().addSecs(3600));
    another.status = ItemStatus::done;
    another.completedAt = clock.now();
    data->store().upsertItem(another);
    settle();
    EXPECT_TRUE(model->activity().isEmpty());
    EXPECT_EQ(service.count(activity), 0);
}

// A long day's start that waits for the first paint takes the islands done
// today from the walk of the day's completions its first lines make aside
// once the frame is up: the same islands as a start that reads the whole
// day, with a completion later than the day (a clock set back) among them.
TEST_F(TodayModelTest, AGuestsIslandsDoneTodayAreAlikeBeforeAndAfterTheFirstPaint)
{
    model.reset();
    data = guest(QStringLiteral("guest1"));
    const QDateTime dayStart = Calendar::utc().startOfDay(clock.now());
    clock.setNow(dayStart.addSecs(3600 * 4));
    for (int i = 0; i < 150; ++i)
        data->store().upsertItem(task(QStringLiteral("t%1").arg(i), dayStart.addSecs(60 * (5 * i + 1))));
    for (int i = 0; i < 9; ++i) {
        Item item = task(QStringLiteral("done-%1").arg(i), dayStart.addSecs(3600));
        item.status = ItemStatus::done;
        item.completedAt = i == 8 ? dayStart.addDays(1).addSecs(60) : dayStart.addSecs(60 * (i + 1));
        data->store().upsertItem(item);
    }
    for (const bool waits : {true, false}) {
        model = std::make_unique<TodayModel>(*data, Calendar::utc());
        if (waits)
            AfterFirstPaint::beginWaiting();
        show();
        if (waits) {
            // The walk would take the first frame's time: it waits for it.
            QTest::qWait(200);
            EXPECT_TRUE(model->completedTodaySpaces().isEmpty());
            AfterFirstPaint::painted();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model->completedTodaySpaces().isEmpty(); }, eventWaitMs)) << waits;
        EXPECT_EQ(model->completedTodaySpaces(), QSet<QString>{QStringLiteral("sp1")}) << waits;
        settle();
        EXPECT_TRUE(model->activity().isEmpty()) << waits;
    }
    // A screen closed while the walk is aside: its answer lands nowhere.
    AfterFirstPaint::beginWaiting();
    model = std::make_unique<TodayModel>(*data, Calendar::utc());
    model->appear();
    model.reset();
    QTest::qWait(50);
    AfterFirstPaint::painted();
    settle();
}

TEST_F(TodayModelTest, FailedLoadsKeepWhatIsShown)
{
    service.answer(circles, 200, R"({"items":[{"id":"c1","kind":"family","name":"Family","ownerId":"me","fundBalance":0,"seatsLimit":5,"members":[]}]})");
    show();
    ASSERT_EQ(model->around().size(), 1);
    ASSERT_EQ(model->circles().size(), 1);

    service.answer(around, 500, R"({"error":{"code":"boom","message":"boom"}})");
    service.answer(circles, 503, R"({"error":{"code":"down","message":"down"}})");
    service.answer(activity, 200, R"({"items":[{"key":"k","kind":"done","itemId":"i","title":"t","spaceId":"sp1","by":"me","at":"2026-01-15T08:00:00Z"}]})");
    data->raise(AppData::Revision::presence);
    settle();
    EXPECT_EQ(model->around().size(), 1);
    EXPECT_EQ(model->circles().size(), 1);
    EXPECT_EQ(model->activity().size(), 1);
    EXPECT_FALSE(data->notice().has_value());
}

// The store's items reach the timeline at once; the minute clock then
// moves a row from next to now.
TEST_F(TodayModelTest, ClockTickMovesARowFromNextToNow)
{
    // The clock starts at 09:00 UTC.
    data->store().upsertItem(task(QStringLiteral("call"), clock.now().addSecs(40 * 60), clock.now().addSecs(150)));
    Item done = task(QStringLiteral("done"), clock.now().addDays(-1));
    done.status = ItemStatus::done;
    done.completedAt = clock.now().addSecs(-60);
    data->store().upsertItem(done);
    show();
    EXPECT_TRUE(model->hasAnyTasks());
    EXPECT_EQ(model->completedTodaySpaces(), QSet<QString>{"sp1"});
    ASSERT_EQ(model->dayLine().next.size(), 1);
    EXPECT_TRUE(model->dayLine().now.isEmpty());

    const QDateTime shown = model->now();
    clock.advance(59s);
    settle();
    EXPECT_EQ(model->now(), shown);
    clock.advance(1s);
    settle();
    EXPECT_EQ(model->now(), shown.addSecs(60));
    EXPECT_TRUE(model->dayLine().now.isEmpty());
    clock.advance(60s);
    settle();
    clock.advance(60s);
    settle();
    EXPECT_EQ(model->dayLine().now.size(), 1);
    EXPECT_TRUE(model->dayLine().next.isEmpty());
}

// The board shows the voice inbox row while spoken captures wait, and
// nothing of it otherwise; the row opens the review.
TEST_F(TodayModelTest, TheBoardShowsTheVoiceInboxWhileCapturesWait)
{
    const std::unique_ptr<TodayView> today = worldToday();
    TodayView& view = *today;
    // The row of the board on screen, not of one laid out before.
    const auto shownRow = [&view] {
        view.refreshNow();
        return view.findChild<QScrollArea*>(QStringLiteral("today.list"))
            ->widget()
            ->findChild<VoiceInboxInline*>(QStringLiteral("voice.inboxInline"));
    };
    auto* row = shownRow();
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->isVisible());

    VoiceInboxEntry ready(QStringLiteral("Buy bread"), QStringLiteral("sp1"), std::nullopt, false, clock.now());
    ready.setState(VoiceInboxEntry::State::ready);
    data->setVoiceInbox({ready});
    settle();
    row = shownRow();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(row->chip()->shows(), VoiceInboxChip::Shows::review);
    QTest::mouseClick(row->chip(), Qt::LeftButton);
    EXPECT_EQ(data->router().voiceInboxRequest(), 1);
}

// A change of one item repaints its own row: the list's sections and its
// card slot stay the widgets they were, a section no change touched
// repaints nothing, and a section left empty goes.
TEST_F(TodayModelTest, AChangeOfAnItemRepaintsItsRowInPlace)
{
    const QDateTime now = clock.now();
    data->store().upsertItem(task(QStringLiteral("late1"), now.addDays(-2)));
    data->store().upsertItem(task(QStringLiteral("late2"), now.addDays(-3)));
    TodayView view(*model);
    view.resize(460, 800);
    view.show();
    settle();
    view.refreshNow();
    auto* column = view.findChild<QWidget*>(QStringLiteral("today.column"));
    ASSERT_NE(column, nullptr);
    const QPointer<TodayItemsSection> overdue = column->findChild<TodayItemsSection*>(QStringLiteral("today.due.overdue"));
    const QPointer<TodayHabitsCard> card = column->findChild<TodayHabitsCard*>();
    const QPointer<QWidget> status = column->findChild<QWidget*>(QStringLiteral("today.mineOnly"));
    ASSERT_TRUE(overdue && card && status);
    ASSERT_EQ(overdue->list()->model()->rowCount(), 2);
    QSignalSpy repainted(overdue->list()->model(), &QAbstractItemModel::dataChanged);

    Item renamed = *data->store().item(QStringLiteral("late2"));
    renamed.title = QStringLiteral("late2, renamed");
    data->store().upsertItem(renamed);
    settle();
    view.refreshNow();
    EXPECT_EQ(column->findChild<TodayItemsSection*>(QStringLiteral("today.due.overdue")), overdue.data());
    ASSERT_EQ(repainted.size(), 1);
    EXPECT_EQ(repainted.at(0).at(0).toModelIndex().data().toString(), QStringLiteral("late2"));
    EXPECT_EQ(column->findChild<TodayHabitsCard*>(), card.data());
    EXPECT_EQ(column->findChild<QWidget*>(QStringLiteral("today.mineOnly")), status.data());

    // The same again changes nothing on screen.
    view.refreshNow();
    EXPECT_EQ(repainted.size(), 1);

    for (const QString& id : {QStringLiteral("late1"), QStringLiteral("late2")})
        data->store().deleteItem(id);
    settle();
    view.refreshNow();
    EXPECT_TRUE(overdue.isNull()) << "an emptied section goes";
    EXPECT_EQ(column->findChild<TodayHabitsCard*>(), card.data()) << "the card slot outlives every refresh";
}

// A long list is split again on a worker after a change: the last split
// answers meanwhile, the new one follows, and a model that goes while it is
// made takes nothing down with it.
TEST_F(TodayModelTest, ALongListIsSplitAgainOnAWorker)
{
    const QDateTime now = clock.now();
    QList<Item> late;
    for (int n = 0; n < 3100; ++n)
        late.append(task(QStringLiteral("late%1").arg(n, 4, 10, QLatin1Char('0')), now.addDays(-1 - n % 5)));
    data->store().replaceItemsOfSpace(late, QStringLiteral("sp1"));
    show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->items()->isLoading(); }, eventWaitMs));
    const auto overdue = [&] { return model->dueRows(DueGroup::overdue, model->dayLine(), 5); };
    EXPECT_EQ(overdue().count, 3100);

    data->store().deleteItem(QStringLiteral("late0042"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->items()->stored().size() == 3099; }, eventWaitMs));
    EXPECT_EQ(overdue().count, 3100) << "the last split answers while the next is made";
    EXPECT_TRUE(QTest::qWaitFor([&] { return overdue().count == 3099; }, eventWaitMs));
    // As a split made here, on the screen's thread.
    const TodayRules::DueSplit here
        = TodayRules::dueSplit(model->items()->order(), std::nullopt, {}, {}, clock.now(), Calendar::utc());
    EXPECT_EQ(overdue().first, ItemOrder::copies(ItemOrder::Order(here.overdue.begin(), here.overdue.begin() + 5)));

    data->store().deleteItem(QStringLiteral("late0043"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->items()->stored().size() == 3098; }, eventWaitMs));
    overdue();
    model.reset();
    settle();
}

// After a change of a long list on a long day, the split (which waits for
// the day's rows the change brings) follows the change without being asked
// again: what the screen reads at each change it is told of ends with the
// overdue task checked off gone from its run, and the one due later today
// done on the timeline.
TEST_F(TodayModelTest, ALongListsSplitFollowsAChangeOfALongDay)
{
    const QDateTime now = clock.now();
    QList<Item> items;
    for (int n = 0; n < 3100; ++n) {
        items.append(task(QStringLiteral("late%1").arg(n, 4, 10, QLatin1Char('0')), now.addDays(-1 - n % 5)));
        items.append(task(QStringLiteral("soon%1").arg(n, 4, 10, QLatin1Char('0')), now.addSecs(60 * (1 + n % 600))));
    }
    data->store().replaceItemsOfSpace(items, QStringLiteral("sp1"));
    show();
    const auto overdue = [&] { return model->dueRows(DueGroup::overdue, model->dayLine(), 5).count; };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !model->items()->isLoading() && model->timeline()->entries().size() >= 3100
                && !model->timeline()->isBuilding() && overdue() == 3100;
        }, eventWaitMs));
    qsizetype seen = 0;
    bool donePast = false;
    QObject::connect(model.get(), &TodayModel::changed, model.get(), [&] {
        seen = overdue();
        const TodayTimeline::Line line = model->dayLine();
        donePast = std::any_of(line.past.begin(), line.past.end(), [](const TodayTimeline::Entry& entry) {
            return entry.itemId == QStringLiteral("soon0042") && entry.done;
        });
    });
    // The first leaves the timeline's rows as they are: only the split's own
    // answer tells the screen.
    const std::pair<QString, std::function<bool()>> steps[] = {
        {QStringLiteral("late0042"), [&] { return seen == 3099; }},
        {QStringLiteral("soon0042"), [&] { return seen == 3099 && donePast; }},
    };
    for (const auto& [id, shows] : steps) {
        const std::optional<Item> item = data->store().item(id);
        ASSERT_TRUE(item);
        data->setCompleted(*item, true);
        EXPECT_TRUE(QTest::qWaitFor(shows, eventWaitMs)) << id.toStdString() << " " << seen << " " << donePast;
    }
    model.reset();
    settle();
}

// The unscheduled section is read apart from the list (which holds them as
// well): it shows their count with the newest three within the island
// filter, and follows an unscheduled task added or given a date.
TEST_F(TodayModelTest, TheUnscheduledSectionShowsTheCountAndTheNewestThree)
{
    const QDateTime now = clock.now();
    for (int i = 0; i < 5; ++i) {
        Item item = task(QStringLiteral("someday%1").arg(i), now);
        item.dueAt.reset();
        item.createdAt = now.addDays(-10 + i);
        item.spaceId = i < 4 ? QStringLiteral("sp1") : QStringLiteral("sp2");
        data->store().upsertItem(item);
    }
    data->store().upsertItem(task(QStringLiteral("late"), now.addDays(-1)));
    TodayView view(*model);
    view.resize(460, 800);
    view.show();
    settle();
    view.refreshNow();
    EXPECT_EQ(model->items()->stored().size(), 6);
    EXPECT_EQ(model->undated().count, 5);
    const auto shown = [&view] {
        QStringList rows;
        auto* section = view.findChild<TodayItemsSection*>(QStringLiteral("today.unscheduled.rows"));
        for (int row = 0; section && row < section->list()->model()->rowCount(); ++row)
            rows.append(section->list()->model()->index(row, 0).data().toString());
        auto* title = view.findChild<QLabel*>(QStringLiteral("today.unscheduled.title"));
        return std::pair{title ? title->text() : QString(), rows};
    };
    EXPECT_EQ(shown().second, (QStringList{"someday4", "someday3", "someday2"}));
    EXPECT_TRUE(shown().first.endsWith(QStringLiteral("5")));

    model->setIslandFilter(QStringLiteral("sp2"));
    view.refreshNow();
    EXPECT_EQ(shown().second, QStringList{"someday4"});
    model->setIslandFilter(std::nullopt);

    Item dated = *data->store().item(QStringLiteral("someday4"));
    dated.dueAt = now.addSecs(3600);
    data->store().upsertItem(dated);
    settle();
    view.refreshNow();
    EXPECT_EQ(model->undated().count, 4);
    EXPECT_EQ(shown().second, (QStringList{"someday3", "someday2", "someday1"}));
    EXPECT_EQ(model->items()->stored().size(), 6);
}

// The timeline is handed every item of the store, and keeps the rows that
// touch its day: a service row without a start due 20 minutes before
// midnight reaches into today, one due 40 minutes before does not. The
// service's row of an item the device holds stays hidden wherever the
// device's copy now lies (the device speaks for it); a row of an item the
// device does not hold shows. Midnight alone changes none of it: the next
// change of the store brings the new day's rows and what was done on the
// new day.
TEST_F(TodayModelTest, TheWholeStoreReachesTheTimelineWhoseDayMovesWithTheNextChange)
{
    const QDateTime now = clock.now();
    const QDateTime midnight = Calendar::utc().startOfDay(now);
    const auto row = [](const QString& key, const QString& itemId, const QDateTime& due) {
        return QStringLiteral(R"({"key":"%1","itemId":"%2","title":"%2","type":"task","spaceId":"sp1","done":false,)"
                              R"("dueAt":"%3","recurring":false,"current":true,"important":false,"assignees":[]})")
            .arg(key, itemId, due.toString(Qt::ISODateWithMs));
    };
    service.answer(calendar, 200,
                   (QStringLiteral(R"({"entries":[)") + row("s1", "moved", now.addSecs(3600)) + ','
                    + row("s2", "theirs", now.addSecs(7200)) + ','
                    + row("s3", "lateYesterday", midnight.addSecs(-20 * 60)) + ','
                    + row("s4", "earlierYesterday", midnight.addSecs(-40 * 60)) + R"(],"external":[]})")
                       .toUtf8());
    // Moved on this device to tomorrow; the service has not heard yet.
    data->store().upsertItem(task(QStringLiteral("moved"), now.addDays(1)));
    data->store().upsertItem(task(QStringLiteral("today"), now.addSecs(1800)));
    data->store().upsertItem(task(QStringLiteral("lastWeek"), now.addDays(-7)));
    data->store().upsertItem(task(QStringLiteral("nextMonth"), now.addDays(30)));
    Item someday = task(QStringLiteral("someday"), now.addDays(-1));
    someday.dueAt.reset();
    data->store().upsertItem(someday);
    const auto done = [](const QString& id, const QString& spaceId, const QDateTime& at) {
        Item item = task(id, at.addDays(-30));
        item.spaceId = spaceId;
        item.status = ItemStatus::done;
        item.completedAt = at;
        return item;
    };
    data->store().upsertItem(done(QStringLiteral("doneToday"), QStringLiteral("sp2"), now.addSecs(-60)));
    show();
    // The list holds every open item, past the week ahead and undated too:
    // the place and house sheets take it whole.
    QStringList listed;
    for (const Item& item : model->items()->stored())
        listed.append(item.id);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"lastWeek", "moved", "nextMonth", "someday", "today"}));
    QStringList local;
    for (const Item& item : model->timeline()->local())
        local.append(item.id);
    local.sort();
    EXPECT_EQ(local, (QStringList{"doneToday", "lastWeek", "moved", "nextMonth", "someday", "today"}));

    const auto shownIds = [this] {
        QStringList ids;
        for (const TodayTimeline::Entry& entry : model->timeline()->entries())
            ids.append(entry.itemId.value_or(entry.key));
        ids.sort();
        return ids;
    };
    const QStringList today{"lateYesterday", "theirs", "today"};
    EXPECT_EQ(shownIds(), today);
    EXPECT_TRUE(model->hasAnyTasks());
    EXPECT_EQ(model->completedTodaySpaces(), QSet<QString>{QStringLiteral("sp2")});

    clock.advance(24h);
    settle();
    EXPECT_EQ(shownIds(), today);
    EXPECT_EQ(model->completedTodaySpaces(), QSet<QString>{QStringLiteral("sp2")});

    data->store().upsertItem(done(QStringLiteral("doneNextDay"), QStringLiteral("sp3"), clock.now().addSecs(-60)));
    settle();
    EXPECT_EQ(shownIds(), QStringList{"moved"});
    EXPECT_EQ(model->completedTodaySpaces(), QSet<QString>{QStringLiteral("sp3")});
    // The new day's tally follows the changes after it.
    data->store().upsertItem(done(QStringLiteral("alsoNextDay"), QStringLiteral("sp4"), clock.now().addSecs(-30)));
    settle();
    EXPECT_EQ(model->completedTodaySpaces(), (QSet<QString>{QStringLiteral("sp3"), QStringLiteral("sp4")}));
}

// A store that holds only what no day shows (an old completion) still has
// tasks: the first-item guide stays away.
TEST_F(TodayModelTest, AStoreOfOldCompletionsHasTasks)
{
    Item old = task(QStringLiteral("old"), clock.now().addDays(-300));
    old.status = ItemStatus::done;
    old.completedAt = clock.now().addDays(-299);
    data->store().upsertItem(old);
    show();
    EXPECT_TRUE(model->hasAnyTasks());
    EXPECT_TRUE(model->completedTodaySpaces().isEmpty());
}

// The window's voice chip shows beside the board's own row: the inbox is
// summed up in both, and the button's chip stays when the row goes.
TEST_F(TodayModelTest, TheWindowsVoiceChipShowsBesideTheBoardsRow)
{
    const std::unique_ptr<TodayView> today = worldToday();
    auto* button = new VoiceButton(*data, false, true, today.get());
    VoiceInboxEntry ready(QStringLiteral("Buy bread"), QStringLiteral("s1"), std::nullopt, false, clock.now());
    ready.setState(VoiceInboxEntry::State::ready);
    data->setVoiceInbox({ready});
    settle();
    today->refreshNow();
    settle();
    auto* row = today->findChild<VoiceInboxInline*>(QStringLiteral("voice.inboxInline"));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->chip()->isVisibleTo(today.get()));
    EXPECT_TRUE(button->inboxChip()->isVisibleTo(today.get()));

    row->hide();
    settle();
    EXPECT_TRUE(button->inboxChip()->isVisibleTo(today.get()));
}

// On the world board the voice inbox row comes right after the ask bar.
TEST_F(TodayModelTest, TheBoardsVoiceInboxRowFollowsItsAskBar)
{
    const std::unique_ptr<TodayView> today = worldToday();
    TodayView& view = *today;
    auto* row = view.findChild<VoiceInboxInline*>(QStringLiteral("voice.inboxInline"));
    auto* ask = view.findChild<AskBar*>();
    ASSERT_TRUE(row && ask);
    ASSERT_EQ(row->parentWidget(), ask->parentWidget());
    QLayout* column = row->parentWidget()->layout();
    EXPECT_EQ(column->indexOf(row), column->indexOf(ask) + 1);
}

// With the pixel world on, the world card's house opens the island's inside
// and its brush the island editor, each once however often it is asked.
TEST_F(TodayModelTest, TheWorldCardOpensTheHouseInsideAndTheIslandEditor)
{
    const std::unique_ptr<TodayView> today = worldToday();
    TodayView& view = *today;
    auto* card = view.findChild<WorldCard*>();
    ASSERT_NE(card, nullptr);
    // A sheet's window is a child of the screen's window as well as a top
    // level one: count each view once.
    const auto shown = [](auto* type) {
        QSet<QObject*> found;
        for (QWidget* top : QApplication::topLevelWidgets())
            for (auto* view : top->findChildren<std::remove_pointer_t<decltype(type)>*>())
                if (view->isVisible())
                    found.insert(view);
        return int(found.size());
    };
    Q_EMIT card->areaChosen(worldHome, QStringLiteral("house"));
    Q_EMIT card->areaChosen(worldHome, QStringLiteral("house"));
    settle();
    EXPECT_EQ(shown(static_cast<HouseInsideView*>(nullptr)), 1);
    auto* house = card->findChild<SheetHost*>(QStringLiteral("houseInside.sheet"));
    ASSERT_TRUE(house && house->dialog());
    house->dialog()->reject();
    settle();
    EXPECT_EQ(shown(static_cast<HouseInsideView*>(nullptr)), 0);
    Q_EMIT card->editRequested(worldHome);
    Q_EMIT card->editRequested(worldHome);
    settle();
    EXPECT_EQ(shown(static_cast<IslandEditorSheet*>(nullptr)), 1);
}

// A place picked in Today's world lists Today's own items of that island
// and place, in the list's order: no done task, and none that concerns
// someone else. The house takes the island's listed items whatever their
// place. Both follow the list while they are up.
TEST_F(TodayModelTest, TodaysPlacesAndHouseShowTheListsItemsOfTheIsland)
{
    const auto item = [this](const QString& id, std::optional<QString> area) {
        Item made = task(id, clock.now().addSecs(3600));
        made.spaceId = QStringLiteral("s1");
        if (area)
            made.place = ItemPlace{*area, std::nullopt, std::nullopt};
        return made;
    };
    Item done = item(QStringLiteral("done"), QStringLiteral("left"));
    done.status = ItemStatus::done;
    done.completedAt = clock.now();
    Item theirs = item(QStringLiteral("theirs"), QStringLiteral("left"));
    theirs.assigneeId = QStringLiteral("u2");
    Item elsewhere = item(QStringLiteral("elsewhere"), QStringLiteral("left"));
    elsewhere.spaceId = QStringLiteral("s2");
    for (const Item& each : {item(QStringLiteral("mine"), QStringLiteral("left")), done, theirs, elsewhere,
                             item(QStringLiteral("right"), QStringLiteral("right")), item(QStringLiteral("home"), std::nullopt)})
        data->store().upsertItem(each);
    const std::unique_ptr<TodayView> today = worldToday();
    auto* card = today->findChild<WorldCard*>();
    ASSERT_NE(card, nullptr);
    const auto ids = [](const QList<Item>& items) {
        QStringList result;
        for (const Item& each : items)
            result.append(each.id);
        result.sort();
        return result;
    };

    Q_EMIT card->areaChosen(worldHome, QStringLiteral("left"));
    auto* places = card->findChild<PlaceSheetHost*>();
    ASSERT_NE(places, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return places->sheet() != nullptr; }, eventWaitMs));
    EXPECT_EQ(ids(places->sheet()->items()), QStringList{"mine"});
    data->store().upsertItem(item(QStringLiteral("added"), QStringLiteral("left")));
    settle();
    EXPECT_EQ(ids(places->sheet()->items()), (QStringList{"added", "mine"}));
    places->close();
    settle();

    Q_EMIT card->areaChosen(worldHome, QStringLiteral("house"));
    settle();
    auto* house = card->findChild<SheetHost*>(QStringLiteral("houseInside.sheet"));
    ASSERT_TRUE(house && house->dialog());
    auto* inside = house->dialog()->findChild<HouseInsideView*>();
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(ids(inside->model().items()), (QStringList{"added", "home", "mine", "right"}));
    Item finished = item(QStringLiteral("added"), QStringLiteral("left"));
    finished.status = ItemStatus::done;
    finished.completedAt = clock.now();
    finished.version = 2;
    data->store().upsertItem(finished);
    settle();
    EXPECT_EQ(ids(inside->model().items()), (QStringList{"home", "mine", "right"}));

    // Choosing an item closes the house and pushes the item on Today's path.
    data->router().setTab(AppTab::today);
    auto* open = inside->findChild<QAbstractButton*>(QStringLiteral("item.open.home"));
    ASSERT_NE(open, nullptr);
    const QPointer<QDialog> sheet = house->dialog();
    open->click();
    settle();
    EXPECT_TRUE(sheet.isNull() || !sheet->isVisible()) << "the house is still up over the item";
    ASSERT_FALSE(data->router().todayPath().isEmpty());
    EXPECT_EQ(data->router().todayPath().last(), Route::item(QStringLiteral("home")));
}

// The house opened from Today holds every open task of its island, those
// due past the week and those without any date too, as the island's own
// list does: it takes Today's whole list, not what Today's sections show.
// Tasks added while Today shows count there and in the undated section,
// for a signed-in user and a guest alike.
TEST_F(TodayModelTest, TheHouseFromTodayHoldsTheIslandsUndatedTasks)
{
    const struct {
        const char* who;
        bool guest;
    } cases[] = {{"signed in", false}, {"guest", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        const QString me = c.guest ? QStringLiteral("guest1") : QStringLiteral("me");
        model.reset();
        data = c.guest ? guest(me) : account(me);
        model = std::make_unique<TodayModel>(*data, Calendar::utc());
        const std::unique_ptr<TodayView> today = worldToday(me);
        const QDateTime now = clock.now();
        const auto onIsland = [&](const QString& id, std::optional<QDateTime> due) {
            Item made = task(id, now.addDays(-1));
            made.spaceId = QStringLiteral("s1");
            made.createdBy = me;
            made.dueAt = due;
            return made;
        };
        for (const Item& each : {onIsland(QStringLiteral("late"), now.addDays(-2)),
                                 onIsland(QStringLiteral("soon"), now.addSecs(3600)),
                                 onIsland(QStringLiteral("tomorrow"), now.addDays(1)),
                                 onIsland(QStringLiteral("nextMonth"), now.addDays(30)),
                                 onIsland(QStringLiteral("someday"), std::nullopt),
                                 onIsland(QStringLiteral("whenever"), std::nullopt)})
            data->store().upsertItem(each);
        settle();
        today->refreshNow();
        EXPECT_EQ(model->undated().count, 2);
        QStringList headers;
        for (const QLabel* header : today->findChildren<QLabel*>(QStringLiteral("today.board.header")))
            headers.append(header->text());
        EXPECT_TRUE(headers.contains(L10n::Smart::unscheduled() + QStringLiteral(u" \u00B7 2")))
            << headers.join(QLatin1Char('|')).toStdString();

        auto* card = today->findChild<WorldCard*>();
        ASSERT_NE(card, nullptr);
        Q_EMIT card->areaChosen(worldHome, QStringLiteral("house"));
        settle();
        auto* house = card->findChild<SheetHost*>(QStringLiteral("houseInside.sheet"));
        ASSERT_TRUE(house && house->dialog());
        auto* whole = house->dialog()->findChild<IslandChip*>(QStringLiteral("houseInside.chip.all"));
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(whole->title(), L10n::Islands::Inside::all() + QStringLiteral(u" \u00B7 6"));
        QStringList held;
        for (const Item& each : house->dialog()->findChild<HouseInsideView*>()->model().items())
            held.append(each.id);
        held.sort();
        EXPECT_EQ(held, (QStringList{"late", "nextMonth", "someday", "soon", "tomorrow", "whenever"}));
        house->dialog()->reject();
        settle();
    }
}

// Today with preferences whose analytics choice was never made.
class TodayAnalyticsQuestion : public TodayModelTest {
protected:
    std::unique_ptr<AnalyticsConsent> consent;
    std::unique_ptr<AnalyticsTracker> tracker;
    std::unique_ptr<AppPreferences> preferences;

    void SetUp() override
    {
        TodayModelTest::SetUp();
        preferences_fixture::makePreferences(*defaults, clock, consent, tracker, preferences);
        data->setPreferences(preferences.get());
        model = std::make_unique<TodayModel>(*data, Calendar::utc());
    }
    void TearDown() override
    {
        model.reset();
        data->setPreferences(nullptr);
        TodayModelTest::TearDown();
    }
};

// The analytics question comes once its condition has held a whole second:
// the main window ready, the user never asked and not on the way into the
// chats. A break in between starts the second again; a choice closes it.
TEST_F(TodayAnalyticsQuestion, WaitsASteadySecond)
{
    show();
    model->setAnalyticsPromptReady(true);
    clock.advance(std::chrono::milliseconds(900));
    settle();
    EXPECT_FALSE(model->showsAnalyticsChoice());
    data->router().setTalkFromToday(true);
    model->setAnalyticsPromptReady(true);
    clock.advance(std::chrono::milliseconds(200));
    settle();
    EXPECT_FALSE(model->showsAnalyticsChoice()) << "interrupted";
    data->router().setTalkFromToday(false);
    model->setAnalyticsPromptReady(true);
    clock.advance(std::chrono::milliseconds(999));
    settle();
    EXPECT_FALSE(model->showsAnalyticsChoice()) << "the second starts again";
    auto view = std::make_unique<TodayView>(*model);
    view->show();
    clock.advance(std::chrono::milliseconds(1));
    settle();
    EXPECT_TRUE(model->showsAnalyticsChoice());
    // The sheet is as tall as the question: no band between it and the buttons.
    auto* sheet = view->findChild<SheetHost*>(QStringLiteral("today.sheet.analytics"));
    ASSERT_TRUE(sheet && sheet->isPresented());
    EXPECT_EQ(sheet->dialog()->findChild<NativeSheetFrame*>()->sizeHint().height(), 400);
    runTask(preferences->setAnalyticsChoice(false));
    settle();
    EXPECT_FALSE(model->showsAnalyticsChoice());
    EXPECT_FALSE(sheet->isPresented()) << "a choice closes it";
    view.reset();
}

// Once up, the question stays until the user chooses, also when the window
// is asked for something else meanwhile (a quick add from a link, say). It
// may come while the user types: it opens with no choice button holding the
// keys, and Space or Return pressed into it choose nothing.
TEST_F(TodayAnalyticsQuestion, StaysUpUntilAChoiceAndTakesNoStrayKeys)
{
    auto view = std::make_unique<TodayView>(*model);
    view->show();
    show();
    auto* sheet = view->findChild<SheetHost*>(QStringLiteral("today.sheet.analytics"));
    ASSERT_NE(sheet, nullptr);
    model->setAnalyticsPromptReady(true);
    clock.advance(std::chrono::milliseconds(1000));
    settle();
    ASSERT_TRUE(model->showsAnalyticsChoice());
    ASSERT_TRUE(sheet->isPresented());

    QDialog* dialog = sheet->dialog();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QWidget* focused = dialog->focusWidget();
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        EXPECT_NE(focused, button) << button->objectName().toStdString();
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(focused ? focused : dialog, key);
    settle();
    EXPECT_FALSE(preferences->analyticsChoice().has_value());
    EXPECT_TRUE(sheet->isPresented());

    model->setAnalyticsPromptReady(false);
    clock.advance(std::chrono::milliseconds(2000));
    settle();
    EXPECT_TRUE(model->showsAnalyticsChoice());
    EXPECT_TRUE(sheet->isPresented()) << "stays while the window is busy";
    runTask(preferences->setAnalyticsChoice(true));
    settle();
    EXPECT_FALSE(sheet->isPresented());
    view.reset();
}

// The screen frame: the off-line capsule over the day, the Refresh key that
// reads the people again, the habits and money after the day's sections and
// its empty text, and the own status with the user's figure.
TEST_F(TodayModelTest, TheListRefreshesOnDemandUnderTheCapsule)
{
    TodayView view(*model);
    view.resize(460, 800);
    view.show();
    settle();
    view.refreshNow();
    auto* header = view.findChild<SyncStatusHeader*>();
    ASSERT_NE(header, nullptr);
    EXPECT_NE(header->pill(), nullptr);
    EXPECT_TRUE(header->content()->isAncestorOf(view.findChild<QScrollArea*>(QStringLiteral("today.list"))));

    QLayout* column = view.findChild<QWidget*>(QStringLiteral("today.column"))->layout();
    QWidget* empty = view.findChild<QWidget*>(QStringLiteral("today.empty"));
    QWidget* habits = view.findChild<QWidget*>(QStringLiteral("today.habits"));
    QWidget* status = view.findChild<QWidget*>(QStringLiteral("today.status"));
    ASSERT_TRUE(empty && habits && status);
    EXPECT_LT(column->indexOf(status->parentWidget()), column->indexOf(empty));
    EXPECT_LT(column->indexOf(empty), column->indexOf(habits));
    EXPECT_EQ(status->findChild<QLabel*>(QStringLiteral("today.ownStatus.text"))->text(), QStringLiteral("Nothing"));

    const int before = service.count(around);
    const int day = service.count(calendar);
    const int syncs = engine->syncs;
    auto* refresh = view.findChild<QShortcut*>(QStringLiteral("today.refresh"));
    ASSERT_NE(refresh, nullptr);
    Q_EMIT refresh->activated();
    settle();
    EXPECT_EQ(engine->syncs, syncs + 1);
    EXPECT_EQ(service.count(calendar), day + 1) << "the day is read again";
    EXPECT_EQ(service.count(around), before + 1) << "the people are read again";
}

// Beside the pixel world the Refresh key syncs and reads nothing else.
TEST_F(TodayModelTest, TheWorldBoardRefreshKeyOnlySyncs)
{
    show();
    const std::unique_ptr<TodayView> view = worldToday();
    ASSERT_NE(view->findChild<WorldCard*>(), nullptr);
    const int people = service.count(around);
    const int day = service.count(calendar);
    const int syncs = engine->syncs;
    auto* refresh = view->findChild<QShortcut*>(QStringLiteral("today.refresh"));
    ASSERT_NE(refresh, nullptr);
    Q_EMIT refresh->activated();
    settle();
    EXPECT_EQ(engine->syncs, syncs + 1);
    EXPECT_EQ(service.count(calendar), day);
    EXPECT_EQ(service.count(around), people);
}

// Switching the pixel world on in the settings swaps the layout at once;
// with the guide switched off, the mascot shows its own hint.
TEST_F(TodayModelTest, ThePixelSwitchAndTheMascotAnswerAtOnce)
{
    worldHome.id = QStringLiteral("s1");
    worldHome.owner = {QStringLiteral("user"), QStringLiteral("me")};
    worldHome.kind = QStringLiteral("home");
    worldHome.name = QStringLiteral("Flat");
    data->store().saveSpaces({worldHome});
    TodayView view(*model);
    view.resize(460, 800);
    view.show();
    settle();
    view.refreshNow();
    EXPECT_EQ(view.findChild<WorldCard*>(), nullptr);
    PixelWorldSetting::setEnabled(true);
    settle();
    auto* card = view.findChild<WorldCard*>();
    ASSERT_NE(card, nullptr);

    model->setGuideState(GuideState{false, {}});
    Q_EMIT card->scene()->vovuvadoClicked();
    settle();
    EXPECT_FALSE(model->showsGuide());
    EXPECT_NE(card->scene()->findChild<QMessageBox*>(QStringLiteral("world.vovuvadoHint")), nullptr);
    model->setGuideState(GuideState{true, {}});
    Q_EMIT card->scene()->vovuvadoClicked();
    EXPECT_TRUE(model->showsGuide());
    PixelWorldSetting::setEnabled(false);
}

// As the screen opens, the due rows rise one after another, each by its
// place in its section; the section itself stays put, so no row moves
// twice. Coming back later shows them in place.
TEST_F(TodayModelTest, DueRowsRiseOneByOneWithinTheirSection)
{
    for (const QString& id : {QStringLiteral("late1"), QStringLiteral("late2"), QStringLiteral("late3")})
        data->store().upsertItem(task(id, clock.now().addDays(-1)));
    show();
    AfterFirstPaint::painted();
    const bool animated = Animations::enabled();
    Animations::setEnabled(true);
    TodayView view(*model);
    view.resize(520, 1200);
    view.show();
    view.refreshNow();
    settle();
    auto* section = view.findChild<TodayItemsSection*>(QStringLiteral("today.due.overdue"));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->graphicsEffect(), nullptr);
    EXPECT_EQ(section->findChild<RiseIn*>(QString(), Qt::FindDirectChildrenOnly), nullptr);
    const RiseRows* rise = RiseRows::of(section->list());
    ASSERT_NE(rise, nullptr);
    EXPECT_TRUE(rise->isRising());
    EXPECT_DOUBLE_EQ(rise->look(0).offset, Motion::riseOffset);
    clock.advance(Motion::riseDelay(1) + Motion::riseDuration);
    EXPECT_DOUBLE_EQ(rise->look(0).opacity, 1.0);
    EXPECT_LT(rise->look(2).opacity, 1.0) << "the third row is still on its way";
    clock.advance(std::chrono::seconds(2));
    EXPECT_FALSE(rise->isRising());

    // Back on the screen within the window of a new appearance: in place.
    view.hide();
    view.show();
    settle();
    EXPECT_FALSE(rise->isRising());
    Animations::setEnabled(animated);
}

}  // namespace today_model_test

namespace today_model_test {

// What the timeline section shows of a line: the first page of now and
// next, how many those runs hold, and how many are past.
struct Shown {
    QStringList ahead;
    qsizetype aheadCount = 0;
    qsizetype pastCount = 0;
    bool operator==(const Shown&) const = default;
};

Shown shown(const TodayTimeline::Line& line)
{
    Shown result;
    for (const TodayTimeline::Entry& entry : (line.now + line.next).mid(0, TodayRules::dueRowsPage))
        result.ahead.append(entry.key);
    result.aheadCount = line.aheadCount();
    result.pastCount = line.pastCount();
    return result;
}

// The first row ahead is done: it goes to the past, where `expected` then shows it.
void completeFirstAhead(AppData& data, Shown& expected)
{
    const QString done = expected.ahead.first().section(u':', 0, 0);
    ASSERT_TRUE(data.setCompleted(*data.store().item(done), true));
    expected.ahead.removeFirst();
    --expected.aheadCount;
    ++expected.pastCount;
}

// A long day waits for the first paint behind the timeline's first lines;
// the whole day then shows the same, and an edit made before it is kept.
TEST_F(TodayModelTest, TheTimelinesFirstLinesHandOverToTheWholeDay)
{
    const QDateTime dayStart = Calendar::utc().startOfDay(clock.now());
    QList<Item> items;
    for (int i = 0; i < 150; ++i)
        items.append(task(QStringLiteral("t%1").arg(i, 3, 10, QLatin1Char('0')), dayStart.addSecs(60 * (5 * i + 1))));
    for (const Item& item : items)
        data->store().upsertItem(item);
    clock.setNow(dayStart.addSecs(3600 * 4));
    for (const bool edits : {false, true}) {
        model = std::make_unique<TodayModel>(*data, Calendar::utc());
        AfterFirstPaint::beginWaiting();
        show();
        const Shown first = shown(model->dayLine());
        EXPECT_LT(model->timeline()->local().size(), items.size()) << edits;
        Shown expected = first;
        if (edits) {
            completeFirstAhead(*data, expected);
            settle();
            EXPECT_EQ(shown(model->dayLine()).aheadCount, expected.aheadCount);
        }
        AfterFirstPaint::painted();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->items()->isLoading(); }, eventWaitMs)) << edits;
        // The whole day follows the list on a timer of its own.
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->timeline()->local().size() == items.size(); }, eventWaitMs))
            << edits;
        settle();
        const Shown whole = shown(model->dayLine());
        EXPECT_EQ(whole.ahead.mid(0, expected.ahead.size()), expected.ahead) << edits;
        EXPECT_EQ(whole.aheadCount, expected.aheadCount) << edits;
        EXPECT_EQ(whole.pastCount, expected.pastCount) << edits;
        if (!edits) {
            EXPECT_EQ(whole, first);
        }
    }
}

// With motion the content's reads wait for the start's first frame, and
// its first lines are read aside from the turn after it: they show what the
// window's own read after the frame shows, and an item changed before the
// frame still shows changed.
TEST_F(TodayModelTest, TheFirstLinesReadAsideShowWhatTheStoreHoldsAfterTheFirstFrame)
{
    const QDateTime dayStart = Calendar::utc().startOfDay(clock.now());
    for (int i = 0; i < 150; ++i)
        data->store().upsertItem(task(QStringLiteral("t%1").arg(i, 3, 10, QLatin1Char('0')), dayStart.addSecs(60 * (5 * i + 1))));
    clock.setNow(dayStart.addSecs(3600 * 4));
    const bool animated = Animations::enabled();
    for (const bool edits : {false, true}) {
        // Without motion the first lines are read at once, on the window's connection.
        Animations::setEnabled(false);
        model = std::make_unique<TodayModel>(*data, Calendar::utc());
        AfterFirstPaint::beginWaiting();
        show();
        Shown expected = shown(model->dayLine());
        ASSERT_FALSE(expected.ahead.isEmpty());
        AfterFirstPaint::painted();
        settle();

        model = std::make_unique<TodayModel>(*data, Calendar::utc());
        AfterFirstPaint::beginWaiting();
        Animations::setEnabled(true);
        model->appear();
        // Motion goes off again before the loop turns: nothing else here is to animate.
        Animations::setEnabled(animated);
        settle();
        ASSERT_NE(model->timeline(), nullptr);
        EXPECT_TRUE(model->timeline()->local().isEmpty()) << edits;
        if (edits) {
            completeFirstAhead(*data, expected);
            settle();
        }
        AfterFirstPaint::painted();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model->timeline()->local().isEmpty(); }, eventWaitMs)) << edits;
        const Shown first = shown(model->dayLine());
        EXPECT_EQ(first.ahead.mid(0, expected.ahead.size()), expected.ahead) << edits;
        EXPECT_EQ(first.aheadCount, expected.aheadCount) << edits;
        EXPECT_EQ(first.pastCount, expected.pastCount) << edits;
        settle();
    }
}

// With motion every section of the column rises in from nothing, so a
// start's first frame is drawn without them and they are built on the turn
// after it; without motion they are built for that frame.
TEST_F(TodayModelTest, TheColumnsSectionsFollowTheFirstFrameWhenTheyRiseIn)
{
    data->store().upsertItem(task(QStringLiteral("late"), clock.now().addDays(-1)));
    show();
    const bool animated = Animations::enabled();
    const auto overdue = [](const TodayView& view) {
        return view.findChild<TodayItemsSection*>(QStringLiteral("today.due.overdue")) != nullptr;
    };
    AfterFirstPaint::beginWaiting();
    Animations::setEnabled(false);
    TodayView still(*model);
    still.refreshNow();
    EXPECT_TRUE(overdue(still));
    Animations::setEnabled(true);
    TodayView rising(*model);
    rising.refreshNow();
    rising.refreshNow();
    // Motion goes off again before the loop turns: nothing else of the
    // program here is to animate.
    Animations::setEnabled(animated);
    EXPECT_FALSE(overdue(rising));
    AfterFirstPaint::painted();
    EXPECT_TRUE(QTest::qWaitFor([&] { return overdue(rising); }, eventWaitMs));
    // A later pass builds them at once.
    rising.refreshNow();
    EXPECT_TRUE(overdue(rising));
}

// The list (the pixel world off) starts with the first-task guide and the
// own status; the board's cards, the free-now row, the voice inbox line and
// the brain-dump card are the board's alone, also on an empty day.
TEST_F(TodayModelTest, TheListHoldsNoneOfTheBoardsCards)
{
    TodayView view(*model);
    view.resize(460, 800);
    view.show();
    settle();
    view.refreshNow();
    ASSERT_NE(view.findChild<QLabel*>(QStringLiteral("today.empty")), nullptr);
    for (const char* name : {"today.reentry", "today.dumpCard", "voice.inboxInline"})
        EXPECT_EQ(view.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(view.findChild<FreeNowLine*>(), nullptr);
    auto* ai = view.findChild<AiLostCard*>();
    EXPECT_TRUE(!ai || !ai->isVisibleTo(&view));
    auto* mine = view.findChild<QWidget*>(QStringLiteral("today.mineOnly"));
    ASSERT_NE(mine, nullptr);
    QWidget* column = view.findChild<QWidget*>(QStringLiteral("today.column"));
    QStringList shown;
    for (int at = 0; at < column->layout()->count(); ++at) {
        QWidget* section = column->layout()->itemAt(at)->widget();
        if (section && section->isVisibleTo(&view))
            shown.append(section == mine->parentWidget() ? QStringLiteral("status") : section->objectName());
    }
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QStringLiteral("status")) << shown.join(',').toStdString();
}

// The brain dump leads the title row's actions on every day, a planned one
// included, and opens the brain-dump sheet at once. The guide is the
// mascot's, not the row's.
TEST_F(TodayModelTest, TheTitleRowLeadsWithTheBrainDumpOnEveryDay)
{
    data->store().upsertItem(task(QStringLiteral("late1"), clock.now().addDays(-1)));
    TodayView view(*model);
    view.resize(460, 800);
    view.show();
    settle();
    auto* row = view.findChild<QWidget*>(QStringLiteral("today.titleRow"));
    ASSERT_NE(row, nullptr);
    QStringList order;
    for (int i = 0; i < row->layout()->count(); ++i) {
        if (QWidget* shown = row->layout()->itemAt(i)->widget())
            order.append(shown->objectName());
    }
    // The quests lead the actions; these five are the whole toolbar.
    EXPECT_EQ(order, (QStringList{"today.title", "today.dailies", "today.toolbar.dump", "today.profile", "energy.chip",
                                  "today.search"}));

    auto* dump = row->findChild<QToolButton*>(QStringLiteral("today.toolbar.dump"));
    ASSERT_NE(dump, nullptr);
    EXPECT_FALSE(dump->accessibleName().isEmpty());
    QTest::mouseClick(dump, Qt::LeftButton);
    EXPECT_TRUE(data->router().showsDump());
}

// A guest with no task yet meets the first-task guide sliding in, unless
// motion is calm: then it stands in place from the start.
TEST_F(TodayModelTest, TheFirstTaskGuideSlidesInOnlyWhileMotionIsFree)
{
    const bool animated = Animations::enabled();
    Animations::setEnabled(true);
    MacSceneState::shared().setActive(true);
    std::unique_ptr<AppData> local = guest();
    HintsModel hints(*defaults);
    runTask(hints.load(local->client(), local->userId()));
    const struct {
        const char* what;
        bool desktopStill;
        bool lessMotion;
        bool slides;
    } cases[] = {
        {"motion free", false, false, true},
        {"the desktop's animations off", true, false, false},
        {"less motion", false, true, false},
    };
    for (const auto& c : cases) {
        defaults->remove(QStringLiteral("first-task-guide.") + local->userId());
        InMemoryDesktopMotion desktop;
        desktop.setAnimationsOff(c.desktopStill);
        AppPreferences preferences(*defaults, clock);
        preferences.setBehavior(QStringLiteral("lessMotion"), c.lessMotion, std::nullopt);
        CalmMotionRoot root(preferences, desktop);
        TodayModel today(*local, Calendar::utc());
        QWidget window;
        hints.provide(&window);
        auto* view = new TodayView(today, &window);
        window.resize(460, 800);
        view->resize(460, 800);
        window.show();
        settle();
        view->refreshNow();
        settle();
        auto* guide = view->findChild<FirstTaskGuide*>();
        ASSERT_NE(guide, nullptr) << c.what;
        ASSERT_TRUE(guide->isVisible()) << c.what;
        EXPECT_EQ(guide->findChild<QPropertyAnimation*>() != nullptr, c.slides) << c.what;
    }
    Animations::setEnabled(animated);
}

}  // namespace today_model_test
