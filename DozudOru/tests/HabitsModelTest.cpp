/*
 * Drives a habits model against scripted service answers and checks the page it holds, the marks
 * it sends, the reminder it schedules and the way it reports failures. A test scripts an answer
 * under a "METHOD path" key, runs the model's coroutine to its end, and then reads the model, the
 * recorded requests, the events and the pending notifications. The day used in paths and bodies is
 * the model's own, so the two agree under the manual clock. Where an unfinished request matters,
 * the service's gate holds the answer back until the test resolves it. The answer has to be
 * scripted before the call that asks for it.
 */
#include "DozudOru/habits/HabitsModel.h"
#include "DozudOru/root/WidgetBridge.h"
#include "DozudOru/tests/AppDataFixture.h"

namespace habits_model_test {

using namespace app_data_fixture;
using Components::Schemas::HabitMarkValue;

// A habit of the page; `remindAt` only when given.
QByteArray habitJson(const char* id, const char* kind, int target, const char* remindAt = nullptr,
                     bool archived = false)
{
    // Kind, target, reminder and archive state are what the tests vary; the rest is fixed. The
    // string stays open until the return, so the optional keys can be added at its end.
    QByteArray json = QByteArray(R"({"id":")") + id + R"(","spaceId":"s1","title":"Habit )" + id + R"(","kind":")" +
                      kind + R"(","icon":"leaf","target":)" + QByteArray::number(target) +
                      R"(,"plan":[],"privacy":{"mode":"me","people":[],"show":{"name":true,"streak":true,"week":true,"slips":false}},)"
                      R"("triggers":[],"createdAt":"2026-01-01T00:00:00.000Z")";
    if (remindAt)
        json += QByteArray(R"(,"remindAt":")") + remindAt + "\"";
    if (archived)
        json += R"(,"archivedAt":"2026-01-02T00:00:00.000Z")";
    return json + "}";
}

// The marks go in as raw JSON, so the caller supplies the brackets: "[]" for none, "[{...}]" for
// one.
QByteArray pageJson(const QList<QByteArray>& habits, const QByteArray& marks = "[]")
{
    return "{\"habits\":[" + habits.join(',') + "],\"marks\":" + marks + R"(,"supported":[],"sprouts":[]})";
}

class HabitsModelTest : public AppDataTest {
protected:
    std::unique_ptr<HabitsModel> model;
    QString today;

    void SetUp() override
    {
        AppDataTest::SetUp();
        model = std::make_unique<HabitsModel>(client(), true, HabitsModel::Services{&notifications, &clock, {}});
        // Asked of the model and not computed here, so that the mark paths name the same day the
        // model will send.
        today = model->todayKey();
    }
    // Scripts the page first, because the load asks for it while it runs. When this returns the
    // load is over and its effects, reminders included, can be checked.
    void loadPage(const QByteArray& page)
    {
        service.answer("GET /api/v1/habits", 200, page);
        runTask(model->load());
    }
    QString markPath(const char* id) const { return QStringLiteral("/api/v1/habits/%1/marks/%2").arg(id, today); }
    // Needs a loaded page with at least one habit that is not archived; the first element of an
    // empty list must not be taken.
    HabitsModel::Habit first() const { return model->active().first(); }
};

TEST_F(HabitsModelTest, ADisabledModelNeverAsks)
{
    // The second argument switches the model off. Loading, marking and applying a widget mark must
    // then all end without a request, with 0 energy and an unsettled widget mark as their results.
    HabitsModel off(client(), false);
    runTask(off.load());
    EXPECT_FALSE(off.page().has_value());
    HabitsModel::Habit habit;
    habit.id = "h1";
    EXPECT_EQ(runTask(off.mark(habit, today, HabitMarkValue::done)), 0);
    EXPECT_FALSE(runTask(off.applyWidgetMark("h1", today, QStringLiteral("done"))));
    EXPECT_TRUE(service.requests.isEmpty());
}

TEST_F(HabitsModelTest, AFailedLoadKeepsThePageAndFlagsOnlyAFirstFailure)
{
    // No page is held yet, so this failure is flagged and the widgets have no habits to show.
    service.answer("GET /api/v1/habits", 500, "{}");
    runTask(model->load());
    EXPECT_TRUE(model->failed());
    EXPECT_FALSE(model->loading());
    EXPECT_FALSE(WidgetBridge::habits().has_value());

    loadPage(pageJson({habitJson("h1", "build", 3), habitJson("h2", "quit", 0, nullptr, true)}));
    EXPECT_FALSE(model->failed());
    // The load tells the service which day it is for the user, as the query "today=" followed by
    // the day's key.
    EXPECT_EQ(service.requests.last().url.query(), QStringLiteral("today=") + today);
    // The same failure with a page already held: the flag stays down, and the old page still gives
    // one active and one archived habit.
    service.answer("GET /api/v1/habits", 500, "{}");
    runTask(model->load());
    EXPECT_FALSE(model->failed());
    ASSERT_EQ(model->active().size(), 1);
    EXPECT_EQ(model->archived().first().id, u"h2");
    // The target is 3 and the page has no marks, which gives "week 0 of 3" and a run of 0 days.
    // The widgets are handed the very same line.
    EXPECT_EQ(model->lineText(first()), u"week 0 of 3 · 0 days in a row");
    ASSERT_TRUE(WidgetBridge::habits().has_value());
    EXPECT_EQ(WidgetBridge::habits()->first().line, u"week 0 of 3 · 0 days in a row");
    EXPECT_EQ(WidgetBridge::habits()->first().symbol, u"leaf");
}

TEST_F(HabitsModelTest, ARefusedMarkRestoresTheDayAndFlagsTheHabit)
{
    // The day starts out as skipped. Starting from an empty day, putting the old value back could
    // not be told from clearing it.
    const QByteArray skipped = "[{\"habitId\":\"h1\",\"date\":\"" + today.toLatin1() + "\",\"value\":\"skip\"}]";
    loadPage(pageJson({habitJson("h1", "build", 3)}, skipped));
    service.answer("PUT " + markPath("h1"), 500, "{}");
    bool sawDone = false;
    // The new value stands in the model only until the refusal arrives, so reading the model
    // afterwards would miss it. The flag latches on the first change that shows it.
    QObject::connect(model.get(), &HabitsModel::changed, [&] {
        sawDone = sawDone || model->markValue("h1", today) == HabitMarkValue::done;
    });
    // A refused mark earns 0 and does not throw; the failure is kept per habit instead.
    EXPECT_EQ(runTask(model->mark(first(), today, HabitMarkValue::done)), 0);
    EXPECT_TRUE(sawDone);
    EXPECT_EQ(model->markValue("h1", today), HabitMarkValue::skip);
    EXPECT_TRUE(model->hasFailedMark("h1"));
    EXPECT_FALSE(model->isInFlight("h1", today));

    service.answer("PUT " + markPath("h1"), 200,
                   "{\"mark\":{\"habitId\":\"h1\",\"date\":\"" + today.toLatin1() + "\",\"value\":\"done\"},\"energy\":5}");
    // A mark that goes through returns the energy the service sent, 5, and takes the habit's
    // failure flag down again.
    EXPECT_EQ(runTask(model->mark(first(), today, HabitMarkValue::done)), 5);
    EXPECT_FALSE(model->hasFailedMark("h1"));
    EXPECT_EQ(model->lastEnergy(), 5);
    EXPECT_EQ(events.last().first, u"habit:mark");

    // Clearing a day sends the removal even when the day has no mark.
    service.answer("DELETE " + markPath("h1"), 200, R"({"ok":true})");
    EXPECT_EQ(runTask(model->mark(first(), today, std::nullopt)), 0);
    // The day is already empty here, and the count of 2 shows the removal was sent all the same. A
    // removal earns nothing and leaves the last energy at 5.
    EXPECT_EQ(runTask(model->mark(first(), today, std::nullopt)), 0);
    EXPECT_EQ(service.count("DELETE " + markPath("h1")), 2);
    EXPECT_FALSE(model->markValue("h1", today).has_value());
    EXPECT_EQ(model->lastEnergy(), 5);
}

TEST_F(HabitsModelTest, ASecondMarkOfTheSameDayWaitsForTheFirst)
{
    loadPage(pageJson({habitJson("h1", "build", 3)}));
    service.answer("PUT " + markPath("h1"), 200,
                   "{\"mark\":{\"habitId\":\"h1\",\"date\":\"" + today.toLatin1() + "\",\"value\":\"done\"},\"energy\":2}");
    // From here the service holds its answer until the gate is resolved, which keeps the first
    // mark in flight while the next two are tried.
    service.gate = SharedOutcome<bool>();
    auto firstMark = model->mark(first(), today, HabitMarkValue::done);
    EXPECT_TRUE(model->isInFlight("h1", today));
    // A second mark for a day in flight is turned away with 0 and sends nothing, not queued for
    // later: the count at the end is still one PUT.
    EXPECT_EQ(runTask(model->mark(first(), today, HabitMarkValue::skip)), 0);
    // False tells the widget side that its mark is not settled, so it has to be kept.
    EXPECT_FALSE(runTask(model->applyWidgetMark("h1", today, QStringLiteral("skip"))));
    service.gate->resolve(true);
    EXPECT_EQ(runTask(std::move(firstMark)), 2);
    EXPECT_EQ(service.count("PUT " + markPath("h1")), 1);
}

TEST_F(HabitsModelTest, WidgetMarksAreSettledOrKeptByTheAnswer)
{
    loadPage(pageJson({habitJson("h1", "build", 3)}));
    // Without a day the mark cannot be placed, so it stays unsettled.
    EXPECT_FALSE(runTask(model->applyWidgetMark("h1", std::nullopt, QStringLiteral("done"))));
    const qsizetype asked = service.requests.size();
    // A habit the page does not hold counts as settled and costs no request, as the unchanged
    // number of requests shows.
    EXPECT_TRUE(runTask(model->applyWidgetMark("gone", today, QStringLiteral("done"))));
    EXPECT_EQ(service.requests.size(), asked);
    struct Case {
        int status;
        bool settled;
    };
    // True means the widget's mark is done with, false that it should be tried again. So 409 and
    // 503 keep it, while 200 settles it, and so do 404 and 422, although those two refuse it.
    for (const Case c : {Case{409, false}, Case{404, true}, Case{422, true}, Case{503, false}, Case{200, true}}) {
        SCOPED_TRACE(c.status);
        service.answer("PUT " + markPath("h1"), c.status,
                       c.status == 200 ? "{\"mark\":{\"habitId\":\"h1\",\"date\":\"" + today.toLatin1() +
                                             "\",\"value\":\"done\"},\"energy\":1}"
                                       : QByteArray("{}"));
        EXPECT_EQ(runTask(model->applyWidgetMark("h1", today, QStringLiteral("done"))), c.settled);
        // The day must be free again after whatever answer came, or the next round would be turned
        // away before it asked anything.
        EXPECT_FALSE(model->isInFlight("h1", today));
    }
    // A word that is no mark clears the day.
    service.answer("DELETE " + markPath("h1"), 200, R"({"ok":true})");
    EXPECT_TRUE(runTask(model->applyWidgetMark("h1", today, QStringLiteral("maybe"))));
    EXPECT_EQ(service.count("DELETE " + markPath("h1")), 1);
}

TEST_F(HabitsModelTest, TheReminderTakesTheEarliestReadableTime)
{
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> time;
    };
    // The hour may have one digit, and "7:05" reads as 7 and 5. A missing minute, a third part,
    // letters, hour 24 and minute 60 all give no time.
    for (const Case& c : {Case{"7:05", std::pair(7, 5)}, Case{"06:30", std::pair(6, 30)}, Case{"7", std::nullopt},
                          Case{"07:30:00", std::nullopt}, Case{"ab:cd", std::nullopt}, Case{"24:00", std::nullopt},
                          Case{"18:60", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HabitsModel::reminderTime(QString::fromLatin1(c.text)), c.time);
    }

    // The candidates are 7:05 and 06:30; the 05:00 belongs to an archived habit and is passed
    // over, so 06:30 wins. One reminder serves the whole page.
    loadPage(pageJson({habitJson("a", "build", 3, "7:05"), habitJson("b", "quit", 0, "06:30"),
                       habitJson("c", "build", 3, "05:00", true)}));
    ASSERT_EQ(notifications.pending().size(), 1);
    const NotificationCenter::Request reminder = notifications.pending().first();
    EXPECT_EQ(reminder.identifier, u"habits:evening");
    EXPECT_EQ(reminder.title, u"Habits");
    EXPECT_EQ(reminder.userInfo.value("urlPath").toString(), u"/habits");
    ASSERT_TRUE(reminder.fireAt.has_value());
    EXPECT_EQ(reminder.fireAt->toLocalTime().time(), QTime(6, 30));
    // The next 06:30 after now: later today if it is still ahead, otherwise tomorrow, so strictly
    // after now and at most a day away.
    EXPECT_GT(*reminder.fireAt, clock.now());
    EXPECT_LE(*reminder.fireAt, clock.now().addDays(1));

    // With permission denied, a reload must also take away the reminder left pending by the
    // previous page.
    notifications.setAuthorization(NotificationCenter::Authorization::denied);
    loadPage(pageJson({habitJson("a", "build", 3, "18:00"), habitJson("b", "build", 3, "18:00")}));
    EXPECT_TRUE(notifications.pending().isEmpty());
    notifications.setAuthorization(NotificationCenter::Authorization::authorized);
    // Two habits at the same time still make a single reminder.
    loadPage(pageJson({habitJson("a", "build", 3, "18:00"), habitJson("b", "build", 3, "18:00")}));
    ASSERT_EQ(notifications.pending().size(), 1);
    EXPECT_EQ(notifications.pending().first().fireAt->toLocalTime().time(), QTime(18, 0));
    // The only time on the page cannot be read, so no reminder is due and the 18:00 one is
    // withdrawn.
    loadPage(pageJson({habitJson("a", "build", 3, "ab:cd")}));
    EXPECT_TRUE(notifications.pending().isEmpty());
}

TEST_F(HabitsModelTest, CreatingAndEditingReloadOrThrow)
{
    service.answer("POST /api/v1/habits", 200, habitJson("h1", "reduce", 3));
    // Creating reloads the page afterwards, so the list needs an answer too; the active habit
    // below comes from this one.
    service.answer("GET /api/v1/habits", 200, pageJson({habitJson("h1", "reduce", 3)}));
    Components::Schemas::CreateHabitBody body;
    body.title = "Snacks";
    runTask(model->create(body));
    EXPECT_EQ(model->active().size(), 1);
    EXPECT_EQ(events.last().first, u"habit:create");
    EXPECT_EQ(events.last().second.value("privacy").toString(), u"me");

    service.answer("PATCH /api/v1/habits/h1", 403, R"({"error":{"code":"forbidden","message":"No"}})");
    Components::Schemas::UpdateHabitBody archive;
    archive.archived = true;
    const int loads = model->loads();
    // A refused edit reaches the caller as an exception, and the load count stays as it was: the
    // page is read again only after success.
    EXPECT_THROW(runTask(model->update(first(), archive)), ZazorClient::APIError);
    EXPECT_EQ(model->loads(), loads);
}

}  // namespace habits_model_test
