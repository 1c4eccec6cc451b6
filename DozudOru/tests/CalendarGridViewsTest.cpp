#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/calendar/busy/CalendarBusyLayer.h"
#include "DozudOru/calendar/grids/CalendarAdjustmentSheet.h"
#include "DozudOru/calendar/grids/CalendarDateStrip.h"
#include "DozudOru/calendar/grids/CalendarDayList.h"
#include "DozudOru/calendar/grids/CalendarMonthGrid.h"
#include "DozudOru/calendar/grids/CalendarWeekGrid.h"
#include "DozudOru/calendar/grids/CalendarEntryMark.h"
#include "DozudOru/calendar/grids/CalendarEntryRow.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "l10n/generated/Booking.h"
#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "DozudOru/calendar/grids/ExternalEventRow.h"
#include "DozudOru/calendar/grids/ExternalEventSheet.h"
#include "DozudOru/calendar/grids/WeekGridDraftHandle.h"
#include "DozudOru/calendar/grids/WeekGridEntryChip.h"
#include "DozudOru/calendar/grids/WeekGridHeader.h"
#include "DozudOru/calendar/grids/WeekGridSpot.h"
#include "DozudOru/calendar/grids/WeekGridTimedArea.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/world/CalmMotionRoot.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "testing/InMemoryDesktopMotion.h"
#include "design-system/ui/Animations.h"
#include "DozudOru/calendar/quickadd/CalendarQuickAddRequest.h"
#include "DozudOru/islands/IslandsKit.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetHost.h"

#include "AppDataFixture.h"
#include "DozudOru/tests/ItemCardFixture.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/DeviceCalendars.h"
#include "l10n/engine/SystemDates.h"
#include "testing/LanguageScope.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"
#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrlQuery>
#include <QtGui/QAccessible>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QRadioButton>

namespace calendar_grid_views_test {

using namespace app_data_fixture;

QDateTime utc(int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(2026, 1, d), QTime(h, min), Qt::UTC);
}

// One service row on 20 January, 09:00–10:00.
QByteArray page(bool recurring)
{
    return QStringLiteral(R"({"entries":[{"key":"i1:r","itemId":"i1","title":"Standup","type":"event","spaceId":"s1",)"
                          R"("done":false,"startAt":"2026-01-20T09:00:00.000Z","dueAt":"2026-01-20T10:00:00.000Z",)"
                          R"("version":2,"recurring":%1,"current":false,"important":false,"assignees":[]}],"external":[]})")
        .arg(recurring ? "true" : "false")
        .toUtf8();
}

const char* const itemAnswer = R"({"id":"i1","spaceId":"s1","type":"event","title":"Standup","status":"open",
 "dueAt":"2026-01-20T11:00:00.000Z","version":3,"createdBy":"acc1","createdAt":"2026-01-01T08:00:00.000Z",
 "updatedAt":"2026-01-15T09:00:00.000Z"})";

class CalendarGridViewsTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;
    std::unique_ptr<CalendarModel> model;

    void start(bool recurring)
    {
        clock.setNow(utc(15, 9));
        service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");
        service.answer("GET /api/v1/calendar", 200, page(recurring));
        service.answer("POST /api/v1/items/i1/calendar", 200, itemAnswer);
        data = account();
        model = std::make_unique<CalendarModel>(*data, data->client(), utc(20, 9), nullptr, QTimeZone::utc());
        runTask(model->load());
        settle();
    }
    void TearDown() override
    {
        model.reset();
        data.reset();
        AppDataTest::TearDown();
    }

    QJsonObject sent() const
    {
        for (const ZazorClient::Request& request : service.requests)
            if (ScriptedService::key(request) == "POST /api/v1/items/i1/calendar")
                return QJsonDocument::fromJson(request.body.value_or(QByteArray())).object();
        return {};
    }

    CalendarEntry loaded() const { return model->entries(utc(20)).value(0); }

    // Holds the standup's card until it is picked up and moves it by `travel`.
    static void drag(WeekGridTimedArea* area, QPoint travel, bool release = true)
    {
        const QPoint from = area->cardRect("i1:r")->center().toPoint();
        QTest::mousePress(area, Qt::LeftButton, {}, from);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !area->holdPending(); }, eventWaitMs));
        QTest::mouseMove(area, from + travel);
        if (release)
            QTest::mouseRelease(area, Qt::LeftButton, {}, from + travel);
    }

    std::unique_ptr<CalendarWeekGrid> shownGrid()
    {
        auto grid = std::make_unique<CalendarWeekGrid>(*model, CalendarWeekGrid::Actions{});
        grid->resize(900, 700);
        grid->setDays({utc(19), utc(20), utc(21)});
        grid->show();
        return grid;
    }

    static void waitFor(const std::function<bool()>& done)
    {
        ASSERT_TRUE(QTest::qWaitFor(done, eventWaitMs));
    }
};

// The now line's mascot walks only while the program lets the world move:
// power saving stills it as it stills the world.
TEST_F(CalendarGridViewsTest, TheNowLinesMascotStandsStillWhileMotionIsCalm)
{
    start(false);
    Animations::setEnabled(true);
    MacSceneState::shared().setActive(true);
    InMemoryDesktopMotion desktop;
    TempDir dir;
    QSettings defaults(dir.filePath("defaults.ini"), QSettings::IniFormat);
    AppPreferences preferences(defaults, clock);
    CalmMotionRoot root(preferences, desktop);
    auto grid = std::make_unique<CalendarWeekGrid>(*model, CalendarWeekGrid::Actions{});
    grid->resize(900, 700);
    grid->setDays({utc(15)});
    grid->show();
    WeekGridTimedArea* area = grid->timedArea();
    area->setNow([] { return utc(15, 9); });
    area->setPixelWorld(true);
    area->grab();
    ASSERT_TRUE(area->vovuvadoFrame());
    EXPECT_TRUE(area->walking());
    desktop.setPowerSaver(true);
    area->grab();
    EXPECT_FALSE(area->walking());
    desktop.setPowerSaver(false);
    area->grab();
    EXPECT_TRUE(area->walking());
    Animations::setEnabled(false);
}

// A new month slides in as it fades unless the desktop reduces motion, read
// at each change; the program's own calm (power saving, "less motion")
// leaves the slide alone.
TEST_F(CalendarGridViewsTest, ANewMonthSlidesInUnlessTheDesktopReducesMotion)
{
    start(false);
    Animations::setEnabled(true);
    MacSceneState::shared().setActive(true);
    InMemoryDesktopMotion desktop;
    desktop.setPowerSaver(true);
    Motion::followDesktop(&desktop);
    TempDir dir;
    QSettings defaults(dir.filePath("defaults.ini"), QSettings::IniFormat);
    AppPreferences preferences(defaults, clock);
    preferences.setBehavior(QStringLiteral("lessMotion"), true, std::nullopt);
    CalmMotionRoot root(preferences, desktop);
    ASSERT_TRUE(root.calm());
    CalendarMonthGrid grid(*model);
    grid.resize(700, 500);
    grid.show();
    grid.grab();
    for (const bool reduced : {false, true, false}) {
        SCOPED_TRACE(reduced);
        desktop.setAnimationsOff(reduced);
        model->moveMonth(1);
        ASSERT_TRUE(grid.transitioning());
        EXPECT_EQ(grid.slides(), !reduced);
        grid.grab();
    }
    Motion::followDesktop(nullptr);
    Animations::setEnabled(false);
}

// The busy overlay: pale blocks for the common free windows, labelled from
// half an hour on, clipped to each day; a thin bar per person at the
// column's trailing edge, six points apart, never shorter than four.
TEST_F(CalendarGridViewsTest, TheBusyOverlayDrawsFreeWindowsAndPeoplesBars)
{
    start(false);
    const auto grid = shownGrid();
    WeekGridTimedArea* area = grid->timedArea();
    settle();
    const auto span = [](QDateTime from, QDateTime to) { return CircleBusyMath::Span{from, to}; };
    CalendarBusyLayer layer;
    layer.windows = {span(utc(19, 10), utc(19, 10, 30)), span(utc(19, 12), utc(19, 12, 29)),
                     span(utc(19, 23), utc(20, 1))};
    layer.people = {{"u1", "Aru", 10, {span(utc(21, 14), utc(21, 14, 3))}},
                    {"u2", "Dana", 130, {}},
                    {"u3", "Erlan", 250, {span(utc(21, 16), utc(21, 17))}}};
    const QImage bare = area->grab().toImage();
    grid->setBusy(layer);
    settle();
    const QImage drawn = area->grab().toImage();

    const WeekGridGeometry& g = area->geometry();
    const double w = area->columnWidth();
    const auto y = [&](const QDateTime& t, int day) { return int(g.y(t, utc(day))); };
    const auto changed = [&](double x, int atY) {
        return drawn.pixelColor(int(x), atY) != bare.pixelColor(int(x), atY);
    };
    const double left19 = g.columnX(0, w);
    // Free blocks in the column of their day, the one over midnight in both.
    EXPECT_TRUE(changed(left19 + 4, y(utc(19, 10, 15), 19)));
    EXPECT_TRUE(changed(left19 + 4, y(utc(19, 23, 30), 19)));
    EXPECT_TRUE(changed(g.columnX(1, w) + 4, y(utc(20, 0, 30), 20)));
    EXPECT_FALSE(changed(left19 + 4, y(utc(19, 6), 19)));
    // The label sits in the top trailing corner, clear of three bars
    // (22 points), and only on the half-hour block.
    const auto inked = [&](int top) {
        int count = 0;
        const QColor block = drawn.pixelColor(int(left19 + 4), top + 1);
        for (int yy = top + 2; yy < top + 12; ++yy)
            for (int xx = int(g.columnX(1, w) - 22 - 60); xx < int(g.columnX(1, w) - 22); ++xx)
                count += drawn.pixelColor(xx, yy) != block ? 1 : 0;
        return count;
    };
    EXPECT_GT(inked(y(utc(19, 10), 19)), 10) << "thirty minutes carry the label";
    EXPECT_EQ(inked(y(utc(19, 12), 19)), 0) << "twenty-nine do not";
    // Bars: the first person's 6 points inside the right edge, the third's
    // 18; a three-minute span is still 4 points high.
    const double right21 = g.columnX(3, w);
    const int top = y(utc(21, 14), 21);
    EXPECT_TRUE(changed(right21 - 6 + 2, top + 3));
    EXPECT_FALSE(changed(right21 - 6 + 2, top + 6));
    EXPECT_TRUE(changed(right21 - 18 + 2, y(utc(21, 16, 30), 21)));
    EXPECT_FALSE(changed(right21 - 12 + 2, y(utc(21, 16, 30), 21))) << "the second person is free";

    grid->setBusy(std::nullopt);
    settle();
    EXPECT_EQ(area->grab().toImage(), bare);
}

TEST_F(CalendarGridViewsTest, ADraggedCardMovesAndIsSavedWhenLetGo)
{
    start(false);
    ASSERT_EQ(loaded().key, "i1:r");
    const auto grid = shownGrid();
    WeekGridTimedArea* area = grid->timedArea();
    // One hour down and one column to the right.
    const QPoint travel(int(area->columnWidth()), 48);
    const QPoint to = area->cardRect("i1:r")->center().toPoint() + travel;
    drag(area, travel, false);
    EXPECT_EQ(grid->selected(), "i1:r");
    ASSERT_TRUE(model->adjustment().has_value());
    EXPECT_EQ(model->adjustment()->dueAt, utc(21, 11));
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
    waitFor([&] { return !sent().isEmpty() && !model->adjustmentSaving(); });
    EXPECT_EQ(sent().value("scope").toString(), "one");
    EXPECT_EQ(sent().value("startAt").toString(), "2026-01-21T10:00:00.000Z");
    EXPECT_EQ(sent().value("dueAt").toString(), "2026-01-21T11:00:00.000Z");
    EXPECT_FALSE(model->showsAdjustment());
}

TEST_F(CalendarGridViewsTest, ARepeatingCardAsksWhichOccurrencesChange)
{
    start(true);
    const auto grid = shownGrid();
    drag(grid->timedArea(), QPoint(0, 24));
    EXPECT_TRUE(model->showsAdjustment());
    EXPECT_TRUE(sent().isEmpty());
}

struct ScopeCase {
    const char* option;
    const char* scope;
};

TEST_F(CalendarGridViewsTest, TheSheetSavesWithTheChosenScope)
{
    start(true);
    for (const ScopeCase& c : {ScopeCase{nullptr, "one"}, ScopeCase{"calendar.edit.future", "future"},
                               ScopeCase{"calendar.edit.all", "all"}}) {
        service.requests.clear();
        model->setAdjustment(std::nullopt);
        const CalendarEntry entry = loaded();
        model->adjust(entry, CalendarInterval(utc(20, 10), utc(20, 11)));
        CalendarAdjustmentSheet sheet(*model, *model->adjustment());
        ASSERT_TRUE(sheet.findChild<QRadioButton*>("calendar.edit.one")->isChecked());
        // The new start and end as the desktop's locale writes them.
        QStringList rows;
        for (const QLabel* label : sheet.findChildren<QLabel*>())
            rows << label->text();
        EXPECT_TRUE(rows.contains(L10n::SystemDates().abbreviatedDateTime(utc(20, 10)))) << rows.join(" | ").toStdString();
        EXPECT_TRUE(rows.contains(L10n::SystemDates().abbreviatedDateTime(utc(20, 11))));
        if (c.option)
            QTest::mouseClick(sheet.findChild<QRadioButton*>(c.option), Qt::LeftButton);
        QTest::mouseClick(sheet.findChild<QPushButton*>("calendar.edit.save"), Qt::LeftButton);
        waitFor([&] { return !sent().isEmpty() && !model->adjustmentSaving(); });
        EXPECT_EQ(sent().value("scope").toString(), c.scope) << c.scope;
        // The occurrence is the stored due time, never the moved one.
        EXPECT_EQ(sent().value("occurrenceAt").toString(), "2026-01-20T10:00:00.000Z");
    }
}

// While the move is being saved, Escape and the window's close button
// leave the sheet up; the saved move closes it through the model.
TEST_F(CalendarGridViewsTest, TheAdjustmentSheetStaysWhileItsSaveRuns)
{
    start(false);
    SharedOutcome<bool> gate;
    service.held.insert("POST /api/v1/items/i1/calendar", gate);
    model->adjust(loaded(), CalendarInterval(utc(20, 10), utc(20, 11)));
    model->setShowsAdjustment(true);
    QWidget window;
    window.resize(800, 700);
    window.show();
    SheetHost host(&window);
    host.present("adjustment", [&]() -> QWidget* { return new CalendarAdjustmentSheet(*model, *model->adjustment()); });
    QDialog* dialog = host.dialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>("calendar.edit.save"), Qt::LeftButton);
    waitFor([&] { return model->adjustmentSaving(); });
    ASSERT_TRUE(model->adjustmentSaving());
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->close());
    EXPECT_EQ(host.dialog(), dialog);
    EXPECT_TRUE(model->adjustment().has_value());

    gate.resolve(true);
    waitFor([&] { return !model->adjustmentSaving(); });
    EXPECT_FALSE(model->showsAdjustment());
    EXPECT_FALSE(sent().isEmpty());
}

TEST_F(CalendarGridViewsTest, AOneOffSheetHasNoChoiceAndCancelDropsTheChange)
{
    start(false);
    model->adjust(loaded(), CalendarInterval(utc(20, 10), utc(20, 11)));
    model->setShowsAdjustment(true);
    CalendarAdjustmentSheet sheet(*model, *model->adjustment());
    EXPECT_EQ(sheet.findChild<QRadioButton*>("calendar.edit.one"), nullptr);
    QTest::mouseClick(sheet.findChild<QPushButton*>("calendar.edit.cancel"), Qt::LeftButton);
    EXPECT_FALSE(model->adjustment().has_value());
    EXPECT_FALSE(model->showsAdjustment());
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(CalendarGridViewsTest, ADropOnAnotherDayStagesTheMoveForConfirmation)
{
    start(false);
    CalendarMonthGrid grid(*model);
    grid.resize(420, 360);
    EXPECT_FALSE(grid.drop("i1:r", utc(23)));
    EXPECT_FALSE(grid.drop("zazor-calendar:gone", utc(23)));
    EXPECT_FALSE(grid.drop("zazor-calendar:i1:r", utc(20)));
    EXPECT_FALSE(model->adjustment().has_value());
    ASSERT_TRUE(grid.drop("zazor-calendar:i1:r", utc(23)));
    EXPECT_EQ(model->adjustment()->startAt, utc(23, 9));
    EXPECT_EQ(model->adjustment()->dueAt, utc(23, 10));
    EXPECT_TRUE(model->showsAdjustment());
    EXPECT_EQ(grid.markers(utc(20)).size(), 1);
    EXPECT_TRUE(grid.markers(utc(21)).isEmpty());
}

// The island's colour marks entries and colours the week's cards only in
// the pixel world's look; otherwise they take the primary colour.
TEST_F(CalendarGridViewsTest, IslandColoursBelongToThePixelWorldsLook)
{
    Space home = item_card_fixture::island("s1", "user", "acc1");
    home.kind = "dacha";
    service.answer("GET /api/v1/spaces", 200, QJsonDocument(QJsonObject{{"items", QJsonArray{home.toJson()}}}).toJson());
    for (const bool pixel : {false, true}) {
        SCOPED_TRACE(pixel);
        defaults->setValue("world.pixel.enabled", pixel);
        start(false);
        runTask(model->reloadSpaces());
        const QColor expected = pixel ? IslandsKit::islandTint(home) : Theme::primary().current();
        ASSERT_NE(IslandsKit::islandTint(home), Theme::primary().current());
        CalendarMonthGrid month(*model);
        ASSERT_EQ(month.markers(utc(20)).size(), 1);
        EXPECT_EQ(month.markers(utc(20)).first(), expected);

        CalendarWeekGrid week(*model, {});
        week.setPixelWorld(pixel);
        week.setDays({utc(19), utc(20), utc(21)});
        week.resize(600, 600);
        week.show();
        settle();
        auto* area = week.findChild<WeekGridTimedArea*>();
        ASSERT_TRUE(area);
        ASSERT_FALSE(area->cards().isEmpty());
        EXPECT_EQ(area->tint(0), expected);
        model.reset();
        data.reset();
    }
}

// Four service rows on 20 January, one an hour from 08:00.
QByteArray fourOnTheTwentieth()
{
    QStringList rows;
    for (int i = 0; i < 4; ++i)
        rows << QStringLiteral(R"({"key":"k%1","itemId":"k%1","title":"Entry %1","type":"event","spaceId":"s1",)"
                               R"("done":false,"startAt":"2026-01-20T0%2:00:00.000Z","dueAt":"2026-01-20T0%2:30:00.000Z",)"
                               R"("version":1,"recurring":false,"current":false,"important":false,"assignees":[]})")
                    .arg(i)
                    .arg(i + 6);
    return (QStringLiteral(R"({"entries":[)") + rows.join(u',') + QStringLiteral(R"(],"external":[]})")).toUtf8();
}

// However tall its cells, the month draws each day's number over a row of
// markers, and tells a screen reader every day by its complete date and how
// much it holds; pressing a day's element selects it as a click does.
TEST_F(CalendarGridViewsTest, AMonthCellIsItsNumberAndMarkersAndSpeaksItsDateAndTotal)
{
    start(false);
    service.answer("GET /api/v1/calendar", 200, fourOnTheTwentieth());
    runTask(model->load());
    CalendarMonthGrid grid(*model);
    grid.resize(700, 900);
    const QImage image = grid.grab().toImage();
    const QRectF cell = *grid.cellRect(utc(20));
    ASSERT_GT(cell.height(), 100);
    // Three markers of 5 points, 2 apart, under the 30-point number.
    const double markerTop = cell.top() + (cell.height() - 38) / 2 + 33;
    const QColor primary = Theme::primary().current();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QColor drawn = image.pixelColor(QPoint(int(cell.center().x() - 7 + 7 * i), int(markerTop + 2.5)));
        EXPECT_LE(std::abs(drawn.red() - primary.red()) + std::abs(drawn.green() - primary.green())
                      + std::abs(drawn.blue() - primary.blue()),
                  24);
    }

    grid.show();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_NE(accessible, nullptr);
    ASSERT_EQ(accessible->childCount(), 42);
    const int twentieth = int(model->gridDays().indexOf(utc(20)));
    ASSERT_GE(twentieth, 0);
    QAccessibleInterface* day = accessible->child(twentieth);
    {
        // The date as the desktop's locale writes it, whatever the interface language.
        const LanguageScope russian(QStringLiteral("ru"));
        const L10n::SystemDates desktop;
        EXPECT_EQ(day->text(QAccessible::Name), desktop.fullDate(QDate(2026, 1, 20)) + ", 4");
        EXPECT_EQ(accessible->child(twentieth + 1)->text(QAccessible::Name), desktop.fullDate(QDate(2026, 1, 21)) + ", 0");
    }
    EXPECT_TRUE(day->state().selected);
    EXPECT_EQ(accessible->indexOfChild(day), twentieth);
    const QDateTime month = model->month();
    accessible->child(41)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(model->selectedDay(), model->gridDays().at(41));
    EXPECT_EQ(model->month(), month) << "a day of the next month is selected where the grid stands";
}

// The draft's handles move their edge by a quarter hour through their
// accessible increment and decrement; the start never comes closer than a
// quarter hour to the end.
TEST_F(CalendarGridViewsTest, TheDraftHandlesNudgeTheirEdgeByAQuarterHour)
{
    start(false);
    const auto grid = shownGrid();
    CalendarQuickAddRequest request(utc(20), utc(20, 14));
    grid->setDraft(&request);
    settle();
    auto* startHandle = grid->findChild<WeekGridDraftHandle*>(QStringLiteral("calendar.draft.start"));
    auto* endHandle = grid->findChild<WeekGridDraftHandle*>(QStringLiteral("calendar.draft.end"));
    ASSERT_TRUE(startHandle && endHandle);
    ASSERT_TRUE(startHandle->isVisible() && endHandle->isVisible());
    EXPECT_EQ(startHandle->accessibleName(), "from");
    EXPECT_EQ(endHandle->accessibleName(), "to");
    EXPECT_LT(startHandle->geometry().center().y(), endHandle->geometry().center().y());

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(endHandle);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(request.interval()->end(), utc(20, 15, 15));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(request.interval()->end(), utc(20, 15));

    // Up and Down are no keys of a handle.
    QTest::keyClick(startHandle, Qt::Key_Up);
    EXPECT_EQ(request.interval()->start(), utc(20, 14));
    QAccessibleActionInterface* startActions = QAccessible::queryAccessibleInterface(startHandle)->actionInterface();
    startActions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(request.interval()->start(), utc(20, 13, 45));
    EXPECT_EQ(request.interval()->end(), utc(20, 15)) << "moving the start keeps the end";
    for (int i = 0; i < 8; ++i)
        startActions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(request.interval()->start(), utc(20, 14, 45));

    CalendarQuickAddRequest untimed(utc(20), std::nullopt);
    grid->setDraft(&untimed);
    settle();
    EXPECT_FALSE(startHandle->isVisible());
    startHandle->nudge(1);
    EXPECT_FALSE(untimed.interval().has_value());
    grid->setDraft(nullptr);
}

// The draft shows what is typed for it, or "What is it" before anything
// is, on two lines at most however tall the draft stands.
TEST_F(CalendarGridViewsTest, TheDraftsTitleTakesTwoLinesAtMost)
{
    start(false);
    const auto grid = shownGrid();
    CalendarQuickAddRequest request(utc(20), utc(20, 8));
    request.setInterval(CalendarInterval(utc(20, 8), utc(20, 12)));
    grid->setDraft(&request);
    settle();
    WeekGridTimedArea* area = grid->timedArea();
    const auto lines = [area] {
        for (const WeekGridLayout::Card& card : area->cards())
            if (card.kind == WeekGridLayout::Card::Kind::draft)
                return area->draftLines(card);
        return QStringList{QStringLiteral("no draft")};
    };
    const QString words = QStringLiteral("Dinner with the whole family at grandma's house after the concert in town")
                              .repeated(3);
    struct Case {
        QString title;
        QStringList shown;
    };
    for (const Case& c : {Case{QString(), {"What is it"}}, Case{"Swim", {"Swim"}}}) {
        request.setTitle(c.title);
        EXPECT_EQ(lines(), c.shown) << c.title.toStdString();
    }
    request.setTitle(words);
    const QStringList shown = lines();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(words.startsWith(shown.first()));
    EXPECT_TRUE(shown.last().endsWith(QChar(0x2026)));
    grid->setDraft(nullptr);
}


// Each hour of the grid has a row named for it where that hour begins,
// which leaves clicks to the grid; a new draft scrolls its hour's row to
// the top.
TEST_F(CalendarGridViewsTest, ADraftScrollsItsHoursRowToTheTop)
{
    start(false);
    const auto grid = shownGrid();
    settle();
    WeekGridTimedArea* area = grid->timedArea();
    const int gutter = int(area->geometry().gutter());
    for (const int h : {0, 7, 23}) {
        QWidget* row = area->findChild<QWidget*>(QStringLiteral("calendar.hour.%1").arg(h));
        ASSERT_NE(row, nullptr) << h;
        EXPECT_EQ(row, area->hourRow(h));
        EXPECT_EQ(row->geometry(), QRect(gutter, h * 48, area->width() - gutter, 48)) << h;
        EXPECT_TRUE(row->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    auto* hours = grid->findChild<QScrollArea*>(QStringLiteral("calendar.hoursScroll"));
    ASSERT_NE(hours, nullptr);
    hours->verticalScrollBar()->setValue(0);
    const int hour = model->calendar().time(utc(20, 6)).hour();
    CalendarQuickAddRequest request(utc(20), utc(20, 6));
    grid->setDraft(&request);
    EXPECT_EQ(hours->verticalScrollBar()->value(), hour * 48);
    grid->setDraft(nullptr);

    // Given its days and a draft while off screen, the grid opens at the
    // draft's hour, not at its anchor.
    CalendarWeekGrid hidden(*model, CalendarWeekGrid::Actions{});
    hidden.resize(900, 500);
    hidden.setDays({utc(19), utc(20), utc(21)});
    CalendarQuickAddRequest later(utc(20), utc(20, 14));
    hidden.setDraft(&later);
    settle();
    hidden.show();
    settle();
    EXPECT_EQ(hidden.findChild<QScrollArea*>(QStringLiteral("calendar.hoursScroll"))->verticalScrollBar()->value(),
              model->calendar().time(utc(20, 14)).hour() * 48);
    hidden.setDraft(nullptr);
}

// The hours open at a unit point: 08:00, or the hour before now on a page
// with today, stands at the same fraction of the view as of the day, so
// 08:00 is a third of the way down rather than at the top edge.
TEST_F(CalendarGridViewsTest, TheHoursOpenWithTheirAnchorAtTheSameFractionOfTheView)
{
    start(false);
    clock.setNow(utc(20, 19));
    struct Case {
        QList<QDateTime> days;
        double anchor;
        // Given its days while off screen (the calendar in its month view).
        bool shownLater = false;
    };
    for (const Case& c : {Case{{utc(12), utc(13)}, 1.0 / 3}, Case{{utc(19), utc(20), utc(21)}, 18.0 / 24},
                          Case{{utc(12), utc(13)}, 1.0 / 3, true}}) {
        CalendarWeekGrid grid(*model, CalendarWeekGrid::Actions{});
        grid.resize(900, 500);
        if (!c.shownLater)
            grid.show();
        grid.setDays(c.days);
        settle();
        if (c.shownLater) {
            grid.show();
            settle();
        }
        auto* hours = grid.findChild<QScrollArea*>(QStringLiteral("calendar.hoursScroll"));
        ASSERT_NE(hours, nullptr);
        const int overflow = grid.timedArea()->height() - hours->viewport()->height();
        ASSERT_GT(overflow, 0);
        EXPECT_EQ(hours->verticalScrollBar()->value(), int(c.anchor * overflow)) << c.anchor << " " << c.shownLater;
        const double eightInView = grid.timedArea()->geometry().y(utc(12, 8), utc(12)) - hours->verticalScrollBar()->value();
        if (c.days.size() == 2) {
            EXPECT_NEAR(eightInView / hours->viewport()->height(), 1.0 / 3, 0.01) << "08:00 a third of the way down";
        }
    }
}

// The hours show their scroll bar while they do not all fit, at the right
// edge of what is in view also when the days are scrolled sideways; moving
// it scrolls the hours. The day headers stand apart without lines.
TEST_F(CalendarGridViewsTest, TheHoursKeepTheirScrollBarInViewAndTheHeadersHaveNoLines)
{
    start(false);
    auto grid = std::make_unique<CalendarWeekGrid>(*model, CalendarWeekGrid::Actions{});
    grid->resize(360, 500);
    grid->setDays({utc(17), utc(18), utc(19), utc(20), utc(21), utc(22), utc(23)});
    grid->show();
    settle();
    auto* bar = grid->findChild<QScrollBar*>(QStringLiteral("calendar.hoursBar"));
    auto* hours = grid->findChild<QScrollArea*>(QStringLiteral("calendar.hoursScroll"));
    auto* days = grid->findChild<QScrollArea*>(QStringLiteral("calendar.days"));
    ASSERT_TRUE(bar && hours && days);
    ASSERT_GT(days->horizontalScrollBar()->maximum(), 0) << "the week is wider than the grid";
    for (const int sideways : {0, days->horizontalScrollBar()->maximum()}) {
        SCOPED_TRACE(sideways);
        days->horizontalScrollBar()->setValue(sideways);
        settle();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->parentWidget(), grid.get());
        EXPECT_EQ(bar->geometry().right(), days->mapTo(grid.get(), QPoint(days->viewport()->width() - 1, 0)).x());
        EXPECT_EQ(bar->geometry().top(), hours->mapTo(grid.get(), QPoint(0, 0)).y());
        EXPECT_EQ(bar->maximum(), hours->verticalScrollBar()->maximum());
    }
    bar->setValue(bar->maximum() / 2);
    EXPECT_EQ(hours->verticalScrollBar()->value(), bar->maximum() / 2);
    hours->verticalScrollBar()->setValue(10);
    EXPECT_EQ(bar->value(), 10);

    days->horizontalScrollBar()->setValue(0);
    auto* header = grid->findChild<WeekGridHeader*>();
    const QImage picture = header->grab().toImage();
    const WeekGridGeometry& g = grid->timedArea()->geometry();
    const double w = grid->timedArea()->columnWidth();
    const QColor line = Theme::border().current();
    for (int c = 1; c < 7; ++c)
        for (int y = 0; y < picture.height(); ++y)
            ASSERT_NE(picture.pixelColor(int(g.columnX(c, w)), y), line) << c << "," << y;
    grid->resize(360, 3000);
    settle();
    EXPECT_FALSE(bar->isVisible()) << "all the hours fit";
}

// An all-day entry in the header is the same label as a timed card: a
// booking keeps its mark and colour there. A sideways drag that starts on
// it turns the page; a click opens it.
TEST_F(CalendarGridViewsTest, AnAllDayChipKeepsItsMarkAndTheHeaderPagesBySwiping)
{
    // All day: due at 23:59 of the computer's clock.
    const QDateTime due = QDateTime(QDate(2026, 1, 20), QTime(23, 59), Qt::LocalTime).toUTC();
    const QString row = QStringLiteral(R"({"entries":[{"key":"a1","itemId":"a1","title":"Visit","type":"event",)"
                                       R"("spaceId":"s1","done":false,"dueAt":"%1","booking":{"id":"b1"},"version":1,)"
                                       R"("recurring":false,"current":false,"important":false,"assignees":[]}],)"
                                       R"("external":[]})")
                            .arg(due.toString(Qt::ISODateWithMs));
    clock.setNow(utc(15, 9));
    service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");
    service.answer("GET /api/v1/calendar", 200, row.toUtf8());
    data = account();
    model = std::make_unique<CalendarModel>(*data, data->client(), utc(20, 9), nullptr, QTimeZone::utc());
    runTask(model->load());
    settle();

    QList<int> pages;
    QList<QString> opened;
    CalendarWeekGrid::Actions actions;
    actions.page = [&pages](int step) { pages << step; };
    actions.open = [&opened](const CalendarEntry& entry) { opened << entry.key; };
    CalendarWeekGrid grid(*model, actions);
    grid.resize(900, 700);
    const QDateTime day = utc(due.date().day());
    grid.setDays({day.addDays(-1), day, day.addDays(1)});
    grid.show();
    settle();
    auto* chip = grid.findChild<WeekGridEntryChip*>(QStringLiteral("calendar.allDay.1"));
    ASSERT_NE(chip, nullptr);
    const auto mark = CalendarEntryMark::of(chip->entry(), model->space(chip->entry().spaceId));
    ASSERT_TRUE(mark.has_value());
    EXPECT_EQ(chip->face().source().mark, mark->symbol);
    EXPECT_EQ(chip->chrome().tint, mark->color);
    EXPECT_TRUE(chip->chrome().bar);
    EXPECT_EQ(chip->face().titleLines(), QStringList{"Visit"});
    ASSERT_FALSE(mark->text.isEmpty());
    EXPECT_EQ(chip->accessibleDescription(), QStringLiteral("Not completed, ") + mark->text);

    const QPoint from = chip->rect().center();
    QTest::mousePress(chip, Qt::LeftButton, {}, from);
    QTest::mouseMove(chip, from - QPoint(100, 0));
    QTest::mouseRelease(chip, Qt::LeftButton, {}, from - QPoint(100, 0));
    EXPECT_EQ(pages, QList<int>{1});
    QTest::qWait(int(CalendarWeekGrid::manipulationGuardSeconds * 1000) + 50);
    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_EQ(opened, QList<QString>{"a1"});
}

QStringList texts(const QWidget& widget)
{
    QStringList out;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        out << label->text();
    return out;
}

// A screen reader meets each column of the header as its day; the cover
// over the gutter and the timed area's hour rows only paint or anchor a
// scroll, so nothing of them is heard.
TEST_F(CalendarGridViewsTest, TheWeekColumnsReadAsTheirDaysAndWhatOnlyPaintsIsSilent)
{
    start(false);
    const auto heard = [](QWidget* widget) {
        QStringList names;
        QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(widget);
        for (int i = 0; i < parent->childCount(); ++i)
            if (QAccessibleInterface* child = parent->child(i); !child->state().invisible)
                names << child->text(QAccessible::Name);
        return names;
    };
    // The short weekday of the column's face, its number and the month in full.
    const QList<std::pair<QString, QStringList>> languages{
        {"en", {"Mon, January 19", "Tue, January 20", "Wed, January 21"}},
        {"ru", {"пн, 19 января", "вт, 20 января", "ср, 21 января"}}};
    for (const auto& [language, days] : languages) {
        const LanguageScope scope(language);
        const auto shown = shownGrid();
        EXPECT_EQ(heard(shown->findChild<WeekGridHeader*>()), days) << language.toStdString();
    }
    auto grid = shownGrid();
    const QStringList timed = heard(grid->findChild<WeekGridTimedArea*>());
    EXPECT_FALSE(timed.isEmpty());
    EXPECT_FALSE(timed.contains(QString())) << timed.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(CalendarGridViewsTest, ADayListSaysWhenTheDayIsEmpty)
{
    start(false);
    const LanguageScope russian(QStringLiteral("ru"));
    CalendarDayList busy(*model, utc(20), {});
    // The heading reads as the desktop writes the day, with a capital.
    const L10n::SystemDates desktop;
    EXPECT_TRUE(texts(busy).contains(desktop.capitalizedFirst(desktop.weekdayDayMonth(model->calendar().date(utc(20))))));
    EXPECT_EQ(busy.findChild<QLabel*>("calendar.dayList.empty"), nullptr);
    EXPECT_NE(busy.findChild<QWidget*>("calendar.entry.i1:r"), nullptr);
    CalendarDayList empty(*model, utc(22), {});
    EXPECT_NE(empty.findChild<QLabel*>("calendar.dayList.empty"), nullptr);
}

QJsonObject bookingJson(const QString& id, const QDateTime& start)
{
    return {{"id", id},
            {"itemId", "i1"},
            {"title", "Consultations"},
            {"start", start.toString(Qt::ISODateWithMs)},
            {"end", start.addSecs(1800).toString(Qt::ISODateWithMs)},
            {"status", "confirmed"},
            {"host", QJsonObject{{"userId", "acc1"}}},
            {"person", QJsonObject{{"userId", "p." + id}, {"name", "Guest " + id}}},
            {"createdAt", "2026-01-01T00:00:00.000Z"}};
}

// The bookings of a booked item load once for all its occurrences on
// screen, page by page up to the last occurrence's end, and mark its cards;
// a load given up asks for no page.
TEST_F(CalendarGridViewsTest, BookedEntriesLoadTheirItemsBookingsOnceAndMarkTheirCards)
{
    QStringList rows;
    for (const int day : {20, 21})
        rows << QStringLiteral(R"({"key":"i1:%1","itemId":"i1","title":"Consultations","type":"event","spaceId":"s1",)"
                               R"("done":false,"startAt":"2026-01-%1T09:00:00.000Z","dueAt":"2026-01-%1T11:00:00.000Z",)"
                               R"("version":1,"recurring":true,"current":false,"important":false,"assignees":[],)"
                               R"("booked":1})")
                    .arg(day);
    service.answer("GET /api/v1/calendar", 200,
                   (QStringLiteral(R"({"entries":[)") + rows.join(u',') + QStringLiteral(R"(],"external":[]})")).toUtf8());
    QList<QUrlQuery> asked;
    service.routes.insert("GET /api/v1/items/i1/bookings", [&asked](const ZazorClient::Request& request) {
        const QUrlQuery query(request.url);
        asked << query;
        const bool first = !query.hasQueryItem("cursor");
        const QJsonArray items = first ? QJsonArray{bookingJson("bk1", utc(20, 9)), bookingJson("bk2", utc(20, 9, 10))}
                                       : QJsonArray{bookingJson("bk3", utc(21, 10))};
        // The second page names itself as the next: the paging stops there.
        return ZazorClient::Response{200, QJsonDocument(QJsonObject{{"items", items}, {"nextCursor", "c2"}}).toJson()};
    });
    clock.setNow(utc(15, 9));
    service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");
    data = account();
    model = std::make_unique<CalendarModel>(*data, data->client(), utc(20, 9), nullptr, QTimeZone::utc());
    runTask(model->load());
    settle();
    const auto grid = shownGrid();
    const auto markers = [&] {
        QStringList names;
        for (const auto* spot : grid->timedArea()->findChildren<WeekGridSpot*>())
            if (spot->isVisible() && spot->objectName().startsWith("calendar.booking."))
                names << spot->objectName();
        names.sort();
        return names;
    };
    waitFor([&] { return markers().size() == 2; });
    EXPECT_EQ(markers(), (QStringList{"calendar.booking.bk1", "calendar.booking.bk3"}));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.at(0).queryItemValue("period"), "upcoming");
    EXPECT_EQ(asked.at(0).queryItemValue("limit"), "100");
    EXPECT_EQ(asked.at(1).queryItemValue("cursor"), "c2");

    const auto none = runTask(model->bookings("i1", utc(22), [] { return true; }));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(asked.size(), 2);
}

// The row of an entry: its time as the day list shows it (the desktop's
// clock, whatever the interface language), the first mark that applies,
// and a declined invitation without any colour.
TEST(CalendarEntryRow, TimesMarksAndADeclinedInvitation)
{
    const LanguageScope russian(QStringLiteral("ru"));
    const L10n::SystemDates formatter;
    const auto local = [](int hour, int minute) {
        return QDateTime(QDate(2026, 1, 20), QTime(hour, minute), Qt::LocalTime).toUTC();
    };
    CalendarEntry entry;
    entry.key = QStringLiteral("k");
    entry.title = QStringLiteral("Visit");
    entry.startAt = local(9, 0);
    entry.dueAt = local(10, 30);
    EXPECT_EQ(CalendarEntryRow::timeText(entry), formatter.time(local(9, 0)) + QChar(0x2013) + formatter.time(local(10, 30)));
    entry.startAt.reset();
    entry.dueAt = local(23, 59);
    EXPECT_EQ(CalendarEntryRow::timeText(entry), L10n::Calendar::allDay());
    for (const QDateTime& due : {local(14, 0), local(0, 0)}) {
        entry.dueAt = due;
        EXPECT_EQ(CalendarEntryRow::timeText(entry), formatter.time(due));
    }

    Space secret;
    secret.id = QStringLiteral("s9");
    secret.name = QStringLiteral("Diary");
    secret.encMode = QStringLiteral("private");
    const auto symbol = [&](const CalendarEntry& e, const std::optional<Space>& space) {
        const auto mark = CalendarEntryMark::of(e, space);
        return mark ? mark->symbol : QString();
    };
    EXPECT_EQ(symbol(entry, std::nullopt), QString());
    EXPECT_EQ(symbol(entry, secret), QStringLiteral("lock.fill"));
    entry.isGuestEvent = true;
    EXPECT_EQ(symbol(entry, secret), QStringLiteral("person.2.fill"));
    entry.booked = 0;
    EXPECT_EQ(symbol(entry, secret), QStringLiteral("calendar.badge.plus"));
    entry.bookingId = QStringLiteral("b1");
    EXPECT_EQ(symbol(entry, secret), QStringLiteral("person.crop.circle.badge.checkmark"));

    // Declined: the mark and the star lose their colour, each keeping its
    // lightness.
    entry.important = true;
    entry.declinedAsGuest = true;
    WeekGridCardFace::Source source;
    source.markColor = CalendarGridRules::systemTeal();
    source.importantColor = Theme::accent().current();
    source.withoutColour(entry.declinedAsGuest);
    for (const auto& [shown, own] : {std::pair{source.markColor, CalendarGridRules::systemTeal()},
                                     std::pair{source.importantColor, Theme::accent().current()}}) {
        EXPECT_EQ(shown.red(), shown.green());
        EXPECT_EQ(shown.green(), shown.blue());
        EXPECT_NEAR(shown.lightness(), own.lightness(), 40);
    }
}

// A declined invitation's card is drawn without colour as one piece: no
// pixel of its face, bar or icons keeps a hue, while the same card
// accepted shows its marks' colours.
TEST(CalendarEntryRow, ADeclinedInvitationIsDrawnWithoutColour)
{
    CalendarEntry entry;
    entry.key = QStringLiteral("k");
    entry.title = QStringLiteral("Visit");
    entry.dueAt = QDateTime(QDate(2026, 1, 20), QTime(9, 0), Qt::LocalTime).toUTC();
    entry.important = true;
    entry.isGuestEvent = true;
    const auto coloured = [&](bool declined) {
        entry.declinedAsGuest = declined;
        QWidget host;
        host.setAttribute(Qt::WA_TranslucentBackground);
        auto* row = new CalendarEntryRow(entry, std::nullopt, false, &host);
        row->resize(320, row->sizeHint().height());
        host.resize(row->size());
        const QImage picture = host.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        int pixels = 0;
        // Inside the dashed edge, which is drawn over the card in the
        // muted text colour, and off its rounded corners.
        const int w = picture.width(), h = picture.height(), corner = 14;
        for (int y = 2; y < h - 2; ++y)
            for (int x = 2; x < w - 2; ++x) {
                if ((x < corner || x >= w - corner) && (y < corner || y >= h - corner))
                    continue;
                const QColor c = picture.pixelColor(x, y);
                // Faint edges lose their hue to rounding as they are un-premultiplied.
                if (c.alpha() > 64 && std::max({std::abs(c.red() - c.green()), std::abs(c.green() - c.blue())}) > 8)
                    ++pixels;
            }
        return pixels;
    };
    EXPECT_GT(coloured(false), 20);
    EXPECT_EQ(coloured(true), 0);
}

// A screen reader hears the row as one element: the texts of the card in
// the order they are shown, and whether the entry is done; the labels
// inside are not reached one by one.
TEST(CalendarEntryRow, IsReadAsOneElementWithItsStatus)
{
    const QDateTime start = QDateTime(QDate(2026, 1, 20), QTime(9, 0), Qt::LocalTime).toUTC();
    CalendarEntry entry;
    entry.key = QStringLiteral("k");
    entry.title = QStringLiteral("Visit");
    entry.startAt = start;
    entry.dueAt = start.addSecs(3600);
    entry.recurring = true;
    entry.booked = 2;
    entry.bookingHost = QStringLiteral("Aru");
    Space secret;
    secret.id = QStringLiteral("s9");
    secret.name = QStringLiteral("Diary");
    secret.encMode = QStringLiteral("private");
    for (const bool done : {false, true}) {
        SCOPED_TRACE(done);
        entry.done = done;
        CalendarEntryRow row(entry, secret, false);
        const auto mark = CalendarEntryMark::of(entry, secret);
        ASSERT_TRUE(mark.has_value());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&row);
        ASSERT_NE(accessible, nullptr);
        const QStringList expected{CalendarEntryRow::timeText(entry), mark->text, QStringLiteral("Visit"),
                                   SpaceDisplay::displayName(secret), L10n::Calendar::repeat(),
                                   L10n::Booking::Calendar::booked(QStringLiteral("2")),
                                   L10n::Booking::Mine::with(QStringLiteral("Aru"))};
        EXPECT_EQ(accessible->text(QAccessible::Name), expected.join(QStringLiteral(", ")));
        EXPECT_EQ(accessible->text(QAccessible::Description), CalendarGridRules::statusText(done));
        EXPECT_EQ(accessible->childCount(), 0);
    }
}

// An outside event reads its time on one line: the start with its day and
// the end's time alone, also when it ends on another day. A device event
// says it lives on the device and offers its calendar program only where
// one is installed; any other says where to edit it.
TEST(ExternalEventSheet, TellsWhenAndWhereAnOutsideEventIsAndThatItIsReadOnly)
{
    const L10n::Formatter english(QStringLiteral("en"), QTimeZone::utc());
    Components::Schemas::ExternalEvent event;
    event.key = QStringLiteral("x1");
    event.calendarId = QStringLiteral("c1");
    event.title = QStringLiteral("Concert");
    EXPECT_EQ(ExternalEventSheet::timeLine(event, english), QString());
    for (const char* day : {"2026-12-20", "someday"}) {
        event.date = QString::fromLatin1(day);
        EXPECT_EQ(ExternalEventSheet::timeLine(event, english), event.date.value() + QStringLiteral(" · All day"));
    }
    event.start = utc(20, 23);
    // Without an end: the numeric date and the time.
    EXPECT_EQ(ExternalEventSheet::timeLine(event, english), QStringLiteral("1/20/2026, 11:00 PM"));
    event.end = utc(21, 0, 30);
    EXPECT_EQ(ExternalEventSheet::timeLine(event, english), QStringLiteral("Jan 20, 2026, 11:00 PM \u2013 12:30 AM"));

    event.location = QStringLiteral("Hall");
    const ExternalEventSheet outside(event, QStringLiteral("School"), std::nullopt);
    EXPECT_TRUE(texts(outside).contains(L10n::Calendar::Settings::Event::readonly()));
    EXPECT_TRUE(texts(outside).contains(L10n::Calendar::Settings::Event::from(QStringLiteral("School"))));
    EXPECT_TRUE(texts(outside).contains(L10n::Calendar::Settings::Event::location(QStringLiteral("Hall"))));
    EXPECT_EQ(outside.findChild<QPushButton*>(QStringLiteral("device-event-open")), nullptr);

    event.key = QStringLiteral("device:e1:1");
    event.calendarId = QStringLiteral("device:cal");
    const ExternalEventSheet bare(event, std::nullopt, std::nullopt);
    EXPECT_TRUE(texts(bare).contains(L10n::DeviceCalendars::eventNote()));
    EXPECT_EQ(bare.findChild<QPushButton*>(QStringLiteral("device-event-open")), nullptr);
    const ExternalEventSheet launchable(event, std::nullopt, DesktopCalendarApp::Launch{QStringLiteral("gnome-calendar"), {}});
    EXPECT_NE(launchable.findChild<QPushButton*>(QStringLiteral("device-event-open")), nullptr);

    // The row's time column: "All day", the start's time on the desktop's
    // clock as beside it in the day list, or nothing.
    EXPECT_EQ(ExternalEventRow::timeText(event), L10n::SystemDates().time(utc(20, 23)));
    event.allDay = true;
    EXPECT_EQ(ExternalEventRow::timeText(event), L10n::Calendar::allDay());
    event.allDay = false;
    event.start.reset();
    EXPECT_EQ(ExternalEventRow::timeText(event), QString());
}

// A screen reader meets an outside event's row as one button that reads its
// time and title and opens the event when pressed, as a click or the
// keyboard does.
TEST(ExternalEventRow, IsOneButtonThatReadsItsTimeAndTitleAndOpensWhenPressed)
{
    Components::Schemas::ExternalEvent event;
    event.key = QStringLiteral("ics:1:e1");
    event.calendarId = QStringLiteral("ics:1");
    event.title = QStringLiteral("Choir");
    event.allDay = true;
    ExternalEventRow row(event, QColor(Qt::red));
    int opened = 0;
    QObject::connect(&row, &ExternalEventRow::clicked, [&opened] { ++opened; });

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&row);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), L10n::Calendar::allDay() + QStringLiteral(", Choir"));
    EXPECT_EQ(accessible->childCount(), 0);
    EXPECT_TRUE(accessible->state().focusable);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened, 1);
    QTest::keyClick(&row, Qt::Key_Space);
    EXPECT_EQ(opened, 2);
    QTest::keyClick(&row, Qt::Key_Return);
    QTest::keyClick(&row, Qt::Key_Enter);
    EXPECT_EQ(opened, 2) << "Return is no key of a row";

    event.allDay = false;
    event.start = utc(20, 23);
    EXPECT_EQ(ExternalEventRow::accessibleText(event), L10n::SystemDates().time(utc(20, 23)) + QStringLiteral(", Choir"));
    event.start.reset();
    EXPECT_EQ(ExternalEventRow::accessibleText(event), QStringLiteral("Choir"));
}

// The selected day's capsule takes the pixel world's colours from the
// stored switch, and follows the switch while the strip is shown.
TEST_F(CalendarGridViewsTest, TheDateStripFollowsThePixelWorldSwitch)
{
    start(false);
    PixelWorldSetting::setEnabled(false);
    const auto restore = qScopeGuard([] { PixelWorldSetting::setEnabled(false); });
    CalendarDateStrip strip(*model);
    strip.resize(420, 90);
    strip.show();
    const auto capsule = [&] {
        const QRectF cell = *strip.cellRect(model->selectedDay());
        return strip.grab().toImage().pixelColor(QPoint(int(cell.center().x()), int(cell.top()) + 3));
    };
    EXPECT_EQ(capsule(), Theme::primary().current());
    PixelWorldSetting::setEnabled(true);
    EXPECT_EQ(capsule(), Theme::text().current());
}

// A screen reader gets the seven days in view, each by its weekday, day and
// month as the desktop writes them (not in the interface language);
// pressing one selects it. A wheel event without any turn (a
// touchpad's phase) leaves the strip where it is, and a turn past its last
// day goes on to the page.
TEST_F(CalendarGridViewsTest, TheDateStripSpeaksTheDaysInViewAndIgnoresAnEmptyWheel)
{
    start(false);
    CalendarDateStrip strip(*model);
    strip.resize(420, 90);
    strip.show();
    ASSERT_EQ(strip.position(), utc(20));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&strip);
    ASSERT_NE(accessible, nullptr);
    ASSERT_EQ(accessible->childCount(), 7);
    const L10n::SystemDates desktop;
    {
        const LanguageScope russian(QStringLiteral("ru"));
        EXPECT_EQ(accessible->child(0)->text(QAccessible::Name), desktop.weekdayDayMonth(QDate(2026, 1, 17)));
        EXPECT_EQ(accessible->child(3)->text(QAccessible::Name), desktop.weekdayDayMonth(QDate(2026, 1, 20)));
    }
    EXPECT_TRUE(accessible->child(3)->state().selected);
    EXPECT_EQ(accessible->child(3)->rect().center().x(), strip.mapToGlobal(strip.rect().center()).x());
    accessible->child(4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(model->selectedDay(), utc(21));

    QWheelEvent still(QPointF(10, 10), strip.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(), Qt::NoButton,
                      Qt::NoModifier, Qt::ScrollEnd, false);
    QCoreApplication::sendEvent(&strip, &still);
    EXPECT_EQ(strip.position(), utc(20));
    QWheelEvent turn(QPointF(10, 10), strip.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&strip, &turn);
    EXPECT_EQ(strip.position(), utc(21));
    EXPECT_TRUE(turn.isAccepted());

    // At the strip's last day a turn is left to the page around it.
    std::optional<QDateTime> last;
    for (int i = 0; i < 1000 && strip.position() != last; ++i) {
        last = strip.position();
        QWheelEvent on(QPointF(10, 10), strip.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&strip, &on);
    }
    QWheelEvent beyond(QPointF(10, 10), strip.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&strip, &beyond);
    EXPECT_EQ(strip.position(), last);
    EXPECT_FALSE(beyond.isAccepted());
}

// Scrolled away by hand and hidden (a mode or tab switch), the strip comes
// back centred on the selected day.
TEST_F(CalendarGridViewsTest, TheDateStripComesBackCentredOnTheSelectedDay)
{
    start(false);
    CalendarDateStrip strip(*model);
    strip.resize(420, 90);
    strip.show();
    ASSERT_EQ(strip.position(), utc(20));
    for (int i = 0; i < 2; ++i) {
        QWheelEvent turn(QPointF(10, 10), strip.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&strip, &turn);
    }
    ASSERT_EQ(strip.position(), utc(22));
    strip.hide();
    strip.show();
    EXPECT_EQ(strip.position(), utc(20));
    EXPECT_EQ(model->selectedDay(), utc(20));
}

TEST(CalendarDateStrip, FollowsTheSelectionOnlyWhenItLeavesTheCellsInView)
{
    const QDateTime base = utc(15);
    const QList<QDateTime> days =
        CalendarDateStrip::daysAround([&](int i) { return std::optional<QDateTime>(base.addDays(i)); });
    EXPECT_EQ(days.size(), 361);
    using Follow = CalendarDateStrip::Follow;
    EXPECT_EQ(CalendarDateStrip::follow(days, base, base.addDays(2)), Follow::stay);
    EXPECT_EQ(CalendarDateStrip::follow(days, base, base.addDays(4)), Follow::scroll);
    EXPECT_EQ(CalendarDateStrip::follow(days, std::nullopt, base), Follow::scroll);
    EXPECT_EQ(CalendarDateStrip::follow(days, base, base.addDays(181)), Follow::rebuild);
}

} // namespace calendar_grid_views_test
