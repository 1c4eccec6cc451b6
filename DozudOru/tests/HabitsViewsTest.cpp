/*
 * Builds the habit views over a real data object and a scripted service, presses their buttons,
 * and checks what is shown and what is sent. The views share one habits model: a press turns into
 * a request, the answer changes the model, and the views follow it, so a test calls settle between
 * acting and checking. Controls are found by object name, which makes those names part of what the
 * views must keep. A gate on the service holds answers back where a test needs work to be still
 * running; it is resolved and then removed so that later requests pass freely.
 */
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/energy/EnergyEnvironment.h"
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/habits/HabitCardSheet.h"
#include "DozudOru/habits/HabitMarkButton.h"
#include "DozudOru/habits/HabitPeople.h"
#include "DozudOru/habits/HabitRowView.h"
#include "DozudOru/habits/HabitSetupSheet.h"
#include "DozudOru/habits/HabitSheets.h"
#include "DozudOru/habits/HabitWeekDots.h"
#include "DozudOru/habits/HabitsModel.h"
#include "DozudOru/habits/HabitsView.h"
#include "DozudOru/habits/TodayHabitsCard.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/islands/PressGuard.h"
#include "DozudOru/islands/PressStyle.h"
#include "DozudOru/tests/AppDataFixture.h"
#include "design-system/Theme.h"
#include "l10n/generated/Habits.h"

#include <algorithm>
#include <functional>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace habits_views_test {

using namespace app_data_fixture;

// Triggers are joined with their quotes: "after work" and "guests" become two quoted strings with
// a comma between them, and an empty list leaves bare brackets. The target is 3 for every kind,
// and a circle can be put in only by editing the result.
QByteArray habitJson(const QString& id, const char* kind, const QStringList& triggers = {}, bool archived = false)
{
    QByteArray json = "{\"id\":\"" + id.toUtf8() + "\",\"spaceId\":\"s1\",\"title\":\"Habit " + id.toUtf8() +
                      "\",\"kind\":\"" + kind + R"(","icon":"leaf","target":3,"plan":[],)" +
                      R"("privacy":{"mode":"me","people":[],"show":{"name":true,"streak":true,"week":false,"slips":false}},)" +
                      "\"triggers\":[" + (triggers.isEmpty() ? QByteArray() : "\"" + triggers.join("\",\"").toUtf8() + "\"") +
                      R"(],"createdAt":"2026-01-01T00:00:00.000Z")";
    if (archived)
        json += R"(,"archivedAt":"2026-01-02T00:00:00.000Z")";
    return json + "}";
}

class HabitsViews : public AppDataAccountTest {
protected:
    QString today;

    void SetUp() override
    {
        AppDataAccountTest::SetUp();
        // Taken from the model the views use, so that the scripted mark paths name the day a press
        // will send.
        today = data->habits().todayKey();
    }
    // Loads through the shared model, so a view that is already open follows the new page as well;
    // the test of the Today card relies on that.
    void page(const QList<QByteArray>& habits, const QByteArray& marks = "[]", const QByteArray& supported = "[]")
    {
        service.answer("GET /api/v1/habits", 200,
                       "{\"habits\":[" + habits.join(',') + "],\"marks\":" + marks + ",\"supported\":" + supported +
                           R"(,"sprouts":[]})");
        runTask(data->habits().load());
    }
    QString markPath(const QString& id) const { return QStringLiteral("/api/v1/habits/%1/marks/%2").arg(id, today); }
    // The service's answer to a mark set for today, with an energy of 1.
    QByteArray marked(const QString& id, const char* value) const
    {
        return "{\"mark\":{\"habitId\":\"" + id.toUtf8() + "\",\"date\":\"" + today.toUtf8() + "\",\"value\":\"" +
               value + "\"},\"energy\":1}";
    }
    // Gives the marks on offer in the order the buttons are found, and the tests compare that
    // order too.
    static QStringList values(QWidget& view)
    {
        QStringList found;
        for (HabitMarkButton* button : view.findChildren<HabitMarkButton*>())
            found.append(Components::Schemas::toRaw(button->value()));
        return found;
    }
};

TEST_F(HabitsViews, ARowMarksTodayAndATapOnThePickedOneClearsIt)
{
    page({habitJson("h1", "build")});
    HabitRowView row(data->habits(), "h1", false, false);
    // A habit being built offers done and skip; one being cut down offers none, held and slip, as
    // the card's test shows.
    EXPECT_EQ(values(row), (QStringList{"done", "skip"}));
    service.answer("PUT " + markPath("h1"), 200, marked("h1", "done"));
    service.answer("DELETE " + markPath("h1"), 200, R"({"ok":true})");
    auto* done = row.findChild<HabitMarkButton*>("habitMark.done");
    QTest::mouseClick(done, Qt::LeftButton);
    settle();
    EXPECT_TRUE(done->picked());
    // The second press lands on a mark already picked, so it sends a removal and not another PUT.
    QTest::mouseClick(done, Qt::LeftButton);
    settle();
    EXPECT_FALSE(done->picked());
    EXPECT_EQ(service.count("DELETE " + markPath("h1")), 1);

    // On a refusal the row shows its error line, and the day goes back to what it was before the
    // press, here no mark at all.
    service.answer("PUT " + markPath("h1"), 500, "{}");
    QTest::mouseClick(row.findChild<HabitMarkButton*>("habitMark.skip"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(row.findChild<QLabel*>("habitRow.error")->isHidden());
    EXPECT_FALSE(data->habits().markValue("h1", today).has_value());
}

// A mark capsule is a kit button: held, it shrinks and dims; a tap the press
// guard lets through notes where the energy flies from (an unpicked one
// only) and marks; a press the guard ignores does neither.
TEST(HabitMarkButtonTest, ATapThroughTheGuardNotesTheEnergysOriginThenMarks)
{
    ManualClock clock;
    PressGuard::setClock(&clock);
    PressGuard::reset();
    // The guard keeps a pointer to the clock, which lives on this stack. The scope guard is
    // declared after the clock and so runs before the clock is destroyed, also when an assertion
    // leaves the test early.
    const auto restore = qScopeGuard([] { PressGuard::setClock(nullptr); PressGuard::reset(); });
    QWidget window;
    EnergyFlight flight;
    // Installed on the window that becomes the button's parent; the flight passed here is where
    // the origin is noted.
    EnergyEnvironment::install(&window, {nullptr, nullptr, &flight});
    int taps = 0;
    auto* mark = new HabitMarkButton(HabitMarkButton::Value::done, [&] { ++taps; }, &window);
    mark->move(20, 10);
    window.resize(200, 60);
    window.show();

    // While the guard holds, the button still looks pressed and springs back, but the tap is
    // dropped: the style follows the mouse, the action follows the guard.
    PressGuard::hold(clock.now());
    QTest::mousePress(mark, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(mark->pressStyle()->scale(), PressStyle::pressedScale);
    EXPECT_DOUBLE_EQ(mark->pressStyle()->opacity(), PressStyle::pressedOpacity);
    QTest::mouseRelease(mark, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(mark->pressStyle()->scale(), 1.0);
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(flight.origin().has_value()) << "no tap, no origin";

    // Advancing by exactly the hold time is enough for the guard to let the next press through.
    clock.advance(PressGuard::holdTime);
    QTest::mouseClick(mark, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    ASSERT_TRUE(flight.origin().has_value());
    // The origin is the middle of the button in the window's coordinates, so the button's offset
    // of 20 and 10 is part of it.
    EXPECT_EQ(flight.origin()->point, QPointF(mark->mapTo(&window, mark->rect().center())));

    // The origin is set to a known zero point that the button's centre cannot equal. If it still
    // stands after the click, the tap on a picked mark wrote none.
    flight.setOrigin(QPointF(), QDateTime());
    mark->setPicked(true);
    QTest::mouseClick(mark, Qt::LeftButton);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(flight.origin()->point, QPointF()) << "a picked mark earns nothing";
}

TEST_F(HabitsViews, TheScreenListsCuttingDownBeforeBuildingAndNamesUnknownOwners)
{
    // The building habit comes first in the page, yet its section must lie below the other. "quit"
    // and "reduce" share one section, and the archived habit belongs to neither.
    page({habitJson("b1", "build"), habitJson("q1", "quit"), habitJson("r1", "reduce"), habitJson("a1", "build", {}, true)},
         "[]", R"([{"id":"x1","ownerId":"u9","kind":"quit","icon":"phone","stage":"bush"}])");
    HabitsView view(*data);
    view.show();
    settle();
    QWidget* reduce = view.findChild<QWidget*>("habits.section.reduce");
    QWidget* build = view.findChild<QWidget*>("habits.section.build");
    ASSERT_TRUE(reduce && build);
    EXPECT_LT(reduce->y(), build->y());
    QStringList cutting;
    for (HabitRowView* row : reduce->findChildren<HabitRowView*>())
        cutting.append(row->habitId());
    EXPECT_EQ(cutting, (QStringList{"q1", "r1"}));
    // The supported habit's owner, "u9", is in no circle the data knows, so a dash stands in for
    // the name.
    EXPECT_EQ(view.findChild<QLabel*>("habits.supported.title")->text(), u"—’s habit");
    EXPECT_EQ(view.findChild<QLabel*>("habits.supported.line")->text(), u"—");
    auto* archived = view.findChild<PressButton*>("habits.archived.a1");
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->findChild<QLabel*>("habits.archived.title")->palette().color(QPalette::WindowText),
              Theme::textMuted().current())
        << "an archived habit's title is muted";
    // An archived habit can still be opened: a press shows its card, named by "habit:" and the
    // habit's id.
    QTest::mouseClick(archived, Qt::LeftButton);
    EXPECT_EQ(view.sheets().shown(), u"habit:a1");
}

TEST_F(HabitsViews, TheScreenRetriesAFirstFailureAndShowsTheArchiveUnderTheEmptyState)
{
    // The very first load fails with nothing to fall back on, which is when the screen offers its
    // retry button.
    service.answer("GET /api/v1/habits", 503, "{}");
    HabitsView view(*data);
    view.show();
    settle();
    auto* retry = view.findChild<QPushButton*>("habits.retry");
    ASSERT_TRUE(retry);
    // Scripted before the press, as the retry asks at once. The page holds one archived habit and
    // no active one, so the empty state and the archive appear together.
    service.answer("GET /api/v1/habits", 200,
                   "{\"habits\":[" + habitJson("a1", "reduce", {}, true) + R"(],"marks":[],"supported":[],"sprouts":[]})");
    QTest::mouseClick(retry, Qt::LeftButton);
    settle();
    EXPECT_TRUE(view.findChild<QWidget*>("habits.empty"));
    EXPECT_TRUE(view.findChild<QWidget*>("habits.section.archive"));
    EXPECT_FALSE(view.findChild<QWidget*>("habits.section.reduce"));
}

// The Refresh key reads the habits again, as pulling the list down would.
TEST_F(HabitsViews, TheRefreshKeyReadsTheHabitsAgain)
{
    page({habitJson("b1", "build")});
    HabitsView view(*data);
    view.show();
    view.activateWindow();
    // Qt triggers a window's shortcuts only while that window is active, so the test waits for
    // this before it sends the key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    settle();
    // Counted after the view has settled, so that the loads made by the fixture and by the view
    // itself are left out of the comparison.
    const int before = service.count("GET /api/v1/habits");
    service.answer("GET /api/v1/habits", 200,
                   "{\"habits\":[" + habitJson("b1", "build") + "," + habitJson("b2", "build") +
                       R"(],"marks":[],"supported":[],"sprouts":[]})");
    QTest::keyClick(&view, Qt::Key_F5);
    settle();
    EXPECT_EQ(service.count("GET /api/v1/habits"), before + 1);
    // The second habit exists only in the new answer, so finding it proves that the answer was
    // taken in and not just asked for.
    EXPECT_TRUE(view.findChild<HabitRowView*>() && data->habits().habit("b2").has_value());
}

// The guest panel says why nothing loads; "New habit" stays, and its form
// tells the refusal when saved.
TEST_F(HabitsViews, AGuestsScreenSaysTheHabitsNeedTheServiceAndAsksNothing)
{
    // A data object for a guest. The panel about the missing account takes the place of the
    // loading state, and the list is never requested.
    std::unique_ptr<AppData> local = guest();
    HabitsView view(*local);
    view.show();
    settle();
    EXPECT_TRUE(view.findChild<QWidget*>("habits.noAccount"));
    EXPECT_FALSE(view.findChild<QWidget*>("habits.loading"));
    auto* add = view.findChild<QPushButton*>("habits.new");
    ASSERT_TRUE(add);
    EXPECT_TRUE(add->isVisible());
    EXPECT_EQ(service.count("GET /api/v1/habits"), 0);
}

TEST_F(HabitsViews, TheCardAsksWhatTriggeredASlipAndSendsItAgain)
{
    page({habitJson("h1", "reduce", {"after work", "guests"})});
    HabitCardSheet card(*data, "h1");
    EXPECT_EQ(values(card), (QStringList{"none", "held", "slip"}));
    QByteArray lastBody;
    // A route of its own instead of a fixed answer, so that the body of the latest PUT can be
    // looked at.
    service.routes.insert("PUT " + markPath("h1"), [&](const ZazorClient::Request& request) {
        lastBody = request.body.value_or(QByteArray());
        return ZazorClient::Response{200, marked("h1", "slip")};
    });
    // The slip is sent at once, without waiting for a trigger; the question comes after it.
    QTest::mouseClick(card.findChild<HabitMarkButton*>("habitMark.slip"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(card.asksTrigger());
    EXPECT_TRUE(card.findChild<QLabel*>("habitCard.slip"));
    // Looking at yesterday and back keeps the question.
    QTest::mouseClick(card.findChild<QWidget*>("habitCard.yesterday"), Qt::LeftButton);
    QTest::mouseClick(card.findChild<QWidget*>("habitCard.today"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(card.asksTrigger());
    // The chips are numbered from 0 in the order of the habit's triggers, so number 1 is "guests".
    auto* second = card.findChild<IslandChip*>("habitCard.trigger.1");
    ASSERT_TRUE(second);
    QTest::mouseClick(second, Qt::LeftButton);
    settle();
    EXPECT_FALSE(card.asksTrigger());
    EXPECT_TRUE(lastBody.contains("\"trigger\":\"guests\""));
    // Picking a trigger sends the same mark once more, now with the trigger in it: one PUT for the
    // slip, one for the answer.
    EXPECT_EQ(service.count("PUT " + markPath("h1")), 2);
}

// The week bars of the card and the week dots of a row are pictures only:
// screen readers pass over them.
TEST_F(HabitsViews, TheWeeksAndTheirDotsAreKeptFromScreenReaders)
{
    page({habitJson("h1", "build")});
    HabitCardSheet card(*data, "h1");
    HabitRowView row(data->habits(), "h1", false, false);
    const QList<QWidget*> figures{card.findChild<QWidget*>("habitCard.weeks"), row.findChild<HabitWeekDots*>()};
    for (QWidget* figure : figures) {
        ASSERT_TRUE(figure);
        // Asks Qt for the interface a screen reader would get. The figure still has one, but it
        // reports itself as invisible.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(figure);
        ASSERT_TRUE(face);
        EXPECT_TRUE(face->state().invisible) << figure->metaObject()->className();
    }
}

// The card confirms nothing: Return opens no form, a press of Edit does.
TEST_F(HabitsViews, TheCardsEditOpensOnlyWhenPressed)
{
    page({habitJson("h1", "build")});
    QWidget anchor;
    HabitSheets sheets(*data, &anchor);
    // The card opens in the anchor's window, so it is looked up there and not among the anchor's
    // own children.
    sheets.openCard("h1");
    settle();
    auto* card = anchor.window()->findChild<HabitCardSheet*>();
    ASSERT_NE(card, nullptr);
    // In a Qt dialog Return presses the default button, so an Edit button left as the default
    // would open the form here.
    QTest::keyClick(card->window(), Qt::Key_Return);
    settle();
    EXPECT_EQ(anchor.window()->findChild<HabitSetupSheet*>(), nullptr);
    QTest::mouseClick(card->findChild<QPushButton*>("habitCard.edit"), Qt::LeftButton);
    settle();
    EXPECT_NE(anchor.window()->findChild<HabitSetupSheet*>(), nullptr);
}

// An archive closes the card whatever the service answered; a refusal is
// not told and the habit keeps its state.
TEST_F(HabitsViews, AnArchiveClosesTheCardAlsoWhenItFails)
{
    for (const int status : {200, 500}) {
        // Both rounds share one data object. Loading the page again brings the habit back out of
        // the archive that the first round put it in.
        page({habitJson("h1", "build")});
        QWidget anchor;
        HabitSheets sheets(*data, &anchor);
        sheets.openCard("h1");
        settle();
        ASSERT_EQ(sheets.shown(), "habit:h1");
        service.answer("PATCH /api/v1/habits/h1", status, status == 200 ? habitJson("h1", "build", {}, true) : "{}");
        // The list agrees with the outcome of the round: archived after a 200, unchanged after a
        // 500. A reload therefore cannot hide a wrong state in the model.
        service.answer("GET /api/v1/habits", 200, R"({"habits":[)" + habitJson("h1", "build", {}, status == 200) +
                                                      R"(],"marks":[],"supported":[],"sprouts":[]})");
        auto* card = anchor.window()->findChild<HabitCardSheet*>();
        ASSERT_NE(card, nullptr);
        QTest::mouseClick(card->findChild<QPushButton*>("habitCard.archive"), Qt::LeftButton);
        settle();
        EXPECT_EQ(sheets.shown(), "") << status;
        // Searched from the newest request backwards, since the record still holds the first
        // round's PATCH during the second.
        const auto patch = std::find_if(service.requests.crbegin(), service.requests.crend(), [](const auto& request) {
            return ScriptedService::key(request) == "PATCH /api/v1/habits/h1";
        });
        ASSERT_TRUE(patch != service.requests.crend() && patch->body) << status;
        // The whole body is compared, so an archive that sent any other field of the habit would
        // fail.
        EXPECT_EQ(QJsonDocument::fromJson(*patch->body).object(), QJsonObject({{"archived", true}})) << status;
        EXPECT_EQ(data->habits().habit("h1")->archivedAt.has_value(), status == 200) << status;
    }
}

// Archive stays pressable while an archive runs: each press is its own
// request, and the card closes when they are done.
TEST_F(HabitsViews, ASecondArchivePressIsSentToo)
{
    page({habitJson("h1", "build")});
    QWidget anchor;
    HabitSheets sheets(*data, &anchor);
    sheets.openCard("h1");
    settle();
    auto* card = anchor.window()->findChild<HabitCardSheet*>();
    ASSERT_NE(card, nullptr);
    service.answer("PATCH /api/v1/habits/h1", 200, habitJson("h1", "build", {}, true));
    // Holds the answer to the first archive, so that the second press falls into the time while it
    // is still running.
    service.gate = SharedOutcome<bool>();
    QTest::mouseClick(card->findChild<QPushButton*>("habitCard.archive"), Qt::LeftButton);
    settle();
    // Looked up again after settling, so the check does not depend on the card having kept the
    // same button object.
    auto* archive = card->findChild<QPushButton*>("habitCard.archive");
    ASSERT_TRUE(archive);
    EXPECT_TRUE(archive->isEnabled());
    QTest::mouseClick(archive, Qt::LeftButton);
    settle();
    // Both requests have gone out while neither has been answered, and the card is still open.
    EXPECT_EQ(service.count("PATCH /api/v1/habits/h1"), 2);
    EXPECT_EQ(sheets.shown(), "habit:h1");
    service.gate->resolve(true);
    // The gate is removed after it is resolved, so that the reload and other later requests are
    // not held by it.
    service.gate.reset();
    settle();
    EXPECT_EQ(sheets.shown(), "");
}

// The card's Done and the form's Cancel close their sheet while its work
// runs; the work still reaches the service and lands in the model.
TEST_F(HabitsViews, ASheetClosesWhileItsWorkRunsAndTheWorkStillLands)
{
    page({habitJson("h1", "build")});
    // Gives the account a space in the local store, so that the form has one to create the new
    // habit in.
    Space home;
    home.id = QStringLiteral("s1");
    home.name = QStringLiteral("Home");
    home.owner = {QStringLiteral("user"), QStringLiteral("acc1")};
    data->store().saveSpaces({home});
    service.answer("PATCH /api/v1/habits/h1", 200, habitJson("h1", "build", {}, true));
    service.answer("POST /api/v1/habits", 200, habitJson("h2", "build"));
    // A round opens a sheet, starts its work, closes it by the named button or by Escape when the
    // name is null, and then waits for the named request.
    struct Case {
        const char* name;
        std::function<void(HabitSheets&)> open;
        const char* close;
        std::function<void(QWidget&)> work;
        QString request;
    };
    const Case cases[] = {
        // The card has no close button: it goes through the sheet's Escape.
        {"archive", [](HabitSheets& sheets) { sheets.openCard("h1"); }, nullptr,
         [](QWidget& sheet) { QTest::mouseClick(sheet.findChild<QPushButton*>("habitCard.archive"), Qt::LeftButton); },
         "PATCH /api/v1/habits/h1"},
        {"create", [](HabitSheets& sheets) { sheets.create(); }, "habitForm.cancel",
         [](QWidget& sheet) {
             sheet.findChild<QLineEdit*>("habitForm.title")->setText(QStringLiteral("Run"));
             QTest::mouseClick(sheet.findChild<QPushButton*>("habitForm.save"), Qt::LeftButton);
         },
         "POST /api/v1/habits"},
    };
    for (const Case& c : cases) {
        QWidget anchor;
        HabitSheets sheets(*data, &anchor);
        c.open(sheets);
        settle();
        ASSERT_FALSE(sheets.shown().isEmpty()) << c.name;
        // A guarded pointer, as closing may delete the sheet. The card is tried first and the form
        // second, since a round opens just one of them.
        QPointer<QWidget> sheet = anchor.window()->findChild<HabitCardSheet*>();
        if (!sheet)
            sheet = anchor.window()->findChild<HabitSetupSheet*>();
        ASSERT_TRUE(sheet) << c.name;
        // The service's record and the model's load count run on across the rounds, so both are
        // compared with their values at this point.
        const int sent = service.count(c.request);
        const int loads = data->habits().loads();
        // Set before the work starts, so that its request cannot finish before the sheet is
        // closed.
        service.gate = SharedOutcome<bool>();
        c.work(*sheet);
        if (c.close)
            QTest::mouseClick(sheet->findChild<QPushButton*>(c.close), Qt::LeftButton);
        else
            QTest::keyClick(sheet->window(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(sheets.shown(), "") << c.name << ": closed while the work runs";
        service.gate->resolve(true);
        service.gate.reset();
        settle();
        // By now the sheet is closed, so the request and the reload after it must not depend on
        // the sheet being there.
        EXPECT_EQ(service.count(c.request), sent + 1) << c.name;
        EXPECT_GT(data->habits().loads(), loads) << c.name << ": the model reloads after it";
    }
}

TEST_F(HabitsViews, TodaysCardFollowsThePage)
{
    QWidget screen;
    TodayHabitsCard& card = *new TodayHabitsCard(*data, &screen);
    // Qt does not show an explicitly hidden child along with its parent, and the card's first read
    // starts when it comes on screen. An empty card therefore takes no height instead of being
    // hidden.
    EXPECT_FALSE(card.isHidden()) << "in the layout, at no height";
    EXPECT_EQ(card.maximumHeight(), 0);
    // An archived habit does not count as having habits: the card opens up and shows its
    // invitation.
    page({habitJson("a1", "build", {}, true)});
    EXPECT_GT(card.maximumHeight(), 0);
    EXPECT_TRUE(card.findChild<QWidget*>("today.habits.invite"));
    // With two active habits the invitation gives way to one row for each.
    page({habitJson("h1", "build"), habitJson("h2", "quit")});
    EXPECT_FALSE(card.findChild<QWidget*>("today.habits.invite"));
    EXPECT_EQ(card.findChildren<HabitRowView*>().size(), 2);
    QTest::mouseClick(card.findChild<PressButton*>("today.habits.all"), Qt::LeftButton);
    EXPECT_EQ(data->router().currentPath().last(), Route::habits());
}

// The card reads the habits when it first comes on screen, also over a
// page the model already holds, and again when the circles change; coming
// back on screen reads nothing more.
TEST_F(HabitsViews, TodaysCardLoadsWhenFirstShownAndOnACirclesChange)
{
    page({habitJson("h1", "build")});
    const auto reads = [&] { return service.count("GET /api/v1/habits"); };
    // The page was already loaded once, so the counts below are relative: the first showing makes
    // 1, the circles change 2, the return after a change off screen 3, and the card that goes away
    // 4.
    const int before = reads();
    TodayHabitsCard card(*data);
    EXPECT_EQ(reads(), before) << "not before it shows";
    card.show();
    settle();
    EXPECT_EQ(reads(), before + 1);
    card.hide();
    // Hidden and shown again with nothing changed in between, the card has no reason to read.
    card.show();
    settle();
    EXPECT_EQ(reads(), before + 1);
    data->raise(AppData::Revision::circles);
    settle();
    EXPECT_EQ(reads(), before + 2);
    // Off screen, a circles change waits for the card's return.
    card.hide();
    // The change is remembered, not lost: the count stays while the card is hidden and goes up
    // once it is shown.
    data->raise(AppData::Revision::circles);
    settle();
    EXPECT_EQ(reads(), before + 2);
    card.show();
    settle();
    EXPECT_EQ(reads(), before + 3);
    // A card that goes while it reads leaves the page to the model.
    service.gate = SharedOutcome<bool>();
    {
        // This card starts a read that the gate holds, and is destroyed at the closing brace. The
        // read then has to finish without it, leaving the model neither loading nor without its
        // page.
        TodayHabitsCard gone(*data);
        gone.show();
        settle();
    }
    service.gate->resolve(true);
    service.gate.reset();
    settle();
    EXPECT_EQ(reads(), before + 4);
    EXPECT_FALSE(data->habits().loading());
    EXPECT_TRUE(data->habits().habit("h1").has_value());
}

TEST_F(HabitsViews, TheFormSavesOnlyATitleWithSomethingInIt)
{
    HabitSetupSheet form(*data, std::nullopt);
    form.show();
    settle();
    auto* title = form.findChild<QLineEdit*>("habitForm.title");
    // Spaces and a tab only: the title counts as empty once trimmed, so both the form's own answer
    // and the button say no.
    title->setText(QStringLiteral("  \t "));
    EXPECT_FALSE(form.canSave());
    EXPECT_FALSE(form.findChild<QPushButton*>("habitForm.save")->isEnabled());
}

// The chosen icon is drawn inverted, in the text colour; the others lie on
// the soft fill. A press moves the choice.
TEST_F(HabitsViews, TheFormsChosenIconIsDrawnInverted)
{
    HabitSetupSheet form(*data, std::nullopt);
    form.resize(480, 640);
    form.show();
    settle();
    auto* cloud = form.findChild<PressButton*>("habitForm.icon.cloud");
    auto* leaf = form.findChild<PressButton*>("habitForm.icon.leaf");
    ASSERT_TRUE(cloud && leaf);
    // The grabbed image is measured in device pixels, so the point is scaled: with a ratio of 2
    // and a height of 40, the point at 3, 20 is read at 6, 40.
    const auto fill = [](QWidget* cell) {
        // Halfway down the leading edge: inside the tile, clear of its corners and symbol.
        return cell->grab().toImage().pixelColor(QPoint(3, cell->height() / 2) * cell->devicePixelRatioF());
    };
    // A new habit starts with the cloud chosen.
    EXPECT_TRUE(cloud->isChecked());
    EXPECT_EQ(fill(cloud), Theme::text().current());
    EXPECT_EQ(fill(leaf), Theme::surface2().current());
    // One press has to change two tiles: the leaf takes the inverted fill and the cloud falls back
    // to the soft one.
    QTest::mouseClick(leaf, Qt::LeftButton);
    settle();
    EXPECT_TRUE(leaf->isChecked());
    EXPECT_FALSE(cloud->isChecked());
    EXPECT_EQ(fill(leaf), Theme::text().current());
    EXPECT_EQ(fill(cloud), Theme::surface2().current());
}

// A failed save's line stays through the next try; the triggers field
// prompts with its own title.
TEST_F(HabitsViews, TheFormsErrorLineStaysUntilItCloses)
{
    // Stored before the form opens, so that the save has a space to use and gets as far as the
    // request that fails.
    Space home;
    home.id = QStringLiteral("s1");
    home.name = QStringLiteral("Home");
    home.owner = {QStringLiteral("user"), QStringLiteral("acc1")};
    data->store().saveSpaces({home});
    HabitSetupSheet form(*data, std::nullopt);
    form.show();
    settle();
    EXPECT_EQ(form.findChild<QLineEdit*>("habitForm.triggers")->placeholderText(), L10n::Habits::Form::triggers());
    form.findChild<QLineEdit*>("habitForm.title")->setText(QStringLiteral("Run"));
    auto* save = form.findChild<QPushButton*>("habitForm.save");
    auto* error = form.findChild<QLabel*>("habitForm.error");
    service.answer("POST /api/v1/habits", 500, "{}");
    QTest::mouseClick(save, Qt::LeftButton);
    settle();
    ASSERT_TRUE(error->isVisibleTo(&form));
    // Holds the second try open, so that the form can be looked at while it saves: the button is
    // off, but the old error line has not been cleared.
    service.gate = SharedOutcome<bool>();
    QTest::mouseClick(save, Qt::LeftButton);
    settle();
    EXPECT_FALSE(save->isEnabled()) << "saving";
    EXPECT_TRUE(error->isVisibleTo(&form)) << "the line stays while it tries again";
    // The scripted 500 still stands, so the second try fails as well and the line remains.
    service.gate->resolve(true);
    service.gate.reset();
    settle();
    EXPECT_TRUE(error->isVisibleTo(&form));
}

// An edit keeps the habit's circle as it is, even when the circles could
// not be read: the form can be saved and sends that circle.
TEST_F(HabitsViews, AnEditKeepsACircleTheListDoesNotHold)
{
    // The circles cannot be read, so the form's list has no "c9" to match the habit's circle
    // against.
    service.answer("GET /api/v1/circles", 503, "{}");
    QByteArray json = habitJson("h1", "build");
    json.replace(R"("mode":"me")", R"("mode":"circle","circleId":"c9")");
    const auto habit = Components::Schemas::Habit::fromJson(QJsonDocument::fromJson(json).object());
    // Replacing text that is not found changes nothing and raises no error, so this makes sure
    // that the habit really carries the circle.
    ASSERT_EQ(habit.privacy.circleId, QStringLiteral("c9"));
    service.answer("PATCH /api/v1/habits/h1", 200, json);
    HabitSetupSheet form(*data, habit);
    form.show();
    settle();
    EXPECT_TRUE(form.canSave());
    auto* save = form.findChild<QPushButton*>("habitForm.save");
    ASSERT_TRUE(save && save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    settle();
    ASSERT_EQ(service.count("PATCH /api/v1/habits/h1"), 1);
    const auto patch = std::find_if(service.requests.crbegin(), service.requests.crend(), [](const ZazorClient::Request& r) {
        return ScriptedService::key(r) == u"PATCH /api/v1/habits/h1";
    });
    const QByteArray sent = patch->body.value_or(QByteArray());
    // The circle has to come back in the request itself: an edit that dropped it because the list
    // lacks it would change who sees the habit.
    EXPECT_EQ(QJsonDocument::fromJson(sent).object()["privacy"].toObject()["circleId"].toString(), u"c9") << sent.constData();
}

// The people to share with are named by their alias, else their name,
// else a dash.
TEST_F(HabitsViews, TheFormNamesAMemberWithoutAnAliasOrANameWithADash)
{
    // One member has an alias and a name, where the alias wins; another has neither and gets a
    // dash. The check boxes are found by the member's user id.
    service.answer("GET /api/v1/circles", 200,
                   R"({"items":[{"id":"c1","kind":"family","name":"Home","ownerId":"acc1","fundBalance":0,
        "seatsLimit":6,"members":[{"userId":"acc1","role":"owner","status":"active","name":"Aruzhan"},
        {"userId":"u2","role":"admin","status":"active","alias":"Mum","name":"Saule"},
        {"userId":"u4","role":"member","status":"active"}]}]})");
    HabitSetupSheet form(*data, std::nullopt);
    form.show();
    settle();
    auto* named = form.findChild<QCheckBox*>("habitForm.person.u2");
    auto* unnamed = form.findChild<QCheckBox*>("habitForm.person.u4");
    ASSERT_NE(named, nullptr);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(named->text(), QStringLiteral("Mum"));
    EXPECT_EQ(unnamed->text(), u"—");
}

TEST(HabitPeople, MembersAndOwnersAreNamedByAliasElseNameElseADash)
{
    // Keeps an absent value apart from an empty one: no alias at all falls back to the name,
    // whereas an empty alias is still an alias.
    const auto member = [](const char* id, std::optional<QString> alias, std::optional<QString> name) {
        FamilyCircleMember made;
        made.userId = QString::fromLatin1(id);
        made.alias = std::move(alias);
        made.name = std::move(name);
        return made;
    };
    FamilyCircle first;
    first.members = {member("u1", QStringLiteral("Mum"), QStringLiteral("Saule")),
                     member("u2", std::nullopt, QStringLiteral("Daniyar")), member("u3", std::nullopt, std::nullopt),
                     member("u5", QString(), QStringLiteral("Aigerim"))};
    // The second circle has an alias for "u2", but the first one already holds that member with a
    // name. The search stops there, so the alias is not used.
    FamilyCircle second;
    second.members = {member("u2", QStringLiteral("Brother"), std::nullopt)};
    const struct {
        const char* owner;
        QString name;
    } cases[] = {
        {"u1", QStringLiteral("Mum")},
        {"u2", QStringLiteral("Daniyar")},  // the first circle holding the owner names them
        {"u3", QStringLiteral("—")},
        {"u5", QString()},  // an alias is taken even when empty
        {"u9", QStringLiteral("—")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HabitPeople::ownerName({first, second}, QString::fromLatin1(c.owner)), c.name) << c.owner;
    // With no circles at all, even an id used above gets the dash.
    EXPECT_EQ(HabitPeople::ownerName({}, QStringLiteral("u1")), u"—") << "before the circles arrive";
}

}  // namespace habits_views_test
