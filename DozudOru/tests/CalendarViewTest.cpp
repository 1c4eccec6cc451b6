#include "DozudOru/calendar/CalendarIntroCard.h"
#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/calendar/CalendarView.h"
#include "DozudOru/calendar/grids/CalendarWeekGrid.h"

#include "AppDataFixture.h"
#include "design-system/ui/ActionMenu.h"

#include <QtCore/QJsonArray>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

using app_data_fixture::AppDataTest;

namespace calendar_view_test {

class CalendarViewTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<CalendarView> view;
    QList<Route> pushed;

    void SetUp() override
    {
        AppDataTest::SetUp();
        clock.setNow(QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC));
        service.answer("GET /api/v1/calendar", 200, R"({"entries":[],"external":[]})");
        service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");
        Space home;
        home.id = "s1";
        home.name = "Home";
        home.kind = "home";
        home.owner = {"user", "acc1"};
        home.encMode = "shared";
        home.memberScope = "all";
        service.answer("GET /api/v1/spaces", 200,
                       QJsonDocument(QJsonObject{{"items", QJsonArray{home.toJson()}}}).toJson());
        service.answer("GET /api/v1/circles", 200, R"({"items":[]})");
        data = account();
    }
    void TearDown() override
    {
        view.reset();
        data.reset();
        AppDataTest::TearDown();
    }
    CalendarView& shown()
    {
        view = std::make_unique<CalendarView>(*data, app_data_fixture::localUser("acc1"), nullptr,
                                              [this](const Route& route) { pushed.append(route); });
        view->resize(900, 700);
        view->show();
        settle();
        return *view;
    }
    QString contentName() const
    {
        return view->findChild<QStackedWidget*>("calendar.content")->currentWidget()->objectName();
    }
};

TEST_F(CalendarViewTest, EachModeShowsItsContent)
{
    CalendarView& calendar = shown();
    ASSERT_NE(calendar.model(), nullptr);
    // A fresh profile opens three days on the time grid.
    EXPECT_EQ(calendar.mode(), "three");
    EXPECT_EQ(contentName(), "calendar.timeline");
    EXPECT_TRUE(view->findChild<QPushButton*>("calendar.mode.three")->isChecked());
    auto* grid = view->findChild<QWidget*>("calendar.timeline")->findChild<CalendarWeekGrid*>("calendar.weekGrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->days(), calendar.model()->threeDays());
    EXPECT_NE(view->findChild<QWidget*>("calendar.month")->findChild<QWidget*>("calendar.monthGrid"), nullptr);

    struct Case {
        const char* button;
        bool agenda;
        const char* content;
    };
    for (const Case& c : {Case{"calendar.mode.month", false, "calendar.month"},
                          Case{"calendar.mode.week", true, "calendar.agenda"},
                          Case{"calendar.mode.day", false, "calendar.timeline"}}) {
        if ((calendar.layoutWord() == "agenda") != c.agenda)
            view->findChild<QToolButton*>("calendar.layout")->click();
        QTest::mouseClick(view->findChild<QPushButton*>(c.button), Qt::LeftButton);
        EXPECT_EQ(contentName(), c.content) << c.button;
        if (c.agenda) {
            settle();
            const auto lists = view->findChild<QWidget*>("calendar.agenda")->findChildren<QWidget*>("calendar.dayList");
            EXPECT_EQ(lists.size(), 7);
        }
        // The layout switch is there only outside the month.
        EXPECT_EQ(view->findChild<QToolButton*>("calendar.layout")->isVisible(),
                  QString(c.content) != "calendar.month");
    }

    // A stored word that is no mode shows the month, with no segment chosen.
    calendar.setViewMode("agenda");
    EXPECT_EQ(contentName(), "calendar.month");
    for (const char* name : {"calendar.mode.month", "calendar.mode.week", "calendar.mode.three", "calendar.mode.day"})
        EXPECT_FALSE(view->findChild<QPushButton*>(name)->isChecked());
}

TEST_F(CalendarViewTest, FilterChosenInTheMenuIsKeptForTheNextScreen)
{
    shown();
    runTask(view->model()->reloadSpaces());
    settle();
    ASSERT_TRUE(ActionMenu::trigger(view.get(), "calendar.filter.space.s1"));
    settle();
    EXPECT_EQ(view->model()->filter(), CalendarFilter::space("s1"));
    EXPECT_TRUE(ActionMenu::find(view.get(), "calendar.filter.space.s1")->isChecked());

    view.reset();
    shown();
    EXPECT_EQ(view->model()->filter(), CalendarFilter::space("s1"));
    ASSERT_TRUE(ActionMenu::trigger(view.get(), "calendar.filter.all"));
    EXPECT_EQ(data->store().meta("calendar.filter"), QStringLiteral(R"({"all":{}})"));
}

TEST_F(CalendarViewTest, KeysMoveTheSelectionAndThePage)
{
    CalendarView& calendar = shown();
    calendar.setViewMode("month");
    CalendarModel* model = calendar.model();
    QWidget* content = view->findChild<QWidget*>("calendar.content");
    QTest::keyClick(content, Qt::Key_Right);
    EXPECT_EQ(model->selectedDay(), model->calendar().startOfDay(QDate(2026, 1, 16)));
    QTest::keyClick(content, Qt::Key_Down);
    EXPECT_EQ(model->selectedDay(), model->calendar().startOfDay(QDate(2026, 1, 23)));
    QTest::keyClick(content, Qt::Key_PageDown);
    EXPECT_EQ(model->calendar().date(model->month()).month(), 2);
    EXPECT_EQ(model->selectedDay(), model->calendar().startOfDay(QDate(2026, 2, 1)));
    QTest::keyClick(content, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(model->selectedDay(), model->calendar().startOfDay(QDate(2026, 1, 15)));
}

TEST_F(CalendarViewTest, TrayAndMenuOpenTheirRoutes)
{
    shown();
    QTest::mouseClick(view->findChild<QPushButton*>("calendar.unscheduled"), Qt::LeftButton);
    settle();
    ASSERT_TRUE(ActionMenu::trigger(view.get(), "calendar.menu.bookings"));
    ASSERT_EQ(pushed.size(), 2);
    EXPECT_EQ(pushed.at(0), Route::smart("unscheduled"));
    EXPECT_EQ(pushed.at(1), Route::bookings());
}

TEST_F(CalendarViewTest, EntriesOpenByWhatTheDeviceHolds)
{
    shown();
    Item stored = Item::fromJson(QJsonDocument::fromJson(R"({"id":"i1","spaceId":"s1","type":"task","title":"T",
        "status":"open","version":1,"createdBy":"acc1","createdAt":"2026-01-01T00:00:00Z",
        "updatedAt":"2026-01-01T00:00:00Z"})").object());
    data->store().upsertItem(stored);
    CalendarEntry entry;
    entry.itemId = "i1";
    entry.dueAt = QDateTime(QDate(2026, 1, 20), QTime(10, 0), Qt::UTC);
    view->openEntry(entry);
    entry.itemId = "elsewhere";
    view->openEntry(entry);
    entry.itemId = "i1";
    entry.bookingId = "b1";
    view->openEntry(entry);
    EXPECT_EQ(pushed, (QList<Route>{Route::item("i1"), Route::event("elsewhere", entry.dueAt), Route::bookings()}));
}

TEST_F(CalendarViewTest, IntroShowsOneStepAndRetiresOnDone)
{
    service.answer("GET /api/v1/me/hints", 200, R"({"seen":[],"disabled":false})");
    service.answer("POST /api/v1/me/hints/calendar", 200, R"({"seen":["calendar"],"disabled":false})");
    shown();
    settle();
    auto* card = view->findChild<CalendarIntroCard*>("calendar.intro");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_NE(view->findChild<QPushButton*>("calendar.intro.connect"), nullptr);
    EXPECT_EQ(view->findChild<QPushButton*>("calendar.intro.share"), nullptr);
    EXPECT_TRUE(UserDefaults::standard().value("calendar-intro-step").toString().startsWith("connect|2026-01-15"));

    ASSERT_TRUE(ActionMenu::trigger(view.get(), "calendar.menu.intro"));
    settle();
    EXPECT_NE(view->findChild<QPushButton*>("calendar.intro.people"), nullptr);
    QTest::mouseClick(view->findChild<QPushButton*>("calendar.intro.done"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(service.count("POST /api/v1/me/hints/calendar"), 1);
}

}  // namespace calendar_view_test
