#include "DozudOru/app/AppRouter.h"
#include "DozudOru/calendar/SpacesCache.h"
#include "DozudOru/talk/TalkEntryLine.h"
#include "DozudOru/circles/FreeNowLine.h"
#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/root/motion/RiseIn.h"
#include "DozudOru/root/motion/RiseWindow.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "DozudOru/tests/PreferencesFixture.h"
#include "DozudOru/today/TodayActivityTitle.h"
#include "DozudOru/today/TodayItemsSection.h"
#include "DozudOru/today/TodayTaskCard.h"
#include "DozudOru/today/TodayTimelineCard.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/islands/IslandTaskRow.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/islands/PressStyle.h"
#include "DozudOru/today/TodayModel.h"
#include "DozudOru/today/TodayTimelineRow.h"
#include "DozudOru/today/TodayCardRow.h"
#include "DozudOru/today/TodayView.h"
#include "DozudOru/world/TodayHeaderBar.h"
#include "DozudOru/world/PixelWorldView.h"
#include "DozudOru/world/SceneFade.h"
#include "DozudOru/world/WorldCard.h"
#include "design-system/Appearance.h"
#include "design-system/Theme.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SpringValue.h"
#include "platform/async/AfterFirstPaint.h"
#include "store/LocalStore.h"
#include "testing/WaitFor.h"

#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

using namespace app_data_fixture;

namespace today_board_test {

// The Today board while the pixel world is on: two islands, an overdue task
// on one and a task due later today on the other, one later this week, one
// beyond the week, and a completion on each island today.
class TodayBoardTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<TodayModel> model;
    std::unique_ptr<TodayView> view;
    std::unique_ptr<AnalyticsConsent> consent;
    std::unique_ptr<AnalyticsTracker> tracker;
    std::unique_ptr<AppPreferences> preferences;

    void SetUp() override
    {
        AppDataTest::SetUp();
        service.answer("GET /api/v1/me/presence/around", 200, R"({"people":[]})");
        service.answer("GET /api/v1/me/activity", 200, QStringLiteral(R"({"items":[%1,%2]})")
                                                          .arg(done("a1", "Watered", "flat"), done("a2", "Filed", "work"))
                                                          .toUtf8());
        service.answer("GET /api/v1/circles", 200, R"({"items":[]})");
        service.answer("GET /api/v1/calendar", 200, R"({"entries":[],"external":[]})");
        service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");
        defaults->setValue("world.pixel.enabled", true);
        data = account(QStringLiteral("me"));
        data->store().saveSpaces({island("flat", "Flat"), island("work", "Work")});
        const QDateTime now = clock.now();
        for (const auto& [id, space, due] : {std::tuple{"overdue", "flat", now.addSecs(-3600)},
                                             std::tuple{"today", "work", now.addSecs(3600 * 3)},
                                             std::tuple{"thursday", "flat", now.addDays(3)},
                                             std::tuple{"nextMonth", "work", now.addDays(20)}})
            data->store().upsertItem(task(id, space, due));
        model = std::make_unique<TodayModel>(*data, Calendar::utc());
    }
    void TearDown() override
    {
        view.reset();
        model.reset();
        if (preferences)
            data->setPreferences(nullptr);
        data.reset();
        preferences.reset();
        tracker.reset();
        consent.reset();
        AppDataTest::TearDown();
    }

    // The user's preferences, which hold the behaviour switch "worldOnToday".
    AppPreferences& usePreferences()
    {
        preferences_fixture::makePreferences(*defaults, clock, consent, tracker, preferences);
        data->setPreferences(preferences.get());
        return *preferences;
    }

    static Space island(const QString& id, const QString& name)
    {
        Space space;
        space.id = id;
        space.owner = {QStringLiteral("user"), QStringLiteral("me")};
        space.kind = QStringLiteral("home");
        space.name = name;
        return space;
    }
    Item task(const QString& id, const QString& space, const QDateTime& due) const
    {
        Item item{.id = id, .spaceId = space, .title = id, .dueAt = due};
        item.createdBy = QStringLiteral("me");
        item.createdAt = clock.now().addDays(-2);
        item.updatedAt = item.createdAt;
        return item;
    }
    QString done(const QString& key, const QString& title, const QString& space) const
    {
        return QStringLiteral(R"({"key":"%1","kind":"done","itemId":"%1","title":"%2","spaceId":"%3","by":"me","at":"%4"})")
            .arg(key, title, space, clock.now().addSecs(-600).toString(Qt::ISODate));
    }

    void show()
    {
        view = std::make_unique<TodayView>(*model);
        view->resize(520, 1400);
        view->show();
        model->appear();
        // The board's lists are the items model's: they fill once it has the list.
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->items() && !model->isLoading(); }, eventWaitMs));
        settle();
        view->refreshNow();
    }
    void refresh()
    {
        settle();
        view->refreshNow();
    }
    // The item ids a card of the board lists, sorted, or none without that card.
    std::optional<QStringList> rows(const QString& card) const
    {
        auto* section = view->findChild<TodayTaskCard*>(card);
        if (!section || !section->isVisibleTo(view.get()))
            return std::nullopt;
        QStringList ids = section->shownIds();
        // Tasks made at one moment keep no order of their own.
        ids.sort();
        return ids;
    }
    QString text(const QString& name) const
    {
        auto* label = view->findChild<QLabel*>(name);
        return label && label->isVisibleTo(view.get()) ? label->text() : QString();
    }
    QStringList timelineTitles() const
    {
        QStringList titles;
        for (TodayTimelineRow* row : view->findChildren<TodayTimelineRow*>("today.board.timeline.row"))
            titles.append(row->entry().title);
        return titles;
    }
    QStringList activityTitles() const
    {
        QStringList titles;
        for (TodayActivityTitle* line : view->findChildren<TodayActivityTitle*>(QStringLiteral("today.activity.title")))
            if (line->isVisibleTo(view.get()))
                titles.append(line->text().section(QStringLiteral(" — "), 1));
        titles.sort();
        return titles;
    }
};

// Every list of the board follows the island chosen: the heading, the day,
// the timeline, later this week and what was completed today.
TEST_F(TodayBoardTest, ChoosingAnIslandNarrowsEverySection)
{
    show();
    EXPECT_EQ(text("today.board.heading"), "Today everywhere");
    // The task due later today is on the timeline, not in the day's list.
    EXPECT_EQ(rows("today.board.day"), QStringList{"overdue"});
    EXPECT_EQ(timelineTitles(), QStringList{"today"});
    EXPECT_EQ(rows("today.board.later"), QStringList{"thursday"});
    EXPECT_EQ(rows("today.future"), QStringList{"nextMonth"}) << "beyond the week, read apart from the list";
    EXPECT_EQ(activityTitles(), (QStringList{"Filed", "Watered"}));
    EXPECT_EQ(view->findChild<QWidget*>("today.day-empty"), nullptr);

    // The island's chip moves the world card there and narrows the board.
    QTest::mouseClick(view->findChild<IslandChip*>("today.chip.work"), Qt::LeftButton);
    EXPECT_EQ(model->worldIndex(), 1);
    EXPECT_EQ(model->islandFilter(), QStringLiteral("work"));
    refresh();
    EXPECT_EQ(text("today.board.heading"), "Today on “Work”");
    EXPECT_EQ(rows("today.board.day"), std::nullopt);
    EXPECT_EQ(view->findChild<QWidget*>("today.day-empty"), nullptr) << "the timeline takes the place";
    EXPECT_EQ(timelineTitles(), QStringList{"today"});
    EXPECT_EQ(rows("today.board.later"), std::nullopt);
    EXPECT_EQ(rows("today.future"), QStringList{"nextMonth"});
    EXPECT_EQ(activityTitles(), QStringList{"Filed"});

    model->setIslandFilter(QStringLiteral("flat"));
    refresh();
    EXPECT_EQ(rows("today.board.day"), QStringList{"overdue"});
    EXPECT_TRUE(timelineTitles().isEmpty());
    EXPECT_EQ(rows("today.board.later"), QStringList{"thursday"});
    EXPECT_EQ(rows("today.future"), std::nullopt);
    // A task saved for later on this island joins the card.
    data->store().upsertItem(task("autumn", "flat", clock.now().addDays(40)));
    refresh();
    // A section new to the column shows once the layout's queued show runs.
    settle();
    EXPECT_EQ(rows("today.future"), QStringList{"autumn"});

    // The board's sections rise into place as the screen opens.
    EXPECT_NE(RiseWindow::enclosing(view->findChild<QWidget*>("today.column")), nullptr);
    QWidget* heading = view->findChild<QLabel*>("today.board.heading")->parentWidget();
    EXPECT_NE(heading->findChild<RiseIn*>(QString(), Qt::FindDirectChildrenOnly), nullptr);

    // The heading's calendar button switches the window to the calendar.
    QTest::mouseClick(view->findChild<PressButton*>("today.board.calendar"), Qt::LeftButton);
    EXPECT_EQ(data->router().tab(), AppTab::calendar);
}

// The heading names the island only while the board's filter and the world
// card's island agree; the card's bar is empty once its island is gone,
// while the filter stays until the next switch.
TEST_F(TodayBoardTest, TheWorldCardsIslandNamesTheHeadingAndFillsItsBar)
{
    show();
    ASSERT_NE(view->findChild<WorldCard*>(), nullptr);
    EXPECT_EQ(text("world.card.name"), "Flat") << "the first island shows while nothing is filtered";
    QTest::mouseClick(view->findChild<IslandChip*>("today.chip.work"), Qt::LeftButton);
    refresh();
    EXPECT_EQ(text("world.card.name"), "Work");
    EXPECT_EQ(text("today.board.heading"), "Today on “Work”");

    // The islands change order: the card's place now holds another island.
    data->store().saveSpaces({island("work", "Work"), island("flat", "Flat")});
    refresh();
    EXPECT_EQ(text("world.card.name"), "Flat");
    EXPECT_EQ(text("today.board.heading"), "Today everywhere");

    // Fewer islands than the card's place: no island in view, no bar.
    data->store().saveSpaces({island("flat", "Flat")});
    refresh();
    EXPECT_EQ(model->currentSpace(), std::nullopt);
    EXPECT_EQ(text("world.card.name"), QString());
    EXPECT_FALSE(view->findChild<QToolButton*>("islands.enterHouse")->isVisibleTo(view.get()));
    EXPECT_EQ(model->islandFilter(), QStringLiteral("work"));
    EXPECT_EQ(text("today.board.heading"), "Today everywhere");
}

// Completing a task, and reopening it, moves the whole world board on its
// spring: the card and the board's column under or beside it, and the
// column alone with the world off Today. The fade is gone once the spring
// has run out, and with motion off the board changes at once.
TEST_F(TodayBoardTest, CompletingOrReopeningATaskMovesTheWorldBoardOnItsSpring)
{
    AppPreferences& preferences = usePreferences();
    for (const auto& [worldOnToday, width] : {std::pair{true, 520}, std::pair{true, 1200}, std::pair{false, 520}}) {
        SCOPED_TRACE(testing::Message() << "world on Today " << worldOnToday << ", " << width << " wide");
        preferences.setBehavior(QStringLiteral("worldOnToday"), worldOnToday, std::nullopt);
        show();
        view->resize(width, 1400);
        refresh();
        ASSERT_EQ(view->findChild<WorldCard*>() != nullptr, worldOnToday);
        QWidget* board = view->findChild<QWidget*>(QStringLiteral("today.page"));
        ASSERT_NE(board, nullptr);
        QWidget* column = view->findChild<QWidget*>(QStringLiteral("today.column"));
        ASSERT_NE(column, nullptr);
        const auto fade = [board] { return SceneFade::over(board); };
        EXPECT_EQ(fade(), nullptr) << "the first items bring no motion";
        std::optional<Item> overdue = data->store().item(QStringLiteral("overdue"));
        ASSERT_TRUE(overdue);
        // Completed, then reopened as the done item it has become.
        const auto toggle = [this, &overdue] {
            model->items()->toggleDone(*overdue);
            overdue->status = overdue->isDone() ? ItemStatus::open : ItemStatus::done;
            refresh();
        };
        Animations::setEnabled(true);
        for (const char* step : {"completed", "reopened"}) {
            SCOPED_TRACE(step);
            toggle();
            ASSERT_NE(fade(), nullptr);
            EXPECT_TRUE(fade()->geometry().contains(QRect(column->mapTo(board, QPoint()), column->size())
                                                        .intersected(board->rect())))
                << "over the board's column as well";
            if (auto* card = view->findChild<WorldCard*>()) {
                EXPECT_TRUE(fade()->geometry().contains(QRect(card->mapTo(board, QPoint()), card->size())));
            }
            QVariantAnimation& clock = fade()->value().animation();
            EXPECT_EQ(clock.duration(), int(SpringMotion{0.28, 0.85}.settle().count()));
            clock.setCurrentTime(clock.duration());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(fade(), nullptr);
        }
        Animations::setEnabled(false);
        toggle();
        EXPECT_EQ(fade(), nullptr);
        view.reset();
    }
}

// In the overview a tap on an island other than the one in the middle is
// an island switch, as the boat's pick is: the card leaves the overview for
// that island, lights its dot and names it, and the board takes its filter.
TEST_F(TodayBoardTest, ATapOnAnIslandInTheOverviewSwitchesToIt)
{
    show();
    auto* card = view->findChild<WorldCard*>();
    ASSERT_NE(card, nullptr);
    PixelWorldView* scene = card->scene();
    // Stepping back past the first island shows them all.
    scene->step(-1);
    refresh();
    ASSERT_TRUE(model->worldOverview());
    ASSERT_EQ(text("world.card.name"), "All islands");
    scene->renderNow();
    ASSERT_FALSE(scene->image().isNull());
    // The second island lies right of the middle one: the first press
    // that changes anything, from the right, lands on it.
    for (int x = scene->width() - 2; x > 0 && model->worldOverview() && model->worldIndex() == 0; x -= 4)
        for (int y = 0; y < scene->sceneSize().height() && model->worldOverview() && model->worldIndex() == 0; y += 4)
            scene->clickAt(QPointF(x, y));
    refresh();
    EXPECT_FALSE(model->worldOverview());
    EXPECT_FALSE(scene->overview());
    EXPECT_EQ(model->worldIndex(), 1);
    EXPECT_EQ(model->islandFilter(), QStringLiteral("work"));
    EXPECT_EQ(text("world.card.name"), "Work");
    EXPECT_TRUE(view->findChild<QToolButton*>("islands.enterHouse")->isVisibleTo(view.get()));
    EXPECT_EQ(text("today.board.heading"), "Today on “Work”");
}

// With the world off Today the board keeps Today's header row, alone above
// it at any width: the date, the greeting that opens the profile.
TEST_F(TodayBoardTest, WithoutTheWorldOnTodayTheHeaderRowTopsTheBoard)
{
    usePreferences().setBehavior(QStringLiteral("worldOnToday"), false, std::nullopt);
    for (const int width : {520, 1200}) {
        SCOPED_TRACE(width);
        show();
        view->resize(width, 1400);
        refresh();
        EXPECT_EQ(view->findChild<WorldCard*>(), nullptr);
        auto* header = view->findChild<TodayHeaderBar*>();
        ASSERT_NE(header, nullptr);
        EXPECT_TRUE(header->isVisibleTo(view.get()));
        QWidget* column = view->findChild<QWidget*>(QStringLiteral("today.column"));
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->layout()->indexOf(header->parentWidget()), 0) << "above the board";
        EXPECT_FALSE(text("world.card.date").isEmpty());
        EXPECT_TRUE(text("world.card.greeting").startsWith(QStringLiteral("Good "))) << text("world.card.greeting").toStdString();
        QTest::mouseClick(view->findChild<QWidget*>(QStringLiteral("world.card.profile")), Qt::LeftButton);
        EXPECT_TRUE(data->router().showsSettings());
        data->router().setShowsSettings(false);
    }
}

// Where Today's parts stand, in the page's coordinates.
QRect placed(const QWidget* part, const QWidget* page)
{
    return QRect(part->mapTo(page, QPoint()), part->size());
}

// The switch "worldOnToday" turned on the shown screen lays it out again at
// once, both ways and at either width, the scene keeping its island. Narrow
// (or with the switch off) one column padded 20, at most 840 wide and
// centred, the world card or the header row 20 above the board; wide, a row
// padded 24 with the card 24 beside the board's column, which has no
// padding of its own.
TEST_F(TodayBoardTest, TheWorldOnTodaySwitchLaysTodayOutAgainAtOnce)
{
    AppPreferences& preferences = usePreferences();
    for (const int width : {520, 1400}) {
        SCOPED_TRACE(width);
        show();
        view->resize(width, 1400);
        refresh();
        model->setWorldIndex(1);
        model->setIslandFilter(QStringLiteral("work"));
        refresh();
        QWidget* page = view->findChild<QWidget*>(QStringLiteral("today.page"));
        QWidget* column = view->findChild<QWidget*>(QStringLiteral("today.column"));
        ASSERT_TRUE(page && column);
        for (const bool on : {false, true, false, true}) {
            SCOPED_TRACE(on ? "switched on" : "switched off");
            preferences.setBehavior(QStringLiteral("worldOnToday"), on, std::nullopt);
            // Nothing but the switch asks for the new layout.
            ASSERT_TRUE(QTest::qWaitFor([&] { return (view->findChild<WorldCard*>() != nullptr) == on; }, eventWaitMs));
            settle();
            EXPECT_EQ(text("today.board.heading"), "Today on “Work”");
            const QMargins margins = column->layout()->contentsMargins();
            if (on && width >= 980) {
                auto* card = view->findChild<WorldCard*>();
                EXPECT_EQ(card->parentWidget(), view->findChild<QWidget*>(QStringLiteral("today.worldSide")));
                EXPECT_EQ(placed(card, page).topLeft(), QPoint(24, 24));
                auto* list = view->findChild<QScrollArea*>(QStringLiteral("today.list"));
                const QRect listAt = placed(list, page);
                EXPECT_EQ(listAt.topLeft(), QPoint(24 + 360 + 24, 24));
                EXPECT_EQ(QPoint(page->width(), page->height()) - listAt.bottomRight(), QPoint(25, 25));
                EXPECT_EQ(margins, QMargins());
                EXPECT_EQ(column->width(), 840);
                EXPECT_EQ(column->x(), (list->viewport()->width() - 840) / 2);
            } else {
                QWidget* head = column->layout()->itemAt(0)->widget();
                ASSERT_NE(head, nullptr);
                QWidget* top = on ? static_cast<QWidget*>(head->findChild<WorldCard*>()) : head->findChild<TodayHeaderBar*>();
                ASSERT_NE(top, nullptr) << "the column opens with the card or the header row";
                EXPECT_EQ(margins, QMargins(20, 20, 20, 20));
                EXPECT_EQ(column->width(), std::min(column->parentWidget()->width(), 840 + 40));
                EXPECT_EQ(placed(top, column).topLeft(), QPoint(20, 20));
                QWidget* next = nullptr;
                for (int at = 1; !next && at < column->layout()->count(); ++at) {
                    QWidget* section = column->layout()->itemAt(at)->widget();
                    if (section && section->isVisibleTo(column))
                        next = section;
                }
                ASSERT_NE(next, nullptr);
                EXPECT_EQ(placed(next, column).top() - placed(top, column).bottom() - 1, 20) << "the board, 20 below";
            }
            if (on) {
                EXPECT_EQ(view->findChild<WorldCard*>()->scene()->current(), 1);
            }
        }
        view.reset();
    }
}

// The board's tasks are island task rows saying where each lies, with no
// divider under a card's last row; the tasks without a date come in a card
// of their own under "No due date · N" with a link to all of them.
// The sections of the column rise in after a start's first frame; so does
// a world card that stands among them. Only a card beside the column (a
// wide screen) is in that frame.
TEST_F(TodayBoardTest, TheFirstFrameHoldsTheWorldCardOnlyBesideTheColumn)
{
    Animations::setEnabled(true);
    for (const bool wide : {false, true}) {
        view.reset();
        model = std::make_unique<TodayModel>(*data, Calendar::utc());
        AfterFirstPaint::beginWaiting();
        view = std::make_unique<TodayView>(*model);
        // Not shown: an exposed window would end the wait by itself.
        view->resize(wide ? 1200 : 520, 900);
        model->appear();
        settle();
        view->refreshNow();
        auto* side = view->findChild<QWidget*>(QStringLiteral("today.worldSide"));
        const auto card = [this] { return view->findChild<WorldCard*>(); };
        if (wide) {
            ASSERT_NE(card(), nullptr);
            EXPECT_EQ(card()->parentWidget(), side);
        } else {
            EXPECT_EQ(card(), nullptr) << "it would rise from nothing in the first frame";
        }
        AfterFirstPaint::painted();
        ASSERT_TRUE(QTest::qWaitFor([&] { return card() != nullptr; }, eventWaitMs)) << wide;
        EXPECT_EQ(card()->parentWidget() == side, wide);
    }
    Animations::setEnabled(false);
}

TEST_F(TodayBoardTest, TheBoardsTasksSayWhereTheyLie)
{
    data->store().upsertItem([this] {
        Item undated = task("someday", "flat", clock.now());
        undated.dueAt.reset();
        return undated;
    }());
    show();
    auto* day = view->findChild<TodayTaskCard*>("today.board.day");
    ASSERT_NE(day, nullptr);
    const QList<IslandTaskRow*> tasks = day->findChildren<IslandTaskRow*>();
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_FALSE(tasks.last()->showsDivider()) << "no divider under a card's last row";
    auto* unscheduled = view->findChild<TodayTaskCard*>("today.unscheduled");
    ASSERT_NE(unscheduled, nullptr);
    EXPECT_EQ(unscheduled->shownIds(), QStringList{"someday"});
    QStringList headers;
    for (QLabel* label : view->findChildren<QLabel*>("today.board.header"))
        headers.append(label->text());
    EXPECT_TRUE(headers.contains(QStringLiteral("No due date · 1"))) << headers.join('|').toStdString();
    QTest::mouseClick(view->findChild<QPushButton*>("today.unscheduled.all"), Qt::LeftButton);
    EXPECT_EQ(data->router().path(AppTab::today), QList<Route>{Route::smart("unscheduled")});
}

// The board's check ticks a repeating task off as every list row does: it
// shows done at once and is completed after the pause, once.
TEST_F(TodayBoardTest, ARepeatingTaskShowsDoneForAMomentBeforeItIsCompleted)
{
    Item repeating = task("gym", "work", clock.now().addSecs(-1800));
    repeating.recurrence = Recurrence{};
    repeating.recurrence->freq = Recurrence::Freq::daily;
    data->store().upsertItem(repeating);
    show();
    // The card makes its rows a few a turn.
    ASSERT_TRUE(waitFor([&] { return view->findChild<QWidget*>("item.toggle.gym") != nullptr; }, 3000));
    auto* check = view->findChild<QWidget*>("item.toggle.gym");
    const qsizetype before = outbox(*data).size();
    QTest::mouseClick(check, Qt::LeftButton);
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(data->showsDone(repeating));
    EXPECT_EQ(outbox(*data).size(), before);
    clock.advance(std::chrono::milliseconds(850));
    settle();
    EXPECT_FALSE(data->showsDone(repeating));
    ASSERT_EQ(outbox(*data).size(), before + 1);
    EXPECT_EQ(outbox(*data).last().value("op"), "complete");
}

// A card's change keeps the rows of the tasks it still shows, in their new
// order with their new texts, and makes rows only for tasks new to it.
TEST_F(TodayBoardTest, ACardKeepsTheRowsOfTasksItStillShows)
{
    const QDateTime due = clock.now().addSecs(3600);
    TodayItemsSection::Inputs rows;
    rows.items = {task("a", "flat", due), task("b", "work", due), task("c", "flat", due)};
    TodayTaskCard card(QStringLiteral("card"), rows, {island("flat", "Flat"), island("work", "Work")}, *data, {});
    const auto rowOf = [&card](const QString& id) -> IslandTaskRow* {
        for (IslandTaskRow* row : card.findChildren<IslandTaskRow*>())
            if (row->item().id == id)
                return row;
        return nullptr;
    };
    // Rows are made a few a turn: a slow machine makes them over several.
    ASSERT_TRUE(waitFor([&] { return card.findChildren<IslandTaskRow*>().size() == 3; }));
    IslandTaskRow* a = rowOf("a");
    IslandTaskRow* b = rowOf("b");
    const QPointer<IslandTaskRow> c = rowOf("c");
    ASSERT_TRUE(a && b && c);

    rows.items = {task("b", "work", due), task("a", "flat", due), task("d", "work", due)};
    rows.items[1].title = QStringLiteral("a renamed");
    card.setInputs(rows, {island("flat", "Home"), island("work", "Work")});
    EXPECT_EQ(card.shownIds(), (QStringList{"b", "a", "d"}));
    EXPECT_EQ(rowOf("a"), a);
    EXPECT_EQ(rowOf("b"), b);
    EXPECT_TRUE(c.isNull()) << "a task no longer shown takes its row along";
    EXPECT_EQ(card.findChildren<IslandTaskRow*>().size(), 3);
    EXPECT_EQ(a->item().title, QStringLiteral("a renamed"));
    QStringList texts;
    for (const QLabel* label : a->findChildren<QLabel*>())
        texts.append(label->accessibleName());
    EXPECT_TRUE(texts.join('|').contains(QStringLiteral("Home \u00B7"))) << texts.join('|').toStdString();
    const QVBoxLayout* stack = card.findChild<IslandCard*>()->stack();
    EXPECT_EQ(stack->indexOf(b), 0);
    EXPECT_EQ(stack->indexOf(a), 1);
    EXPECT_EQ(stack->indexOf(rowOf("d")), 2);
    EXPECT_TRUE(b->showsDivider());
    EXPECT_TRUE(a->showsDivider());
    EXPECT_FALSE(rowOf("d")->showsDivider());
}

// A long day holds every task in its card, and so do the day's timed rows
// and the week's: the cards make rows only as far as the window shows (a
// taller window shows more), scrolling reaches the last task, and the
// keyboard goes on from the last row made to the task after it.
TEST_F(TodayBoardTest, LongCardsHoldEveryTaskAndMakeRowsAsTheyComeIntoView)
{
    const QDateTime now = clock.now();
    QSet<QString> due{QStringLiteral("overdue")};
    QSet<QString> week{QStringLiteral("thursday")};
    for (int i = 0; i < 150; ++i) {
        const QString id = QStringLiteral("late%1").arg(i);
        data->store().upsertItem(task(id, "flat", now.addSecs(-7200 - 60 * i)));
        due.insert(id);
    }
    for (int i = 0; i < 60; ++i) {
        const QString id = QStringLiteral("week%1").arg(i);
        data->store().upsertItem(task(id, "work", now.addDays(3).addSecs(60 * i)));
        week.insert(id);
    }
    // With the task due later today, 61 rows by time.
    for (int i = 0; i < 60; ++i)
        data->store().upsertItem(task(QStringLiteral("timed%1").arg(i), "work", now.addSecs(600 + 60 * i)));
    view = std::make_unique<TodayView>(*model);
    view->resize(520, 700);
    view->show();
    QApplication::setActiveWindow(view.get());
    model->appear();
    // The board's lists are the items model's: they fill once it has the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->items() && !model->isLoading(); }, eventWaitMs));
    settle();
    view->refreshNow();
    auto* day = view->findChild<TodayTaskCard*>("today.board.day");
    ASSERT_NE(day, nullptr);
    // Rows come a few a turn; then nothing more is made while nothing moves.
    const auto made = [](const TodayTaskCard* card) { return card->findChildren<IslandTaskRow*>().size(); };
    const auto steady = [&] {
        qsizetype before = -1;
        while (made(day) != before) {
            before = made(day);
            QTest::qWait(50);
        }
        return before;
    };
    const qsizetype shortWindow = steady();
    EXPECT_GT(shortWindow, 0);
    EXPECT_LT(shortWindow, 60) << "rows beyond the window wait";
    EXPECT_EQ(view->findChild<QPushButton*>("today.board.day.more"), nullptr);
    EXPECT_EQ(view->findChild<QPushButton*>("today.board.later.more"), nullptr);
    EXPECT_EQ(view->findChild<QPushButton*>("today.board.timeline.more"), nullptr);
    auto* timeline = view->findChild<TodayTimelineCard*>("today.board.timeline");
    ASSERT_NE(timeline, nullptr);
    EXPECT_LT(timeline->shownKeys().size(), 61) << "rows beyond the window wait";

    // Far taller: the day's rows may come in a turn after the list, and the
    // rows made meanwhile, with the card higher up, stay made.
    view->resize(520, 2800);
    const qsizetype tallWindow = steady();
    EXPECT_GT(tallWindow, shortWindow);
    EXPECT_LT(tallWindow, qsizetype(due.size()));

    // Tab from the last row made goes on to the next task's box.
    QStringList order = day->shownIds();
    IslandTaskRow* last = day->findChildren<IslandTaskRow*>().constLast();
    for (IslandTaskRow* row : day->findChildren<IslandTaskRow*>())
        if (row->item().id == order.constLast())
            last = row;
    last->openButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(last->openButton(), Qt::Key_Tab);
    order = day->shownIds();
    ASSERT_GT(order.size(), tallWindow);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("item.toggle.") + order.at(tallWindow));

    auto* scroll = view->findChild<QScrollArea*>("today.list");
    ASSERT_NE(scroll, nullptr);
    const auto cardIds = [](const TodayTaskCard* card) {
        const QStringList ids = card->shownIds();
        return QSet<QString>(ids.begin(), ids.end());
    };
    auto* later = view->findChild<TodayTaskCard*>("today.board.later");
    ASSERT_NE(later, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        return cardIds(day) == due && cardIds(later) == week && timeline->shownKeys().size() == 61;
    }, eventWaitMs)) << day->shownIds().size() << ", " << timeline->shownKeys().size() << " and " << later->shownIds().size();
    const QList<TodayTimelineRow*> timed = timeline->findChildren<TodayTimelineRow*>();
    EXPECT_EQ(timed.size(), 61);
    // The line is the row's bottom pixel row, in the second surface.
    const auto lined = [](TodayTimelineRow* row) {
        const QImage drawn = row->grab().toImage();
        return drawn.pixelColor(drawn.width() / 2, drawn.height() - 1).rgb() == Theme::surface2().current().rgb();
    };
    EXPECT_EQ(std::count_if(timed.begin(), timed.end(), lined),
              60) << "a line under every timed row but the last";
    // The last task's row lies where scrolling brings it into view.
    const QString lastId = day->shownIds().constLast();
    IslandTaskRow* end = nullptr;
    for (IslandTaskRow* row : day->findChildren<IslandTaskRow*>())
        if (row->item().id == lastId)
            end = row;
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->showsDivider());
    // The rows made last are laid out on the next turn.
    settle();
    scroll->ensureWidgetVisible(end);
    settle();
    const QRect seen(end->mapTo(scroll->viewport(), QPoint(0, 0)), end->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(seen)) << seen.y() << " in " << scroll->viewport()->height();
}

// An island with nothing due today shows the empty day, or the finished
// one once something was completed on it today.
TEST_F(TodayBoardTest, AnIslandWithNothingDueShowsTheEmptyOrFinishedDay)
{
    data->store().saveSpaces({island("flat", "Flat"), island("work", "Work"), island("quiet", "Quiet")});
    show();
    model->setIslandFilter(QStringLiteral("quiet"));
    refresh();
    EXPECT_EQ(rows("today.board.day"), std::nullopt);
    EXPECT_EQ(text("today.day-empty.title"), "Nothing planned for today");
    EXPECT_EQ(text("today.day-empty.hint"), "Add a task or check your future plans.");

    service.answer("GET /api/v1/me/activity", 200,
                   QStringLiteral(R"({"items":[%1]})").arg(done("a3", "Swept", "quiet")).toUtf8());
    data->raise(AppData::Revision::presence);
    refresh();
    EXPECT_EQ(text("today.day-empty.title"), "Today is done");
    EXPECT_EQ(text("today.day-empty.hint"), "Take a breath. Your future plans are still below.");

    model->setIslandFilter(std::nullopt);
    refresh();
    EXPECT_EQ(rows("today.board.day"), QStringList{"overdue"});
    EXPECT_EQ(text("today.day-empty.title"), QString());
}

// The people card shows with nobody around: its header and the user's own
// status row alone, which opens the status sheet.
TEST_F(TodayBoardTest, ThePeopleCardAlwaysHoldsTheOwnStatus)
{
    show();
    auto* people = view->findChild<QWidget*>("today.people");
    ASSERT_NE(people, nullptr);
    EXPECT_TRUE(people->isVisibleTo(view.get()));
    auto* own = people->findChild<QPushButton*>("today.ownStatus");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(people->findChildren<QPushButton*>("today.person").size(), 0);
    EXPECT_EQ(people->findChild<QWidget*>("today.people.empty"), nullptr) << "nothing under the card";
    auto* card = people->findChild<QWidget*>("today.people.card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly), QList<QPushButton*>{own});
    const QList<QLabel*> texts = people->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(texts.size(), 1) << "only the header beside the card";
    QTest::mouseClick(own, Qt::LeftButton);
    EXPECT_TRUE(model->showsStatus());

    // Somebody around: their row, and the card says nothing more.
    service.answer("GET /api/v1/me/presence/around", 200, R"({"people":[{"userId":"u2","name":"Anna","mode":"work"}]})");
    data->raise(AppData::Revision::presence);
    refresh();
    people = view->findChild<QWidget*>("today.people");
    ASSERT_NE(people, nullptr);
    EXPECT_EQ(people->findChildren<QPushButton*>("today.person").size(), 1);
}

// What was completed today sits in a card on the board: rows padded all
// round, parted by lines, and past five groups a full-width toggle row under
// its own line that flips between five rows and all of them.
TEST_F(TodayBoardTest, TheCompletedTodayCardFoldsPastFiveRows)
{
    QStringList entries;
    for (int i = 1; i <= 7; ++i)
        entries.append(done(QStringLiteral("c%1").arg(i), QStringLiteral("Chore %1").arg(i), "flat"));
    service.answer("GET /api/v1/me/activity", 200, QStringLiteral(R"({"items":[%1]})").arg(entries.join(',')).toUtf8());
    show();
    const auto card = [&] { return view->findChild<QWidget*>("today.activity.card"); };
    const auto carded = [&] {
        QList<TodayCardRow*> rows = card()->findChildren<TodayCardRow*>("today.activity.row");
        std::sort(rows.begin(), rows.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
        return rows;
    };
    ASSERT_NE(card(), nullptr);
    // Whether a row draws the line along its top edge.
    const auto hasTopLine = [](QWidget* row) {
        return row->grab().toImage().pixelColor(row->width() / 2, 0) == Theme::surface2().current();
    };
    QList<TodayCardRow*> rows = carded();
    ASSERT_EQ(rows.size(), 5);
    for (int at = 0; at < rows.size(); ++at) {
        EXPECT_EQ(hasTopLine(rows.at(at)), at > 0) << at;
        EXPECT_EQ(rows.at(at)->layout()->contentsMargins(), QMargins(12, 12, 12, 12)) << at;
    }
    auto* more = card()->findChild<TodayCardRow*>("today.activity.more");
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(hasTopLine(more));
    EXPECT_EQ(more->accessibleName(), QStringLiteral("2 more"));
    EXPECT_EQ(more->width(), card()->width() - 2 * card()->layout()->contentsMargins().left()) << "the full width";
    EXPECT_GT(more->y(), rows.last()->y());

    // A card row is a kit button: held, it shrinks and dims; let go, it flips.
    auto* style = qobject_cast<PressStyle*>(more->graphicsEffect());
    ASSERT_NE(style, nullptr);
    QTest::mousePress(more, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(style->scale(), PressStyle::pressedScale);
    EXPECT_FALSE(model->showsAllActivity());
    QTest::mouseRelease(more, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(style->scale(), 1.0);
    refresh();
    EXPECT_TRUE(model->showsAllActivity());
    EXPECT_EQ(carded().size(), 7);
    more = card()->findChild<TodayCardRow*>("today.activity.more");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->accessibleName(), QStringLiteral("Show less"));
    QTest::mouseClick(more, Qt::LeftButton);
    refresh();
    EXPECT_EQ(carded().size(), 5);
}

// What the circle sheet hands back reaches the screen and the store: a
// disbanded circle takes its islands away and the world back to every
// island; a renamed one is cached; both raise the circles revision.
TEST_F(TodayBoardTest, CircleChangesReachTheScreenAndTheStore)
{
    Space shared = island("shared", "Shared");
    shared.owner = {QStringLiteral("circle"), QStringLiteral("c1")};
    data->store().saveSpaces({island("flat", "Flat"), shared});
    Item someday = task("someday", "flat", clock.now());
    someday.dueAt.reset();
    data->store().upsertItem(someday);
    show();
    model->setIslandFilter(QStringLiteral("shared"));
    model->setWorldOverview(false);
    EXPECT_EQ(model->undated().count, 0);
    FamilyCircle circle{"c1", "family", "Family", "me", 0, 5, {}, {}, {}, {}};
    const qint64 revision = data->revision(AppData::Revision::circles);

    circle.name = QStringLiteral("Home");
    model->circleChanged(circle);
    EXPECT_EQ(data->revision(AppData::Revision::circles), revision + 1);
    EXPECT_EQ(SpacesCache::load(data->store()).size(), 0) << "a circle the screen does not hold is not added";

    model->circleGone(circle);
    EXPECT_EQ(data->revision(AppData::Revision::circles), revision + 2);
    ASSERT_EQ(model->spaces().size(), 1);
    EXPECT_EQ(model->spaces().first().id, "flat");
    EXPECT_EQ(data->store().spaces().size(), 1);
    EXPECT_EQ(model->islandFilter(), std::nullopt);
    EXPECT_EQ(model->undated().count, 1) << "the unscheduled count is every island's again";
    EXPECT_TRUE(model->worldOverview());

    // A saved island replaces its copy at once; an unknown one changes nothing.
    Space renamed = island("flat", "Loft");
    model->updateSpace(renamed);
    EXPECT_EQ(model->spaces().first().name, "Loft");
    model->updateSpace(island("nowhere", "Nowhere"));
    EXPECT_EQ(model->spaces().size(), 1);
}

// Who is free now scrolls with the board, after its cards and before the
// island chips, not pinned above the screen.
TEST_F(TodayBoardTest, TheFreeNowRowIsTheBoardsFifthChild)
{
    show();
    QWidget* column = view->findChild<QWidget*>(QStringLiteral("today.column"));
    ASSERT_NE(column, nullptr);
    auto* freeNow = view->findChild<FreeNowLine*>();
    ASSERT_NE(freeNow, nullptr);
    QWidget* row = freeNow->parentWidget();
    const int at = column->layout()->indexOf(row);
    ASSERT_GE(at, 0) << "a child of the board's column";
    auto* talk = row->findChild<TalkEntryLine*>();
    ASSERT_NE(talk, nullptr);
    // The pair starts at the board's leading edge, 16 apart and centred on
    // one another, the chats' line at its own width.
    auto* layout = qobject_cast<QBoxLayout*>(row->layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->spacing(), 16);
    EXPECT_EQ(layout->itemAt(0)->widget(), freeNow);
    EXPECT_EQ(layout->itemAt(1)->widget(), talk);
    for (int at : {0, 1})
        EXPECT_EQ(layout->itemAt(at)->alignment(), Qt::AlignVCenter);
    EXPECT_EQ(talk->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    row->resize(500, 44);
    layout->activate();
    EXPECT_EQ(talk->x(), 0) << "with nobody free to name, the chats' line leads the row";
    EXPECT_EQ(talk->width(), talk->sizeHint().width());
    const auto indexOf = [column](const QString& name) {
        return column->layout()->indexOf(column->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly));
    };
    EXPECT_LT(indexOf(QStringLiteral("today.reentry")), at);
    EXPECT_GT(indexOf(QStringLiteral("today.islandChips")), at);
    EXPECT_GT(indexOf(QStringLiteral("voice.inboxInline")), at);

    // Circles that change reach the same line.
    FamilyCircle circle{"c1", "family", "Family", "me", 0, 5, {}, {}, {}, {}};
    model->circleChanged(circle);
    refresh();
    EXPECT_EQ(view->findChild<FreeNowLine*>(), freeNow);
}

// A circle of many members free now makes a line longer than the board is
// wide: it is cut at its end, where it would otherwise widen the whole
// column past the screen's edge. Read out, it is whole; its muted colour
// follows the appearance.
TEST_F(TodayBoardTest, ALongFreeNowLineIsCutAtItsEndAndLeavesTheBoardItsWidth)
{
    QStringList members;
    QStringList people;
    for (int at = 1; at <= 12; ++at) {
        const QString id = QStringLiteral("u%1").arg(at);
        members.append(QStringLiteral(R"({"userId":"%1","role":"member","status":"active","name":"Someone with a long name %2"})")
                           .arg(id)
                           .arg(at));
        people.append(QStringLiteral(R"({"userId":"%1","spans":[]})").arg(id));
    }
    service.answer("GET /api/v1/circles", 200,
                   QStringLiteral(R"({"items":[{"id":"c1","kind":"family","name":"Home","ownerId":"u1","fundBalance":0,)"
                                  R"("seatsLimit":20,"members":[%1]}]})")
                       .arg(members.join(QLatin1Char(',')))
                       .toUtf8());
    service.answer("GET /api/v1/circles/c1/busy", 200,
                   QStringLiteral(R"({"from":"%1","to":"%1","people":[%2],"mine":[],"sharing":true})")
                       .arg(clock.now().toString(Qt::ISODate), people.join(QLatin1Char(',')))
                       .toUtf8());
    show();
    auto* line = view->findChild<FreeNowLine*>();
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return line->isVisible() && !line->text().isEmpty(); }, eventWaitMs));
    refresh();
    auto* scroll = view->findChild<QScrollArea*>(QStringLiteral("today.list"));
    ASSERT_NE(scroll, nullptr);
    QWidget* column = view->findChild<QWidget*>(QStringLiteral("today.column"));
    EXPECT_LE(column->width(), scroll->viewport()->width()) << "the line does not widen the board";
    EXPECT_TRUE(line->text().contains(QStringLiteral("Someone with a long name 12")));
    EXPECT_TRUE(line->isElided());
    EXPECT_TRUE(line->shownText().endsWith(QStringLiteral("…")));
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->shownText()), line->width());
    auto* talk = line->parentWidget()->findChild<TalkEntryLine*>();
    ASSERT_NE(talk, nullptr);
    EXPECT_LE(talk->geometry().right(), line->parentWidget()->width()) << "the chats' line stays on the board";
    EXPECT_EQ(talk->width(), talk->sizeHint().width());
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(line);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), line->text());
    for (const Appearance::Preference preference : {Appearance::Preference::dark, Appearance::Preference::light}) {
        SCOPED_TRACE(preference == Appearance::Preference::dark ? "dark" : "light");
        Appearance::instance().setPreference(preference);
        EXPECT_EQ(line->palette().color(QPalette::WindowText), Theme::textMuted().current());
    }
    Appearance::instance().setPreference(Appearance::Preference::system);
}

// The header row's date line keeps the muted colour of the appearance on
// screen, light or dark, whichever it was made in.
TEST(TodayHeaderBarTest, TheDateLineTakesTheMutedColourOfEachAppearance)
{
    TodayHeaderBar bar;
    bar.showDay(QStringLiteral("Aida"), QDateTime(QDate(2026, 3, 14), QTime(9, 0), Qt::UTC));
    auto* date = bar.findChild<QLabel*>(QStringLiteral("world.card.date"));
    ASSERT_NE(date, nullptr);
    for (const Appearance::Preference preference : {Appearance::Preference::dark, Appearance::Preference::light}) {
        Appearance::instance().setPreference(preference);
        EXPECT_EQ(date->palette().color(QPalette::WindowText), Theme::textMuted().current())
            << (preference == Appearance::Preference::dark ? "dark" : "light");
    }
    Appearance::instance().setPreference(Appearance::Preference::system);
}

}  // namespace today_board_test
