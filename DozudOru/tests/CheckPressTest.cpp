/*
 * Replays mouse presses on item rows in the real views and tells a press that completes a task
 * from one that opens it. The fixture seeds one space with three tasks, counts path changes of the
 * router and asks the row delegate where the check and the title are painted, so a click can be
 * aimed at them. A press is judged by two readings: whether the stored item is done, and whether
 * an opening counter moved. That counter is the router's where opening changes a path, and a
 * test's own where the view gets a callback.
 */
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/circles/MemberTasksSheet.h"
#include "DozudOru/items/ItemRowDelegate.h"
#include "DozudOru/root/search/SearchModel.h"
#include "DozudOru/root/search/SearchView.h"
#include "DozudOru/spaces/SmartListView.h"
#include "DozudOru/spaces/SpaceItemsView.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/today/TodayItemsSection.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodayView.h"
#include "DozudOru/world/PlaceSheet.h"
#include "ZazorKit/session/Session.h"
#include "store/LocalStore.h"
#include "testing/InMemorySecretStore.h"

#include <QtCore/QDeadlineTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

using namespace app_data_fixture;
using namespace std::chrono_literals;

namespace check_press_test {

// Pressing the check of a row completes its item and opens nothing, in
// every list that shows item rows; a press on the title still opens it.
class CheckPress : public AppDataTest {
protected:
    // Released in TearDown and replaced midway by the test of the sections and the board, so a
    // view built on it has to be gone by then.
    std::unique_ptr<AppData> data;
    // Not reset during a test, so the press helpers compare it with a reading taken just before
    // the click.
    int routes = 0;

    void SetUp() override
    {
        AppDataTest::SetUp();
        // The answers are in place before the account is opened, so a request to one of these
        // endpoints from then on gets an empty but well-formed body.
        service.answer("GET /api/v1/me/presence/around", 200, R"({"people":[]})");
        service.answer("GET /api/v1/me/activity", 200, R"({"items":[]})");
        service.answer("GET /api/v1/circles", 200, R"({"items":[]})");
        service.answer("GET /api/v1/calendar", 200, R"({"entries":[],"external":[]})");
        service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");
        data = account(QStringLiteral("me"));
        // The space is stored ahead of the tasks, which name it by its id "flat".
        data->store().saveSpaces({island()});
        // Read once, so the due times are offsets from the same instant.
        const QDateTime now = clock.now();
        // Due later today, later this week, and with no date at all.
        for (const auto& [id, due] : {std::pair{"today", std::optional<QDateTime>(now.addSecs(3 * 3600))},
                                      std::pair{"thursday", std::optional<QDateTime>(now.addDays(3))},
                                      std::pair{"undated", std::optional<QDateTime>()}})
            data->store().upsertItem(task(id, due));
        // Connected after the seeding, so the count starts with what a test does.
        connect();
    }
    void TearDown() override
    {
        // The account goes while the base fixture is still up, the reverse of the order in SetUp.
        data.reset();
        AppDataTest::TearDown();
    }
    // Listens to the router of the account held at this moment, so replacing the account calls for
    // another connect().
    void connect()
    {
        QObject::connect(&data->router(), &AppRouter::pathChanged, [this] { ++routes; });
    }

    // Owned by "me", the user the account is opened for. Views that take a space get an equal copy
    // built here, not the stored one.
    static Space island()
    {
        Space space;
        space.id = QStringLiteral("flat");
        space.owner = {QStringLiteral("user"), QStringLiteral("me")};
        space.kind = QStringLiteral("home");
        space.name = QStringLiteral("Flat");
        return space;
    }
    // Created by and assigned to "me", which lets the same task appear in the assigned list and in
    // the member's sheet. The title is "Task " plus the id, which is what the search test relies
    // on when it types "task".
    Item task(const QString& id, const std::optional<QDateTime>& due) const
    {
        Item item{.id = id, .spaceId = QStringLiteral("flat"), .title = QStringLiteral("Task ") + id, .dueAt = due};
        item.createdBy = QStringLiteral("me");
        item.assigneeId = QStringLiteral("me");
        item.createdAt = item.updatedAt = clock.now().addDays(-2);
        return item;
    }
    // Reads the store and not the view, so a row that merely looks checked does not pass. A
    // missing item counts as not done.
    bool done(const QString& id) const
    {
        const std::optional<Item> item = data->store().item(id);
        return item && item->isDone();
    }

    // Where the check and the title of the row of `id` are drawn in `list`.
    struct Spots {
        QPoint check;
        QPoint title;
    };
    // Takes the points from the delegate's own layout, so the presses follow the painted row if
    // its measures change. Gives nothing when the list has another kind of delegate or no row for
    // the id; the section lookup uses that as its test of whether a section shows the task.
    static std::optional<Spots> spots(QAbstractItemView* list, const QString& id)
    {
        auto* delegate = qobject_cast<ItemRowDelegate*>(list->itemDelegate());
        if (!delegate)
            return std::nullopt;
        QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            const std::optional<ItemRow> shown = delegate->rowOf(index);
            // An index the delegate has no item row for is passed over, so other kinds of rows may
            // stand between the tasks.
            if (!shown || shown->item().id != id)
                continue;
            // Scrolling comes before visualRect, whose result depends on the scroll position;
            // otherwise the point could lie outside the viewport and the click would miss the row.
            list->scrollTo(index);
            const ItemRow::Layout layout = shown->layout(list->visualRect(index));
            return Spots{layout.check.center(), layout.title.center()};
        }
        return std::nullopt;
    }
    // Presses the check of `id` in `list`: true when it completed the item
    // and opened nothing.
    bool pressCheck(QAbstractItemView* list, const QString& id, const std::function<int()>& opened)
    {
        const std::optional<Spots> at = spots(list, id);
        EXPECT_TRUE(at.has_value()) << id.toStdString();
        // EXPECT_TRUE lets the function go on, so the empty case needs its own exit before the
        // point is read.
        if (!at)
            return false;
        const int before = opened();
        // The rows are painted and have no widgets of their own, so the click goes to the
        // viewport, in whose coordinates visualRect is given.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at->check);
        settle();
        EXPECT_TRUE(done(id)) << id.toStdString();
        EXPECT_EQ(opened(), before) << id.toStdString() << ": the check opened the item";
        // The outcome is returned as well as expected, so that a caller can add the name of the
        // list or section to the failure.
        return done(id) && opened() == before;
    }
    // A press on the title of `id` opens it.
    void pressTitle(QAbstractItemView* list, const QString& id, const std::function<int()>& opened)
    {
        const std::optional<Spots> at = spots(list, id);
        // A failed ASSERT leaves this helper alone; the test that called it carries on.
        ASSERT_TRUE(at.has_value()) << id.toStdString();
        const int before = opened();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at->title);
        settle();
        // Exactly one more: a press that opened the task twice would fail too.
        EXPECT_EQ(opened(), before + 1) << id.toStdString();
    }
    // Hands out a function and not a number, because the helpers read the count both before and
    // after the click.
    std::function<int()> routed()
    {
        return [this] { return routes; };
    }
    // In Today's list layout the tasks are painted rows of its sections.
    void pressSectionRow(TodayView& view, const QString& id)
    {
        for (TodayItemsSection* section : view.findChildren<TodayItemsSection*>()) {
            // Visibility is asked relative to the view, so a section hidden inside it is skipped
            // even if its list still holds the task.
            if (!section->isVisibleTo(&view) || !spots(section->list(), id))
                continue;
            // The title is pressed while the task is still open. The path is then cleared, so an
            // empty path after the check shows that nothing was opened.
            pressTitle(section->list(), id, routed());
            data->router().setPath(AppTab::today, {});
            EXPECT_TRUE(pressCheck(section->list(), id, routed())) << section->objectName().toStdString();
            EXPECT_TRUE(data->router().todayPath().isEmpty());
            return;
        }
        ADD_FAILURE() << "no section shows " << id.toStdString();
    }
    // On the board they are island rows, whose check and title are buttons.
    void pressIslandRow(TodayView& view, const QString& id)
    {
        auto* open = view.findChild<QAbstractButton*>(QStringLiteral("item.open.") + id);
        auto* check = view.findChild<QAbstractButton*>(QStringLiteral("item.toggle.") + id);
        // The order of the conditions matters: a button that was not found ends the test of them
        // before isVisibleTo is called on it.
        ASSERT_TRUE(open && check && check->isVisibleTo(&view)) << "no board row shows " << id.toStdString();
        const int before = routes;
        QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
        settle();
        EXPECT_EQ(routes, before + 1) << id.toStdString();
        data->router().setPath(AppTab::today, {});
        // Counted anew, since clearing the path may itself be a path change. If the title took the
        // count from 0 to 1 and the clearing to 2, the check has to leave it at 2.
        const int opened = routes;
        QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
        settle();
        EXPECT_TRUE(done(id)) << id.toStdString();
        EXPECT_EQ(routes, opened) << id.toStdString() << ": the check opened the item";
        EXPECT_TRUE(data->router().todayPath().isEmpty());
    }
};

TEST_F(CheckPress, TodaysSectionsAndBoard)
{
    for (const bool world : {false, true}) {
        SCOPED_TRACE(world ? "board" : "sections");
        // Set before the account and the view are built, so both start out with the layout under
        // test.
        defaults->setValue("world.pixel.enabled", world);
        data.reset();
        data = account(QStringLiteral("me"));
        connect();
        // Both tasks are written afresh, because the first pass of the loop marks them done.
        data->store().upsertItem(task(QStringLiteral("thursday"), clock.now().addDays(3)));
        data->store().upsertItem(task(QStringLiteral("undated"), std::nullopt));
        // A UTC calendar keeps the day boundaries independent of the machine's time zone.
        TodayModel model(*data, Calendar::utc());
        TodayView view(model);
        view.resize(520, 1400);
        view.show();
        model.appear();
        settle();
        view.refreshNow();
        QStringList pressed;
        // Later this week and the tasks without a date (a task due later
        // today is a row of the timeline, which has no check).
        for (const QString& id : {QStringLiteral("thursday"), QStringLiteral("undated")}) {
            if (world)
                pressIslandRow(view, id);
            else
                pressSectionRow(view, id);
            // HasFailure covers the whole test so far, so after one failed press no later id is
            // added, not even in the second pass, and the size check below fails as well.
            if (!HasFailure())
                pressed.append(id);
            // Completing a task changes what the view shows, so it is brought up to date before
            // the next row is looked up.
            settle();
            view.refreshNow();
        }
        EXPECT_EQ(pressed.size(), 2) << pressed.join(' ').toStdString();
    }
}

TEST_F(CheckPress, AnIslandAndTheSmartLists)
{
    {
        // The block ends the life of this view before the lists below are built on the same
        // account.
        SpaceItemsView view(island(), *data);
        view.resize(600, 800);
        view.show();
        settle();
        pressTitle(view.list(), QStringLiteral("today"), routed());
        EXPECT_TRUE(pressCheck(view.list(), QStringLiteral("today"), routed()));
    }
    for (const SmartList list : {SmartList::all, SmartList::assignedToMe}) {
        SmartListView view(list, *data);
        view.resize(600, 800);
        view.show();
        settle();
        // Each list presses a task that is still open: "today" was completed in the island above,
        // and the first list completes "thursday".
        const QString id = list == SmartList::all ? QStringLiteral("thursday") : QStringLiteral("undated");
        pressTitle(view.list(), id, routed());
        EXPECT_TRUE(pressCheck(view.list(), id, routed())) << list.rawValue().toStdString();
    }
}

TEST_F(CheckPress, AMembersTasksAndAPlace)
{
    // These two views report an opened task through a callback, so the presses are measured by
    // this counter and not by the router's.
    int opened = 0;
    const auto count = [&opened] { return opened; };
    MemberPresence me;
    me.userId = QStringLiteral("me");
    me.name = QStringLiteral("Me");
    {
        MemberTasksSheet sheet(*data, me, QString(), [&opened](const Item&) { ++opened; });
        sheet.resize(520, 600);
        sheet.show();
        auto* list = sheet.findChild<QListView*>(QStringLiteral("memberTasks.list"));
        ASSERT_NE(list, nullptr);
        // The check and the title are pressed on different tasks, so the title press does not
        // depend on what the list does with a completed one.
        EXPECT_TRUE(pressCheck(list, QStringLiteral("today"), count));
        pressTitle(list, QStringLiteral("thursday"), count);
    }
    // The place is handed its items directly. The dereference relies on SetUp having stored
    // "undated".
    const QList<Item> items{*data->store().item(QStringLiteral("undated"))};
    PlaceSheet place(*data, island(), QStringLiteral("garden"), items, [&opened](const Item&) { ++opened; }, {});
    place.resize(520, 700);
    place.show();
    auto* list = place.findChild<QListView*>(QStringLiteral("place.items"));
    ASSERT_NE(list, nullptr);
    pressTitle(list, QStringLiteral("undated"), count);
    EXPECT_TRUE(pressCheck(list, QStringLiteral("undated"), count));
}

TEST_F(CheckPress, Search)
{
    // The secrets are kept in memory, so the session does not need the system's own store.
    Session session(KeychainStore(QStringLiteral("tokens"), false, std::make_shared<InMemorySecretStore>()),
                    defaults.get(), [this](ZazorClient::Auth) { return client(); }, clock);
    int dismissed = 0;
    SearchView view(*data, session, [&dismissed] { ++dismissed; });
    view.resize(620, 600);
    view.show();
    QTest::keyClicks(view.findChild<QLineEdit*>(QStringLiteral("search.field")), QStringLiteral("task"));
    const auto searched = [&view, this] {
        // Moves the test clock for work that is timed by it, then handles events until the model
        // stops searching. The limit of five seconds is real time; running into it is not reported
        // here and is left to the checks that follow.
        clock.advance(150ms);
        const QDeadlineTimer deadline(5000);
        while (view.model()->isSearching() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        settle();
    };
    searched();
    auto* row = view.findChild<QAbstractButton*>(QStringLiteral("search.item.today"));
    ASSERT_NE(row, nullptr);
    // The round mark shows the state; a press on it opens the task.
    auto* mark = row->findChild<QWidget*>(QStringLiteral("search.row.mark"));
    ASSERT_NE(mark, nullptr);
    // With no point given, the click lands in the centre of the mark.
    QTest::mouseClick(mark, Qt::LeftButton);
    settle();
    EXPECT_FALSE(done(QStringLiteral("today")));
    // Absolute counts work here, since nothing earlier in this test changes the path or dismisses
    // the search.
    EXPECT_EQ(routes, 1);
    EXPECT_EQ(dismissed, 1);

    // Searched once more after the dismissal, and the row is looked up again instead of trusting
    // widgets from the earlier results.
    searched();
    row = view.findChild<QAbstractButton*>(QStringLiteral("search.item.thursday"));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
    // Read with no settling in between, so opening and dismissing have to happen within the click
    // itself.
    EXPECT_EQ(routes, 2);
    EXPECT_EQ(dismissed, 2);
}

}  // namespace check_press_test
