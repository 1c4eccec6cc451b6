/*
 * Drives the calendar screen by clicks, keys, drags and menu actions, and checks what it shows,
 * what it requests and where it leads. The fixture scripts the service, sets the clock to 15
 * January 2026 and builds the account under the view. A test prepares an answer or moves the
 * clock, acts, and lets settle() run the pending work before it looks. Routes arrive in one list
 * through the view's callback, while sheets are found among the view's children. The motion tests
 * change process-wide switches and put them back at the end.
 */
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/calendar/CalendarIntroCard.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/calendar/CalendarPageTurn.h"
#include "DozudOru/calendar/CalendarView.h"
#include "DozudOru/calendar/grids/CalendarMonthGrid.h"
#include "DozudOru/calendar/grids/CalendarWeekGrid.h"
#include "DozudOru/calendar/grids/WeekGridDraftHandle.h"
#include "DozudOru/calendar/grids/WeekGridTimedArea.h"

#include "AppDataFixture.h"
#include "DozudOru/calendar/busy/FindTimeSheet.h"
#include "DozudOru/calendar/device/DeviceCalendarsStore.h"
#include "DozudOru/calendar/polls/CreatePollSheet.h"
#include "DozudOru/calendar/quickadd/CalendarQuickAddSheet.h"
#include "DozudOru/calendar/CalendarHeader.h"
#include "DozudOru/guest/GuideSheet.h"
#include "DozudOru/root/RouteDestination.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/GraphicalDatePicker.h"
#include "DozudOru/root/layout/MonthGridModel.h"
#include "DozudOru/tests/MainTabTestSupport.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/world/CalmMotionRoot.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/Hairline.h"
#include "testing/InMemoryCalendarDatabase.h"
#include "testing/RunTask.h"
#include "l10n/engine/FormatTexts.h"
#include "l10n/generated/Calendar.h"
#include "design-system/Theme.h"
#include "testing/InMemoryDesktopMotion.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtCore/QJsonArray>
#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtCore/QScopeGuard>
#include <QtGui/QAccessible>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using app_data_fixture::AppDataTest;

namespace calendar_view_test {

// Holds the account, the device calendars and the view in the order they depend on each other, so
// that each is destroyed before what it refers to.
class CalendarViewTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    // No calendars of the computer can be read.
    InMemoryCalendarDatabase deviceDatabase;
    // Takes the database by reference, so it must be declared after it.
    DeviceCalendarsStore deviceStore{deviceDatabase, UserDefaults::standard()};
    std::unique_ptr<CalendarView> view;
    // Collects the routes the view asks to open, in order. An empty list after an action means
    // that it stayed on the calendar.
    QList<Route> pushed;

    void SetUp() override
    {
        AppDataTest::SetUp();
        // The fixed start is a Thursday morning. Expected days, the intro's stored date and the
        // minute timer all count from here.
        clock.setNow(QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC));
        service.answer("GET /api/v1/calendar", 200, R"({"entries":[],"external":[]})");
        service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");
        Space home;
        home.id = "s1";
        home.name = "Home";
        home.kind = "home";
        // The space belongs to acc1, the same id the view gets as its user.
        home.owner = {"user", "acc1"};
        home.encMode = "shared";
        home.memberScope = "all";
        service.answer("GET /api/v1/spaces", 200,
                       QJsonDocument(QJsonObject{{"items", QJsonArray{home.toJson()}}}).toJson());
        service.answer("GET /api/v1/circles", 200, R"({"items":[]})");
        service.answer("GET /api/v1/polls", 200, R"({"items":[]})");
        // The account is made once the answers stand, so its first requests already find them.
        data = account();
    }
    void TearDown() override
    {
        // The view reads from *data and has to go first; the base fixture is taken down last.
        view.reset();
        data.reset();
        AppDataTest::TearDown();
    }
    // Builds the view, shows it and waits for its first loads. It sets no session, so tests that
    // need one call setSession() or build the view themselves.
    CalendarView& shown()
    {
        view = std::make_unique<CalendarView>(*data, app_data_fixture::localUser("acc1"), nullptr,
                                              [this](const Route& route) { pushed.append(route); });
        view->setDeviceStore(&deviceStore);
        view->resize(900, 700);
        view->show();
        settle();
        return *view;
    }
    // The sheet on screen of that kind (closed ones may linger until deleted).
    template <class T> T* shownSheet(const QString& name = QString()) const
    {
        // Closed sheets can still be children of the view, so visibility decides. The result is
        // null when no sheet of that type is on screen, and tests use that to prove a sheet has
        // gone.
        for (T* sheet : view->findChildren<T*>(name))
            if (sheet->isVisible())
                return sheet;
        return nullptr;
    }
    QString contentName() const
    {
        // Names the page on top of the stack. The other pages exist as well, so finding a child by
        // name would not show which one is visible.
        return view->findChild<QStackedWidget*>("calendar.content")->currentWidget()->objectName();
    }
};

// Walks through the modes and both layouts by their buttons, then feeds in a word that is no mode.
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
    // The month page is built although the time grid is on top, which is why the check above goes
    // by the stack's current page.
    EXPECT_NE(view->findChild<QWidget*>("calendar.month")->findChild<QWidget*>("calendar.monthGrid"), nullptr);

    struct Case {
        const char* button;
        bool agenda;
        const char* content;
    };
    for (const Case& c : {Case{"calendar.mode.month", false, "calendar.month"},
                          Case{"calendar.mode.week", true, "calendar.agenda"},
                          Case{"calendar.mode.day", false, "calendar.timeline"}}) {
        // Sets the layout before the mode. For the week case the month is still on screen and the
        // layout button hidden; click() works on it all the same, since it needs an enabled button
        // and not a visible one.
        if ((calendar.layoutWord() == "agenda") != c.agenda)
            view->findChild<QToolButton*>("calendar.layout")->click();
        QTest::mouseClick(view->findChild<QPushButton*>(c.button), Qt::LeftButton);
        EXPECT_EQ(contentName(), c.content) << c.button;
        if (c.agenda) {
            // The agenda fills after the switch, so its lists are counted only when the pending
            // work is done.
            settle();
            const auto lists = view->findChild<QWidget*>("calendar.agenda")->findChildren<QWidget*>("calendar.dayList");
            // A week in the agenda has one list for each of its seven days.
            EXPECT_EQ(lists.size(), 7);
        }
        // The layout switch is there only outside the month.
        EXPECT_EQ(view->findChild<QToolButton*>("calendar.layout")->isVisible(),
                  QString(c.content) != "calendar.month");
    }

    // A stored word that is no mode shows the month, with no segment chosen.
    calendar.setViewMode("agenda");
    // "agenda" is a layout word. As a mode it falls back to the month for the content, while the
    // stored word still matches no segment.
    EXPECT_EQ(contentName(), "calendar.month");
    for (const char* name : {"calendar.mode.month", "calendar.mode.week", "calendar.mode.three", "calendar.mode.day"})
        EXPECT_FALSE(view->findChild<QPushButton*>(name)->isChecked());
}

// A screen reader's action on a mode segment switches the calendar as a
// click does: the grid follows, and only that segment reads as chosen.
TEST_F(CalendarViewTest, AReadersActionOnAModeSegmentSwitchesTheMode)
{
    CalendarView& calendar = shown();
    // Asks for the button's accessible object, the path a screen reader takes. No mouse event is
    // involved, so a handler tied to clicks alone would miss this change.
    QAccessibleInterface* week = QAccessible::queryAccessibleInterface(view->findChild<QPushButton*>("calendar.mode.week"));
    ASSERT_TRUE(week && week->actionInterface());
    week->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    settle();
    EXPECT_EQ(calendar.mode(), "week");
    EXPECT_EQ(contentName(), "calendar.timeline");
    auto* grid = view->findChild<QWidget*>("calendar.timeline")->findChild<CalendarWeekGrid*>("calendar.weekGrid");
    ASSERT_NE(grid, nullptr);
    // The screen began with three days; the grid must have taken the model's week, not just a new
    // label.
    EXPECT_EQ(grid->days(), calendar.model()->weekDays());
    for (const char* name : {"calendar.mode.month", "calendar.mode.week", "calendar.mode.three", "calendar.mode.day"})
        EXPECT_EQ(view->findChild<QPushButton*>(name)->isChecked(), QString(name) == "calendar.mode.week") << name;
    // The accessible state has to agree with the button, or a reader would go on announcing the
    // old choice.
    EXPECT_TRUE(week->state().checked);
}

// Chooses a filter, replaces the view and expects the new one to start with it. The account's
// store carries the choice, not the view.
TEST_F(CalendarViewTest, FilterChosenInTheMenuIsKeptForTheNextScreen)
{
    shown();
    // The menu lists a space only once the model knows it, so the spaces are loaded before the
    // entry is looked for.
    runTask(view->model()->reloadSpaces());
    settle();
    // The first group has its heading like the others.
    QAction* heading = ActionMenu::find(view.get(), "calendar.filter.allHeading");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), QStringLiteral("All"));
    // The heading is an action in the menu but cannot be chosen.
    EXPECT_FALSE(heading->isEnabled());
    ASSERT_TRUE(ActionMenu::trigger(view.get(), "calendar.filter.space.s1"));
    settle();
    EXPECT_EQ(view->model()->filter(), CalendarFilter::space("s1"));
    EXPECT_TRUE(ActionMenu::find(view.get(), "calendar.filter.space.s1")->isChecked());

    // Only the view is thrown away. The data stays, so whatever the second view knows about the
    // filter was read from the store.
    view.reset();
    shown();
    EXPECT_EQ(view->model()->filter(), CalendarFilter::space("s1"));
    ASSERT_TRUE(ActionMenu::trigger(view.get(), "calendar.filter.all"));
    // Going back to everything is written as a value of its own; the key is not removed.
    EXPECT_EQ(data->store().meta("calendar.filter"), QStringLiteral(R"({"all":{}})"));
}

// Arrows, Page Up/Down and Ctrl+T are no keys of the calendar: the day
// and the page stay.
TEST_F(CalendarViewTest, ArrowPageAndTodayKeysLeaveTheSelectionAndThePage)
{
    CalendarView& calendar = shown();
    calendar.setViewMode("month");
    CalendarModel* model = calendar.model();
    QWidget* content = view->findChild<QWidget*>("calendar.content");
    // The 20th is neither today nor near the month's edge. A move by a day or a week would change
    // the selected day but stay in January, and a page key would change the month, so both are
    // compared.
    const QDateTime day = model->calendar().startOfDay(QDate(2026, 1, 20));
    model->select(day);
    const QDateTime month = model->month();
    const QList<QKeyCombination> keys{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                                      Qt::Key_PageDown, Qt::ControlModifier | Qt::Key_T};
    // The checks stand inside the loop, so a failure names the key that moved something.
    for (const QKeyCombination key : keys) {
        QTest::keyClick(content, key.key(), key.keyboardModifiers());
        EXPECT_EQ(model->selectedDay(), day) << QKeySequence(key).toString().toStdString();
        EXPECT_EQ(model->month(), month) << QKeySequence(key).toString().toStdString();
    }
}

// The date chooser is the program's own month grid (no week numbers, no
// year box), its weeks beginning where the grids behind begin theirs; each
// day chosen moves the calendar at once and Done closes it.
TEST_F(CalendarViewTest, TheDateChooserIsTheProgramsMonthGridAndMovesTheCalendarAtOnce)
{
    CalendarView& calendar = shown();
    CalendarModel* model = calendar.model();
    ASSERT_NE(model, nullptr);
    model->select(model->calendar().startOfDay(QDate(2026, 1, 20)));
    calendar.setChoosingDate(true);
    settle();
    auto* chooser = shownSheet<QWidget>(QStringLiteral("calendar.dateChooser"));
    ASSERT_NE(chooser, nullptr);
    auto* picker = chooser->findChild<GraphicalDatePicker*>(QStringLiteral("calendar.dateChooser.picker"));
    ASSERT_NE(picker, nullptr);
    // Qt's own calendar widget must not be in the sheet, neither beside the grid nor hidden inside
    // it.
    EXPECT_EQ(chooser->findChild<QCalendarWidget*>(), nullptr);
    EXPECT_EQ(picker->accessibleName(), L10n::Calendar::title());
    EXPECT_EQ(picker->selectedDate(), QDate(2026, 1, 20));
    const int firstWeekday = model->calendar().firstWeekday();
    // The calendar counts weekdays from Sunday as 1, the grid's model from Monday as 1 to Sunday
    // as 7. Sunday therefore turns from 1 into 7 and Monday from 2 into 1.
    const int firstColumn = firstWeekday == 1 ? 7 : firstWeekday - 1;
    EXPECT_EQ(picker->model()->weekdayOf(0), firstColumn);
    picker->showMonth(QDate(2026, 2, 1));
    EXPECT_EQ(picker->model()->weekdayOf(0), firstColumn) << "another month keeps the weeks";
    // Back to January, so that both days clicked below have a cell in the grid.
    picker->showMonth(QDate(2026, 1, 1));

    // Two days in a row show that the first choice leaves the chooser open and working.
    for (const QDate day : {QDate(2026, 1, 7), QDate(2026, 1, 28)}) {
        const QModelIndex cell = picker->model()->indexOf(day);
        ASSERT_TRUE(cell.isValid());
        // An item view takes its mouse events on the viewport, and visualRect() is given in the
        // viewport's coordinates; a click on the grid widget itself would miss the cell.
        QTest::mouseClick(picker->grid()->viewport(), Qt::LeftButton, {}, picker->grid()->visualRect(cell).center());
        EXPECT_EQ(model->selectedDay(), model->calendar().startOfDay(day));
    }
    // Its title stands over the month, Done at the header's confirming end.
    auto* header = chooser->findChild<SheetHeader*>();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(header->titleLabel()->text(), L10n::Calendar::title());
    auto* done = header->findChild<QPushButton*>(QStringLiteral("calendar.dateChooser.done"));
    ASSERT_NE(done, nullptr);
    // Done only closes; the days were already taken over by the clicks.
    done->click();
    EXPECT_FALSE(calendar.choosingDate());
}

// The calendar's keys reach it as soon as it is opened, wherever the focus
// stood before (a sidebar row), and again after a click in its grid. The
// refresh key reads the month and the agenda again; the time grid has no
// refresh, so there it does nothing.
TEST_F(CalendarViewTest, OpeningTheCalendarAndAClickInItGiveItsGridTheKeys)
{
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* sidebar = new QPushButton(QStringLiteral("Calendar"), &window);
    row->addWidget(sidebar);
    view = std::make_unique<CalendarView>(*data, app_data_fixture::localUser("acc1"), &window,
                                          [this](const Route& route) { pushed.append(route); });
    // The window goes first: the view must not be deleted twice.
    const auto unparent = qScopeGuard([this] { view->setParent(nullptr); });
    view->setDeviceStore(&deviceStore);
    // Kept hidden while the sidebar takes the focus, so that the later show() is what moves the
    // focus to the grid.
    view->hide();
    row->addWidget(view.get(), 1);
    window.resize(1100, 700);
    window.show();
    // Focus is given only inside an active window; without this line focusWidget() would not name
    // the sidebar or the grid.
    QApplication::setActiveWindow(&window);
    sidebar->setFocus();
    view->show();
    settle();
    auto* grid = view->findChild<CalendarWeekGrid*>("calendar.weekGrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    // A refresh shows as one more engine sync. The requests are counted too, so a reload that went
    // around the engine would also be noticed.
    const int syncs = engine->syncs;
    const int loads = service.count("GET /api/v1/calendar");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    settle();
    EXPECT_EQ(engine->syncs, syncs);
    EXPECT_EQ(service.count("GET /api/v1/calendar"), loads);

    sidebar->setFocus();
    auto* area = view->findChild<WeekGridTimedArea*>();
    auto* hours = view->findChild<QScrollArea*>("calendar.hoursScroll");
    ASSERT_NE(area, nullptr);
    ASSERT_NE(hours, nullptr);
    // The area of the hours is taller than the part on screen. Mapping the centre of the scroll
    // viewport into it gives a point that is really visible.
    QTest::mouseClick(area, Qt::LeftButton, {}, area->mapFrom(hours->viewport(), hours->viewport()->rect().center()));
    // Any widget inside the view may hold the focus here; what matters is that the key press below
    // reaches the calendar.
    ASSERT_TRUE(view->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    settle();
    EXPECT_EQ(engine->syncs, syncs);

    struct Case {
        const char* mode;
        bool agenda;
        bool refreshes;
    };
    // Runs along with the cases: the month adds one sync, the week's agenda a second, and the
    // day's time grid none, so the last comparison is with two more than at the start.
    int expected = syncs;
    for (const Case& c : {Case{"month", false, true}, Case{"week", true, true}, Case{"day", false, false}}) {
        SCOPED_TRACE(c.mode);
        // The layout is set before the mode so that the key meets the combination named in the
        // case.
        if ((view->layoutWord() == "agenda") != c.agenda)
            view->toggleLayout();
        view->setViewMode(c.mode);
        settle();
        // Switching pages must not leave the focus behind on a hidden page or drop it.
        ASSERT_TRUE(view->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        settle();
        expected += c.refreshes ? 1 : 0;
        EXPECT_EQ(engine->syncs, expected);
    }
}

// A picked day eases the content over from its old picture, in the shown
// month or another one; a page turn, and the month grid taking a day to
// another month, change by their own motion, and with the desktop's
// animations off the day changes at once. The program's own "less motion"
// and the power saver leave the calendar's motion alone.
TEST_F(CalendarViewTest, APickedDayEasesTheContentUnlessTheDesktopReducesMotion)
{
    // The switch holds for the whole process, so this test turns it on and the last line turns it
    // off again.
    Animations::setEnabled(true);
    MacSceneState::shared().setActive(true);
    InMemoryDesktopMotion desktop;
    desktop.setPowerSaver(true);
    Motion::followDesktop(&desktop);
    TempDir dir;
    QSettings defaults(dir.filePath("defaults.ini"), QSettings::IniFormat);
    AppPreferences preferences(defaults, clock);
    // Together with the power saver above this makes the calm root report calm, and the ease still
    // has to appear. The test thus separates these two from the desktop's own animation setting.
    preferences.setBehavior(QStringLiteral("lessMotion"), true, std::nullopt);
    CalmMotionRoot root(preferences, desktop);
    ASSERT_TRUE(root.calm());
    CalendarView& calendar = shown();
    calendar.setViewMode("month");
    settle();
    QWidget* content = view->findChild<QWidget*>("calendar.content");
    // The old picture is a label laid directly on the content while the ease runs. It is looked up
    // anew each time, because it is deleted at the end and a kept pointer would dangle.
    const auto picture = [&] {
        return content->findChild<QLabel*>("calendar.selectionEase", Qt::FindDirectChildrenOnly);
    };
    CalendarModel* model = calendar.model();
    const auto pickNextDay = [&] { model->select(model->selectedDay().addDays(1)); };

    // From the 15th to the 16th, so the month stays and only the ease can show the change.
    pickNextDay();
    ASSERT_NE(picture(), nullptr);
    EXPECT_TRUE(picture()->testAttribute(Qt::WA_TransparentForMouseEvents)) << "clicks reach the new day at once";
    pickNextDay();
    // A second pick during the ease replaces the first picture; they must not pile up over the
    // content.
    EXPECT_EQ(content->findChildren<QLabel*>("calendar.selectionEase", Qt::FindDirectChildrenOnly).size(), 1);
    // Waits for the real end of the ease, so the next check does not meet a picture left from this
    // one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return picture() == nullptr; }, eventWaitMs));

    calendar.turnPage(1);
    EXPECT_EQ(picture(), nullptr) << "the month grid moves the month itself";
    // No month has more than 31 days, so 32 days on is another month whatever day was selected
    // before.
    const auto pickNextMonth = [&] { model->select(model->selectedDay().addDays(32)); };
    pickNextMonth();
    EXPECT_EQ(picture(), nullptr) << "a day of another month: the month grid slides to it";
    // The week and the day have no sliding month grid, so here the ease has to cover the same
    // jump.
    for (const char* mode : {"week", "day"}) {
        calendar.setViewMode(mode);
        settle();
        pickNextMonth();
        EXPECT_NE(picture(), nullptr) << mode << ": a day of another month eases in too";
        EXPECT_TRUE(QTest::qWaitFor([&] { return picture() == nullptr; }, eventWaitMs));
    }
    calendar.turnPage(1);
    EXPECT_EQ(picture(), nullptr) << "the page turn moves the day pages itself";

    calendar.setViewMode("month");
    // Turned off while the view is alive: the setting has to be asked at each change, not once at
    // the start.
    desktop.setAnimationsOff(true);
    pickNextDay();
    EXPECT_EQ(picture(), nullptr);
    // Motion was given a pointer to the local desktop object, so it has to let go before that
    // object is destroyed.
    Motion::followDesktop(nullptr);
    Animations::setEnabled(false);
}

// A page turn of the day pages moves the period at once; the new page
// slides in on a spring from the side it comes from while the old one fades
// over it. With the desktop's animations off the page only changes; the
// program's own "less motion" does not stop it.
TEST_F(CalendarViewTest, DayPagesTurnOnASpringUnlessTheDesktopReducesMotion)
{
    Animations::setEnabled(true);
    // The scene is marked active before the view is built, as the ease test does.
    MacSceneState::shared().setActive(true);
    InMemoryDesktopMotion desktop;
    Motion::followDesktop(&desktop);
    TempDir dir;
    QSettings defaults(dir.filePath("defaults.ini"), QSettings::IniFormat);
    AppPreferences preferences(defaults, clock);
    // Less motion is on for the whole test; the turns below must run in spite of it.
    preferences.setBehavior(QStringLiteral("lessMotion"), true, std::nullopt);
    CalmMotionRoot root(preferences, desktop);
    CalendarView& calendar = shown();
    calendar.setViewMode("day");
    settle();
    CalendarModel* model = calendar.model();
    auto* pages = view->findChild<QStackedWidget*>("calendar.content");
    auto* turn = pages->findChild<CalendarPageTurn*>("calendar.pageTurn");
    ASSERT_NE(turn, nullptr);
    // The same page widget is used for each period, so its position can be compared before, during
    // and after a turn.
    QWidget* page = pages->currentWidget();
    // The place at rest. Each turn must bring the page back to exactly this point, or the content
    // would drift a little with every page.
    const QPoint home = page->pos();
    const QDateTime today = model->selectedDay();
    // Waits for the turn object to stop. The page's place is compared only afterwards, since on
    // the way it passes through any number of positions.
    const auto finished = [&] {
        return QTest::qWaitFor([&] { return !turn->running(); }, eventWaitMs);
    };

    calendar.turnPage(1);
    // The day changes before the animation has moved; nothing may wait for its end to learn the
    // new period.
    EXPECT_EQ(model->selectedDay(), *model->calendar().addingDays(1, today));
    ASSERT_TRUE(turn->running());
    EXPECT_TRUE(turn->isVisible());
    // Directly after the call the page stands well to the side. With pages 900 wide it has to be
    // more than 180 pixels from its place.
    EXPECT_GT(page->x(), home.x() + pages->width() / 5) << "forward comes in from the trailing edge";
    ASSERT_TRUE(finished());
    EXPECT_EQ(page->pos(), home);
    EXPECT_FALSE(turn->isVisible());

    calendar.turnPage(-1);
    EXPECT_LT(page->x(), home.x() - pages->width() / 5) << "back comes in from the leading edge";
    // A turn during a turn starts from the page at rest.
    calendar.turnPage(-1);
    // One forward and two back leave yesterday. The turn that was interrupted counts in full, only
    // its motion is cut short.
    EXPECT_EQ(model->selectedDay(), *model->calendar().addingDays(-1, today));
    ASSERT_TRUE(finished());
    EXPECT_EQ(page->pos(), home);

    // Switching to the month ends a turn under way.
    calendar.turnPage(1);
    ASSERT_TRUE(turn->running());
    // No wait here: the page must be home at once, or it would still be displaced when the day
    // mode is shown again.
    calendar.setViewMode("month");
    EXPECT_FALSE(turn->isVisible());
    EXPECT_EQ(page->pos(), home);
    calendar.setViewMode("day");
    // Turning again after the interruption shows that the turn object is ready for use and not
    // stuck in its running state.
    calendar.turnPage(-1);
    ASSERT_TRUE(finished());

    desktop.setAnimationsOff(true);
    calendar.turnPage(1);
    // The turns add up to nothing: one forward, two back, one forward, one back and this one
    // forward end on today.
    EXPECT_EQ(model->selectedDay(), today);
    EXPECT_FALSE(turn->running());
    EXPECT_FALSE(turn->isVisible());
    EXPECT_EQ(page->pos(), home);
    // The local desktop object must be released before it goes out of scope.
    Motion::followDesktop(nullptr);
    Animations::setEnabled(false);
}

// The month and the agenda turn their page by a sideways drag, as the week
// grid does; a short drag on the month is still a click on its day.
TEST_F(CalendarViewTest, TheMonthAndTheAgendaPageByDragging)
{
    CalendarView& calendar = shown();
    calendar.setViewMode("month");
    CalendarModel* model = calendar.model();
    auto* month = view->findChild<QWidget*>("calendar.monthGrid");
    ASSERT_NE(month, nullptr);
    settle();
    // The starting point is in the middle, so that drags to both sides stay inside the grid.
    const QPoint middle = month->rect().center();
    QTest::mousePress(month, Qt::LeftButton, {}, middle);
    // Eighty pixels to the left against ten upwards is clearly sideways and brings the next month,
    // February.
    QTest::mouseMove(month, middle - QPoint(80, 10));
    QTest::mouseRelease(month, Qt::LeftButton, {}, middle - QPoint(80, 10));
    EXPECT_EQ(model->calendar().date(model->month()).month(), 2);
    QTest::mousePress(month, Qt::LeftButton, {}, middle);
    // No move event comes before this release. The distance between press and release alone has to
    // turn the page, here back to January.
    QTest::mouseRelease(month, Qt::LeftButton, {}, middle + QPoint(80, 0));
    EXPECT_EQ(model->calendar().date(model->month()).month(), 1);
    // Asks the rule directly: 29 pixels to the left are still too short for a turn, even when the
    // drag is perfectly level.
    EXPECT_EQ(CalendarMonthGrid::swipePage(-29, 0), 0);
    EXPECT_EQ(CalendarMonthGrid::swipePage(-40, 45), 0) << "more down than across";

    calendar.setViewMode("week");
    if (calendar.layoutWord() != "agenda")
        view->findChild<QToolButton*>("calendar.layout")->click();
    settle();
    const QDateTime before = model->selectedDay();
    // Takes one day's list of the agenda; a drag that begins on any such list has to page the
    // week.
    auto* list = view->findChild<QWidget*>("calendar.agenda")->findChild<QWidget*>("calendar.dayList");
    ASSERT_NE(list, nullptr);
    const QPoint at = list->rect().center();
    QTest::mousePress(list, Qt::LeftButton, {}, at);
    // A drag to the right goes back, and in the week a page is seven days.
    QTest::mouseMove(list, at + QPoint(100, 20));
    QTest::mouseRelease(list, Qt::LeftButton, {}, at + QPoint(100, 20));
    EXPECT_EQ(model->selectedDay(), model->calendar().addingDays(-7, before));
    // Too steep to be a swipe.
    QTest::mousePress(list, Qt::LeftButton, {}, at);
    // 100 across and 80 down is wider than it is high and still no swipe, so the agenda asks for
    // more than a mere majority of sideways motion. The day stays where the drag before left it.
    QTest::mouseRelease(list, Qt::LeftButton, {}, at + QPoint(-100, 80));
    EXPECT_EQ(model->selectedDay(), model->calendar().addingDays(-7, before));
}

// The toolbar leads with the brain dump; the tray row counts the undated.
TEST_F(CalendarViewTest, TheToolbarOpensTheBrainDumpAndTheTrayCountsTheUndated)
{
    shown();
    auto* dump = view->findChild<QToolButton*>("calendar.dump");
    ASSERT_NE(dump, nullptr);
    EXPECT_FALSE(dump->accessibleName().isEmpty());
    dump->click();
    // The brain dump is opened through the account's router, not through the route callback.
    EXPECT_TRUE(data->router().showsDump());
    auto* count = view->findChild<QLabel*>("calendar.unscheduled.count");
    ASSERT_NE(count, nullptr);
    // The label is compared with the model's own count, so the test holds whatever the account
    // contains.
    EXPECT_EQ(count->text(), QString::number(view->model()->unscheduledCount()));
}

// Whoever the circle's invitation brought in shows once its sheet closes:
// the circles are read again.
TEST_F(CalendarViewTest, ClosingTheCircleInvitationReadsTheCirclesAgain)
{
    shown();
    FamilyCircle circle;
    circle.id = "c1";
    circle.name = "Family";
    // Emits the view's signal directly, which spares the path through the sheet that offers the
    // invitation.
    Q_EMIT view->inviteRequested(circle);
    settle();
    auto* host = view->findChild<SheetHost*>("calendar.inviteSheet");
    ASSERT_TRUE(host && host->dialog());
    // Counted while the sheet is open, so the reads made when the screen appeared do not count
    // towards the check.
    const int before = service.count("GET /api/v1/circles");
    // dismissSheet() is handed some widget from inside the dialog; it finds the sheet it belongs
    // to.
    ASSERT_TRUE(SheetHost::dismissSheet(host->dialog()->findChild<QWidget*>()));
    settle();
    EXPECT_GT(service.count("GET /api/v1/circles"), before);
}

// The event of a fixed poll opens inside the poll's sheet, above the poll,
// not on the calendar's own path.
TEST_F(CalendarViewTest, APollsEventOpensInsideItsSheet)
{
    // The poll is fixed and names an item, i5; this is the event its button has to lead to.
    service.answer("GET /api/v1/polls/p1", 200, R"({"id":"p1","circleId":"c1","title":"Dinner","createdBy":"u2",
        "options":[{"id":"o1","start":"2026-01-20T18:00:00Z","end":"2026-01-20T19:00:00Z"}],
        "participants":["acc1","u2"],"answers":[],"status":"fixed","fixedOptionId":"o1","itemId":"i5",
        "spaceId":"s1","createdAt":"2026-01-10T00:00:00Z"})");
    main_tab_test_support::TestSession test{service.transport()};
    test.startLocal();
    CalendarView& calendar = shown();
    // The session is set before the poll is opened, as the poll's sheet needs it.
    calendar.setSession(&test.session);
    calendar.setOpenPoll(QStringLiteral("p1"));
    settle();
    auto* sheet = shownSheet<QWidget>("calendar.pollSheet");
    ASSERT_NE(sheet, nullptr);
    auto* open = sheet->findChild<QPushButton*>("calendar.poll.openEvent");
    ASSERT_NE(open, nullptr);
    open->click();
    settle();
    // The sheet has its own stack of pages, so the event covers the poll there and going back can
    // return to it.
    auto* pages = sheet->findChild<QStackedWidget*>("calendar.pollSheet.pages");
    ASSERT_NE(pages, nullptr);
    auto* page = qobject_cast<RouteDestination*>(pages->currentWidget());
    ASSERT_NE(page, nullptr);
    // The route carries no occurrence date, only the item's id.
    EXPECT_EQ(page->route(), Route::event("i5", std::nullopt));
    EXPECT_TRUE(pushed.isEmpty());
    EXPECT_TRUE(calendar.openPoll().has_value()) << "the poll stays open beneath";
}

// The tray row and the menu entry both go through the route callback, and the list keeps them in
// the order they were used.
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

// The bookings list is offered on every workspace, the guest's too: its own
// screen says when the service keeps none for it. Without a signed-in user
// only the menu offers it.
TEST_F(CalendarViewTest, EveryWorkspaceIsOfferedItsBookings)
{
    struct Case {
        const char* name;
        bool guestWorkspace;
        bool withUser;
    };
    for (const Case& c : {Case{"guest", true, true}, Case{"account", false, true}, Case{"no user", false, false}}) {
        SCOPED_TRACE(c.name);
        // The old view goes before the account it reads is replaced two lines further on.
        view.reset();
        pushed.clear();
        data = c.guestWorkspace ? guest() : account();
        view = std::make_unique<CalendarView>(*data,
                                              c.withUser ? std::optional(app_data_fixture::localUser("acc1"))
                                                         : std::nullopt,
                                              nullptr, [this](const Route& route) { pushed.append(route); });
        view->setDeviceStore(&deviceStore);
        view->resize(900, 700);
        view->show();
        settle();
        auto* button = view->findChild<QPushButton*>("calendar.bookings");
        // isVisibleTo() asks whether the button would be visible if the view were, so the answer
        // does not depend on the state of the outer window.
        EXPECT_EQ(button->isVisibleTo(view.get()), c.withUser);
        if (c.withUser)
            QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(ActionMenu::trigger(view.get(), "calendar.menu.bookings"));
        // None of the three cases offers the guide; trigger() reports that by returning false.
        EXPECT_FALSE(ActionMenu::trigger(view.get(), "calendar.menu.guide"));
        // The button and the menu give two equal routes, the menu alone gives one. The round
        // brackets matter: they build a list of that length, where braces would not.
        EXPECT_EQ(pushed, QList<Route>(c.withUser ? 2 : 1, Route::bookings()));
    }
}

// Opens three entries in a row and compares the routes at the end, so their order is checked as
// well.
TEST_F(CalendarViewTest, EntriesOpenByWhatTheDeviceHolds)
{
    shown();
    Item stored = Item::fromJson(QJsonDocument::fromJson(R"({"id":"i1","spaceId":"s1","type":"task","title":"T",
        "status":"open","version":1,"createdBy":"acc1","createdAt":"2026-01-01T00:00:00Z",
        "updatedAt":"2026-01-01T00:00:00Z"})").object());
    // Only this item is in the local store, which is what separates the first entry from the
    // second.
    data->store().upsertItem(stored);
    CalendarEntry entry;
    entry.itemId = "i1";
    entry.dueAt = QDateTime(QDate(2026, 1, 20), QTime(10, 0), Qt::UTC);
    view->openEntry(entry);
    // An id the store does not have opens as an event, and the route takes the entry's date along.
    entry.itemId = "elsewhere";
    view->openEntry(entry);
    // The id goes back to the stored item, so the third entry shows that a booking id comes before
    // the item.
    entry.itemId = "i1";
    entry.bookingId = "b1";
    view->openEntry(entry);
    EXPECT_EQ(pushed, (QList<Route>{Route::item("i1"), Route::event("elsewhere", entry.dueAt), Route::bookings()}));
}

// Follows the intro from its first step to Done, then opens it once more from the menu. The
// service keeps whether the hint was seen, the local defaults keep the step.
TEST_F(CalendarViewTest, IntroShowsOneStepAndRetiresOnDone)
{
    service.answer("GET /api/v1/me/hints", 200, R"({"seen":[],"disabled":false})");
    // The answer to Done already lists the calendar hint as seen, which is what retires the card.
    service.answer("POST /api/v1/me/hints/calendar", 200, R"({"seen":["calendar"],"disabled":false})");
    shown();
    settle();
    auto* card = view->findChild<CalendarIntroCard*>("calendar.intro");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_NE(view->findChild<QPushButton*>("calendar.intro.connect"), nullptr);
    // The step offers connecting alone; the buttons of the other steps must not exist yet.
    EXPECT_EQ(view->findChild<QPushButton*>("calendar.intro.share"), nullptr);
    // The step is stored with the day it was shown, taken from the test's clock.
    EXPECT_TRUE(UserDefaults::standard().value("calendar-intro-step").toString().startsWith("connect|2026-01-15"));

    ASSERT_TRUE(ActionMenu::trigger(view.get(), "calendar.menu.intro"));
    settle();
    // Opened from the menu, the card also shows what the single step left out.
    EXPECT_NE(view->findChild<QPushButton*>("calendar.intro.people"), nullptr);
    QTest::mouseClick(view->findChild<QPushButton*>("calendar.intro.done"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(card->isVisible());
    // Retiring is reported to the service once, and the card goes without a new start of the
    // screen.
    EXPECT_EQ(service.count("POST /api/v1/me/hints/calendar"), 1);

    // Retired, the discovery card holds its place; reopened, the intro
    // lists its three rows with a line between each and stands alone.
    auto* discovery = view->findChild<QWidget*>("discovery.holder.calendar");
    ASSERT_NE(discovery, nullptr);
    // The two cards share one place, so exactly one of them may be visible at a time; the checks
    // below look at both.
    EXPECT_TRUE(discovery->isVisibleTo(view.get()));
    ASSERT_TRUE(ActionMenu::trigger(view.get(), "calendar.menu.intro"));
    settle();
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(discovery->isVisibleTo(view.get()));
    // Three rows need two lines between them; a third would mean one above or below the rows.
    EXPECT_EQ(card->findChildren<Hairline*>().size(), 2);
    QTest::mouseClick(view->findChild<QPushButton*>("calendar.intro.done"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(discovery->isVisibleTo(view.get()));
}

// Moves the test's clock instead of waiting, and counts the requests to see when the busy times
// are asked for.
TEST_F(CalendarViewTest, BusyTimesOfTheDaysOnScreenLoadAtOnceAndEveryMinute)
{
    // The answer covers the three days from the 15th up to the 18th, which is what a fresh screen
    // shows.
    service.answer("GET /api/v1/me/people-busy", 200,
                   R"({"from":"2026-01-15T00:00:00Z","to":"2026-01-18T00:00:00Z","mine":[],"sharingIn":[],
                       "sharable":[],"people":[{"userId":"u1","circles":[],"spans":[
                       {"start":"2026-01-15T12:00:00Z","end":"2026-01-15T13:00:00Z"}]}]})");
    CalendarView& calendar = shown();
    settle();
    EXPECT_EQ(service.count("GET /api/v1/me/people-busy"), 1);
    auto* bar = view->findChild<QWidget*>("calendar.peopleBusyBar");
    EXPECT_TRUE(bar->isVisible());
    // The layer is optional: without a value no busy times are drawn, while an empty list of
    // people means the layer is on and everyone is hidden.
    ASSERT_TRUE(calendar.busyLayer().has_value());
    ASSERT_EQ(calendar.busyLayer()->people.size(), 1);
    EXPECT_EQ(calendar.busyLayer()->people.first().userId, "u1");

    // A hidden person leaves the layer, not the bar; the switch hides the layer.
    calendar.setHiddenPeople({"u1"});
    // Hiding filters what was already loaded. The bar must stay, since it is the place to bring
    // the person back.
    EXPECT_TRUE(calendar.busyLayer()->people.isEmpty());
    calendar.setBusyShown(false);
    EXPECT_FALSE(calendar.busyLayer().has_value());
    EXPECT_TRUE(bar->isVisible());
    calendar.setBusyShown(true);

    // Exactly one interval passes, so one more request is expected.
    clock.advance(std::chrono::seconds(60));
    settle();
    EXPECT_EQ(service.count("GET /api/v1/me/people-busy"), 2) << "asked again a minute later";

    // The month shows no busy times and asks for none.
    calendar.setViewMode("month");
    settle();
    EXPECT_FALSE(calendar.busyLayer().has_value());
    EXPECT_FALSE(bar->isVisible());
    // Another minute in the month proves that the timer has stopped, or at least no longer asks.
    clock.advance(std::chrono::seconds(60));
    settle();
    EXPECT_EQ(service.count("GET /api/v1/me/people-busy"), 2);
}

// Covers the chain from the find-time sheet to quick add and from there to the poll. Each next
// sheet waits until the one before has closed, as two must not be shown on top of each other.
TEST_F(CalendarViewTest, FoundTimesAndProposedPollsOpenTheNextSheetOnceTheFirstHasClosed)
{
    main_tab_test_support::TestSession test{service.transport()};
    test.startLocal();
    CalendarView& calendar = shown();
    calendar.setSession(&test.session);
    settle();
    // An ASSERT inside a lambda leaves only the lambda, and this is allowed because it returns
    // nothing. The test itself runs on to its next check.
    const auto dismiss = [&](QWidget* sheet) {
        ASSERT_NE(sheet, nullptr);
        SheetHost::dismissSheet(sheet);
        settle();
    };

    // Closed without a choice: nothing follows.
    ASSERT_TRUE(ActionMenu::trigger(view.get(), "calendar.menu.findTime"));
    settle();
    // Closing is the cancel path here; neither a window nor a poll may be left over from it.
    dismiss(shownSheet<FindTimeSheet>());
    EXPECT_FALSE(calendar.findingTime());
    EXPECT_FALSE(calendar.pickedWindow().has_value());
    EXPECT_FALSE(calendar.newPoll().has_value());

    QTest::mouseClick(view->findChild<QPushButton*>("calendar.findTime"), Qt::LeftButton);
    settle();
    FamilyCircle circle;
    circle.id = "c1";
    const QDateTime six(QDate(2026, 1, 16), QTime(18, 0), Qt::UTC);
    // Both choices are made while the first sheet is still open. They are kept and come out one
    // after the other later on.
    calendar.pickWindow(six, six.addSecs(3600), "c1", {"acc1", "u1"});
    calendar.proposePoll(circle, {{six, six.addSecs(3600)}, {six.addDays(1), six.addDays(1).addSecs(3600)}});
    EXPECT_FALSE(calendar.newPoll().has_value()) << "waits for the find-time sheet to close";
    dismiss(shownSheet<FindTimeSheet>());
    // Now both wait at once: the window for quick add and the poll behind it.
    ASSERT_TRUE(calendar.pickedWindow().has_value());
    EXPECT_EQ(calendar.pickedWindow()->userIds, (QStringList{"acc1", "u1"}));
    ASSERT_TRUE(calendar.newPoll().has_value());
    EXPECT_EQ(calendar.newPoll()->windows.size(), 2);

    // The found window opens quick add first, as an event for its time and people.
    auto* window = shownSheet<CalendarQuickAddSheet>();
    ASSERT_NE(window, nullptr);
    // The kind is set to event in advance; times from 18:00 to 19:00 on the 16th and both people
    // come from the picked window.
    EXPECT_EQ(window->model()->state().type, ItemType::event);
    EXPECT_EQ(window->model()->state().time, six);
    EXPECT_EQ(window->model()->state().endTime, six.addSecs(3600));
    EXPECT_EQ(window->model()->state().assignees,
              (QList<Assignee>{{Assignee::Kind::user, "acc1"}, {Assignee::Kind::user, "u1"}}));
    dismiss(window);
    // The window has to be cleared when quick add closes, or it would be opened again and hold
    // back the poll.
    EXPECT_FALSE(calendar.pickedWindow().has_value());

    // Then the poll proposal opens its sheet.
    EXPECT_NE(shownSheet<CreatePollSheet>(), nullptr);
    Components::Schemas::DatePoll created;
    created.id = "p9";
    // Stands in for the service's reply. The poll goes to the front of the list at once, but it is
    // opened only after its sheet has closed.
    calendar.pollCreated(created);
    ASSERT_FALSE(calendar.polls().isEmpty());
    EXPECT_EQ(calendar.polls().first().id, "p9");
    EXPECT_FALSE(calendar.openPoll().has_value());
    dismiss(shownSheet<CreatePollSheet>());
    EXPECT_EQ(calendar.openPoll(), "p9");
    EXPECT_EQ(shownSheet<CreatePollSheet>(), nullptr);

    // Read before the poll's sheet is dismissed, so the check below counts that one closing and
    // nothing earlier.
    const int reloads = service.count("GET /api/v1/polls");
    dismiss(shownSheet<QWidget>("calendar.pollSheet"));
    EXPECT_FALSE(calendar.openPoll().has_value());
    EXPECT_EQ(service.count("GET /api/v1/polls"), reloads + 1) << "the polls are asked for again";
}

// Return sends the poll; Cancel, a plain button at the leading end, stays
// open while the poll is sent and closes the sheet at once; the send still
// ends, and the poll the service made is listed and opened.
TEST_F(CalendarViewTest, CancelDuringASendClosesTheSheetAndThePollStillOpens)
{
    main_tab_test_support::TestSession test{service.transport()};
    test.startLocal();
    CalendarView& calendar = shown();
    calendar.setSession(&test.session);
    settle();
    const QDateTime six(QDate(2026, 1, 16), QTime(18, 0), Qt::UTC);
    FamilyCircle circle;
    circle.id = "c1";
    circle.name = "Family";
    ASSERT_TRUE(ActionMenu::trigger(view.get(), "calendar.menu.findTime"));
    settle();
    // The proposal is made with the find-time sheet still open; dismissing that sheet brings up
    // the form for the poll.
    calendar.proposePoll(circle, {{six, six.addSecs(3600)}, {six.addDays(1), six.addDays(1).addSecs(3600)}});
    SheetHost::dismissSheet(shownSheet<FindTimeSheet>());
    settle();
    auto* sheet = shownSheet<CreatePollSheet>();
    ASSERT_NE(sheet, nullptr);

    // The reply is built from the same times the form was given, encoded as the client writes
    // them, so that reading it back cannot fail on the date format.
    const QJsonObject poll{{"id", "p7"},
                           {"circleId", "c1"},
                           {"spaceId", "s1"},
                           {"title", "Dinner"},
                           {"createdBy", "acc1"},
                           {"options", QJsonArray{QJsonObject{{"id", "o1"},
                                                              {"start", ZazorClient::encodeDate(six)},
                                                              {"end", ZazorClient::encodeDate(six.addSecs(3600))}}}},
                           {"participants", QJsonArray{"acc1"}},
                           {"answers", QJsonArray{}},
                           {"status", "open"},
                           {"createdAt", ZazorClient::encodeDate(clock.now())}};
    service.answer("POST /api/v1/polls", 200, QJsonDocument(poll).toJson());
    SharedOutcome<bool> slow;
    // The hold keeps the send unfinished for as long as the test needs to press Cancel.
    service.held.insert("POST /api/v1/polls", slow);
    auto* title = sheet->findChild<QLineEdit*>("calendar.createPoll.title");
    ASSERT_NE(title, nullptr);
    QTest::keyClicks(title, "Dinner");
    auto* send = sheet->findChild<QPushButton*>("calendar.createPoll.send");
    auto* cancel = sheet->findChild<QPushButton*>("calendar.createPoll.cancel");
    ASSERT_TRUE(send && cancel);
    EXPECT_TRUE(send->isDefault());
    // In a dialog an auto-default button can take the Return key. Cancel must be neither, or
    // Return in the title could close the form instead of sending it.
    EXPECT_FALSE(cancel->isDefault() || cancel->autoDefault());
    EXPECT_LT(cancel->mapTo(sheet, QPoint()).x(), send->mapTo(sheet, QPoint()).x());
    // The key goes to the title field; it is the dialog that passes it on to its default button.
    QTest::keyClick(title, Qt::Key_Return);
    settle();
    ASSERT_EQ(service.count("POST /api/v1/polls"), 1);
    // Comparing with the same pointer shows that the sheet was not closed and opened anew.
    ASSERT_EQ(shownSheet<CreatePollSheet>(), sheet) << "Return sends and leaves the sheet open meanwhile";
    EXPECT_TRUE(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    settle();
    EXPECT_EQ(shownSheet<CreatePollSheet>(), nullptr);
    // The service has not answered, so there is no poll yet that could be opened.
    EXPECT_FALSE(calendar.openPoll().has_value());

    // The hold goes first, then the waiting request is let through; its reply meets a screen whose
    // form has already gone.
    service.held.remove("POST /api/v1/polls");
    slow.resolve(true);
    settle();
    ASSERT_FALSE(calendar.polls().isEmpty());
    EXPECT_EQ(calendar.polls().first().id, "p7");
    EXPECT_EQ(calendar.openPoll(), "p7");
    // Cancelling must not lead to a second send when the first one ends.
    EXPECT_EQ(service.count("POST /api/v1/polls"), 1);
}

// In the pixel world the mascot on today's now line opens the daily guide,
// unless the service switched the guide off; a guide that did not load
// leaves it working.
TEST_F(CalendarViewTest, TheMascotOnTheNowLineOpensTheGuideWhileTheGuideIsOn)
{
    // Each case gives the guide's answer and whether the mascot may open it. Only a clear
    // "enabled": false hides it; a failed request counts as on.
    const struct {
        int status;
        const char* body;
        bool opens;
    } cases[] = {{200, R"({"enabled":true,"stories":[]})", true},
                 {200, R"({"enabled":false,"stories":[]})", false},
                 {503, R"({"error":{"code":"down","message":"Down"}})", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // The pixel world is switched on before the view is built, and so is the guide's answer.
        defaults->setValue("world.pixel.enabled", true);
        service.answer("GET /api/v1/guide", c.status, c.body);
        shown();
        auto* marker = view->findChild<QAbstractButton*>("calendar.vovuvado");
        ASSERT_NE(marker, nullptr);
        // The button exists in all three cases; what differs is whether it is visible.
        EXPECT_EQ(marker->isVisibleTo(view.get()), c.opens);
        if (c.opens) {
            QTest::mouseClick(marker, Qt::LeftButton);
            settle();
            EXPECT_NE(shownSheet<GuideSheet>(), nullptr);
        }
        // Each case needs a new view, which asks the service again. The old one would keep the
        // state of the answer before.
        view.reset();
    }
}

// Offline, the notice tells how long ago the shown page was saved, relative
// also past a week; the two busy buttons stand side by side while they fit,
// else one over the other at the leading edge.
TEST_F(CalendarViewTest, TheOfflineNoticeStaysRelativeAndTheBusyButtonsStackWhenNarrow)
{
    main_tab_test_support::TestSession test{service.transport()};
    test.startLocal();
    view = std::make_unique<CalendarView>(*data, app_data_fixture::localUser("acc1"), nullptr,
                                          [this](const Route& route) { pushed.append(route); });
    view->setDeviceStore(&deviceStore);
    view->setSession(&test.session);
    view->resize(900, 700);
    view->show();
    settle();
    // The page was loaded at the start, then ten days pass and the next load fails, so the notice
    // has to give the age of the first one.
    clock.advance(std::chrono::hours(24 * 10));
    service.answer("GET /api/v1/calendar", 503, R"({"error":{"code":"down","message":"Down"}})");
    runTask(view->model()->load());
    settle();
    auto* offline = view->findChild<QLabel*>("calendar.offline");
    ASSERT_TRUE(offline && offline->isVisibleTo(view.get()));
    // The wording follows the system's language, so the expected text is looked up the same way
    // and the test passes on any desktop. Ten days make one full week, hence "last week".
    const QString language = L10n::FormatTexts::languageOf(QLocale::system());
    EXPECT_EQ(offline->text(), L10n::Calendar::offline(L10n::FormatTexts::text(language, u"lastWeek")));

    auto* find = view->findChild<QPushButton*>("calendar.findTime");
    auto* sharing = view->findChild<QPushButton*>("calendar.busySharing");
    ASSERT_TRUE(find && sharing);
    // As the column gives the pair its width.
    QWidget* pair = find->parentWidget();
    // The smallest width that holds both buttons: their two preferred widths, the gap of 8 and the
    // margin on both sides. One pixel less has to stack them.
    const int row = find->sizeHint().width() + 8 + sharing->sizeHint().width() + 2 * int(Theme::Space::l);
    for (const int width : {row, row - 1}) {
        SCOPED_TRACE(width);
        // The height depends on the width here, and the pair is laid out as its column would do
        // it.
        pair->resize(width, pair->heightForWidth(width));
        if (width == row) {
            EXPECT_EQ(find->geometry().center().y(), sharing->geometry().center().y());
            // QRect::right() is the last pixel inside, so one more is taken off. A button from 10
            // with a width of 100 ends at 109; the next at 118 leaves a gap of 8.
            EXPECT_EQ(sharing->x() - find->geometry().right() - 1, 8);
        } else {
            EXPECT_EQ(find->x(), sharing->x());
            // The same count downwards: bottom() is the last pixel row, and 4 rows lie between the
            // buttons.
            EXPECT_EQ(sharing->y() - find->geometry().bottom() - 1, 4);
            EXPECT_GT(pair->heightForWidth(width), pair->heightForWidth(row));
        }
    }
    // The local session ends with this function, so the view that points to it goes now and not in
    // TearDown.
    view.reset();
}

// Closing the guide keeps what it handed back: nothing is asked again, so a
// connection lost meanwhile cannot empty the guide and its quests.
TEST_F(CalendarViewTest, ClosingTheGuideAsksNothingAgain)
{
    defaults->setValue("world.pixel.enabled", true);
    service.answer("GET /api/v1/guide", 200, R"({"enabled":true,"stories":[]})");
    shown();
    QTest::mouseClick(view->findChild<QAbstractButton*>("calendar.vovuvado"), Qt::LeftButton);
    settle();
    GuideSheet* sheet = shownSheet<GuideSheet>();
    ASSERT_NE(sheet, nullptr);
    // Read once the sheet is open, so requests made for opening it are already included.
    const int asked = service.count("GET /api/v1/guide");
    // From here the service would fail. A repeated request would show in the count, and could also
    // take the mascot away.
    service.answer("GET /api/v1/guide", 503, R"({"error":{"code":"down","message":"Down"}})");
    // Closes the dialog the way Escape does, not through a button of the guide.
    qobject_cast<QDialog*>(sheet->window())->reject();
    settle();
    EXPECT_EQ(shownSheet<GuideSheet>(), nullptr);
    EXPECT_EQ(service.count("GET /api/v1/guide"), asked);
    EXPECT_TRUE(view->findChild<QAbstractButton*>("calendar.vovuvado")->isVisibleTo(view.get()));
}

// Follows one draft through its life: a click on the grid, changes from both sides, the sheet's
// heights, saving and closing. The view's quickAdd() holds the draft, the sheet's model the form,
// and each change on one side has to reach the other.
TEST_F(CalendarViewTest, AClickOnFreeTimeOpensQuickAddWithItsDraft)
{
    main_tab_test_support::TestSession test{service.transport()};
    test.startLocal();
    view = std::make_unique<CalendarView>(*data, app_data_fixture::localUser("acc1"), nullptr,
                                          [this](const Route& route) { pushed.append(route); });
    view->setDeviceStore(&deviceStore);
    view->setSession(&test.session);
    view->resize(900, 700);
    view->show();
    settle();
    auto* grid = view->findChild<CalendarWeekGrid*>("calendar.weekGrid");
    ASSERT_NE(grid, nullptr);
    WeekGridTimedArea* area = grid->timedArea();
    // Ten o'clock of the first day shown, nothing planned there.
    const QDateTime ten = view->model()->selectedDay().addSecs(10 * 3600);
    // Half a column to the right of its left edge, and four pixels below the line of ten o'clock,
    // so the click falls inside the slot and not on its border.
    const QPoint free(int(area->geometry().columnX(0, area->columnWidth()) + area->columnWidth() / 2),
                      int(area->geometry().y(ten, view->model()->selectedDay())) + 4);
    QTest::mouseClick(area, Qt::LeftButton, {}, free);
    settle();
    ASSERT_NE(view->quickAdd(), nullptr);
    // The start is optional and is read just below, so it is asserted first.
    ASSERT_TRUE(view->quickAdd()->start().has_value());
    auto* sheet = shownSheet<CalendarQuickAddSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->model()->state().time, *view->quickAdd()->start());
    // The header, the toolbar, the intro's place (the intro or, while it is
    // away, the discovery card), "Find a time" and "My availability" wait
    // while the form is open.
    const QList<QWidget*> waiting{view->findChild<CalendarHeader*>(),
                                  view->findChild<QToolButton*>("calendar.toolbar.today"),
                                  view->findChild<QWidget*>("calendar.intro"),
                                  view->findChild<QWidget*>("discovery.holder.calendar"),
                                  view->findChild<QPushButton*>("calendar.findTime"),
                                  view->findChild<QPushButton*>("calendar.busySharing")};
    // The list is checked for a missing widget before the loop calls into its entries.
    ASSERT_FALSE(waiting.contains(nullptr));
    for (QWidget* widget : waiting)
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();

    // The grid stays in use beside the form: nothing modal blocks it, a
    // handle moved on the grid moves the form's end, and the form's end
    // moves the draft's.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(sheet->window()->windowModality(), Qt::NonModal);
    auto* endHandle = grid->findChild<WeekGridDraftHandle*>(QStringLiteral("calendar.draft.end"));
    ASSERT_TRUE(endHandle && endHandle->isVisible());
    const QDateTime end = view->quickAdd()->interval()->end();
    // One nudge is a quarter of an hour, 900 seconds. It changes the draft first, and the form
    // follows.
    endHandle->nudge(1);
    EXPECT_EQ(view->quickAdd()->interval()->end(), end.addSecs(900));
    EXPECT_EQ(sheet->model()->state().endTime, end.addSecs(900));
    // Now the other direction: the form is set to an hour after the first end, and the draft on
    // the grid must follow.
    sheet->model()->setEndTime(end.addSecs(3600));
    EXPECT_EQ(view->quickAdd()->interval()->end(), end.addSecs(3600));

    // A handle dragged on the grid (which the press makes the active window)
    // hands the keys back to the form's title, and the form stays compact.
    auto* title = sheet->findChild<QLineEdit*>(QStringLiteral("quickAdd.title"));
    ASSERT_NE(title, nullptr);
    // Taken after the end has moved, since the handle sits at the end of the draft. The press goes
    // to the area, so the point is mapped into it.
    const QPoint handle = endHandle->mapTo(area, endHandle->rect().center());
    view->activateWindow();
    QTest::mousePress(area, Qt::LeftButton, {}, handle);
    // Activating a window takes effect with a delay. Without the wait the focus check below could
    // pass because the form had never lost it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == view->window(); }));
    QTest::mouseMove(area, handle + QPoint(0, 40));
    // Forty pixels further down means a later end; the check asks only for later, not for an exact
    // time.
    QTest::mouseRelease(area, Qt::LeftButton, {}, handle + QPoint(0, 40));
    EXPECT_GT(view->quickAdd()->interval()->end(), end.addSecs(3600)) << "the drag moved the end";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == title; }));
    EXPECT_EQ(QApplication::activeWindow(), sheet->window());
    // The keys go to whatever has the focus, not to the title by name, so the text arrives only if
    // the focus really came back.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Swim"));
    EXPECT_EQ(sheet->model()->state().title, QStringLiteral("Swim")) << "typed text reaches the title";
    EXPECT_TRUE(sheet->model()->isCompact());
    // Emptied again, so that the title used for saving below is set by that step alone.
    sheet->model()->setTitle(QString());

    // The full form holds the window as any sheet does; back at the compact
    // height the grid is in use again; the created item holds it too, and
    // Escape closes it then.
    auto* dialog = qobject_cast<QDialog*>(sheet->window());
    ASSERT_NE(dialog, nullptr);
    // The scrim is a direct child of the view and is there only while the sheet holds the window.
    // It is looked up anew, as it comes and goes.
    const auto scrim = [this] { return view->findChild<QWidget*>("sheetScrim", Qt::FindDirectChildrenOnly); };
    // One change of the sheet with the modality that must follow from it. The action is stored and
    // runs later in the loop, so the order of the list counts.
    struct Step {
        const char* name;
        std::function<void()> act;
        Qt::WindowModality modality;
    };
    // The steps build on each other: the form is expanded, brought back to its compact height and
    // then saved from there.
    const QList<Step> steps{
        {"full", [&] { QTest::mouseClick(sheet->findChild<QPushButton*>("quickAdd.expand"), Qt::LeftButton); },
         Qt::WindowModal},
        {"compact", [&] { dialog->resize(dialog->width(), CalendarQuickAddSheet::compactHeight); }, Qt::NonModal},
        {"created",
         [&] {
             sheet->model()->setTitle(QStringLiteral("Swim"));
             // Saving comes after the title is set, since the form was left with an empty one.
             sheet->model()->save();
         },
         Qt::WindowModal}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        settle();
        EXPECT_TRUE(dialog->isVisible());
        // The modality and the scrim must change together; a scrim without modality would cover a
        // grid that still takes clicks.
        EXPECT_EQ(dialog->windowModality(), step.modality);
        EXPECT_EQ(scrim() != nullptr, step.modality == Qt::WindowModal);
    }
    // Escape is checked for the created state only, so this has to be certain before the key is
    // sent.
    ASSERT_TRUE(sheet->model()->state().created);
    QTest::keyClick(dialog, Qt::Key_Escape);
    settle();
    // Closing ends the draft as well, and the controls that had to wait are enabled again.
    EXPECT_EQ(view->quickAdd(), nullptr);
    EXPECT_EQ(scrim(), nullptr);
    for (QWidget* widget : waiting)
        EXPECT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();

    // Without a session nothing opens.
    view->setSession(nullptr);
    view->addOnDay(view->model()->selectedDay());
    EXPECT_EQ(view->quickAdd(), nullptr);
}

}  // namespace calendar_view_test
