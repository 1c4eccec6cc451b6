/*
 * Drives CalendarModel against a scripted service, a settable clock and a real account store, and
 * checks what the month grid shows and what is sent or saved. A page travels from the scripted
 * answer through load into the model and the store's cache, and is then read back per day with
 * entries, externalEvents and count. Device events and the store's own items join that result by
 * separate paths. Tests that change a dragged entry go through adjust and saveAdjustment. Work
 * runs asynchronously, so a test has to call settle or runTask before it looks at a result that
 * depends on an answer.
 */
#include "DozudOru/calendar/CalendarModel.h"

#include "AppDataFixture.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/calendar/device/DeviceCalendarsStore.h"
#include "testing/InMemoryCalendarDatabase.h"
#include "ZazorKit/tasks/ItemTime.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

using app_data_fixture::AppDataTest;

namespace calendar_model_test {

// With the time left out this is midnight UTC, which is also the start of a day for models built
// in UTC, so it serves as a day key in the tests.
QDateTime utc(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
}

// A page of one service row of item `itemId` due at `due`.
QByteArray pageWith(const QString& itemId, const QString& due)
{
    // The key joins the item id and the due time, so item a1 gets "a1:2026-01-20T10:00:00.000Z".
    // Both values go into a single arg call, which fills the repeated placeholders in one pass and
    // does not expand placeholder text inside the values.
    return QStringLiteral(R"({"entries":[{"key":"%1:%2","itemId":"%1","title":"Row","type":"event","spaceId":"s1",)"
                          R"("done":false,"dueAt":"%2","version":1,"recurring":false,"current":false,)"
                          R"("important":false,"assignees":[]}],"external":[]})")
        .arg(itemId, due)
        .toUtf8();
}

// A complete item as the service returns it after a move. Its title differs from that of the entry
// being moved, so a test can tell that the stored item came from this answer.
const char* const itemAnswer = R"({"id":"i1","spaceId":"s1","type":"event","title":"Moved","status":"open",
  "dueAt":"2026-01-20T11:00:00.000Z","version":3,"createdBy":"acc1","createdAt":"2026-01-01T00:00:00Z",
 "updatedAt":"2026-01-15T09:00:00Z"})";

// Builds an entry that can be adjusted: it is not done, has no booking and carries a version.
// Taking any one of these away makes adjust ignore it, as ResizeKeepsAQuarterHour shows.
CalendarEntry modelEntry(const QString& key, std::optional<QDateTime> start, QDateTime due)
{
    CalendarEntry e;
    e.key = key;
    e.itemId = key;
    e.title = key;
    e.startAt = std::move(start);
    e.dueAt = std::move(due);
    e.version = 2;
    return e;
}

// Keeps the order of the list, so comparing keys also checks how the model sorts.
QStringList modelKeys(const QList<CalendarEntry>& entries)
{
    QStringList out;
    for (const CalendarEntry& e : entries)
        out.append(e.key);
    return out;
}

QStringList modelKeys(const QList<Components::Schemas::ExternalEvent>& events)
{
    QStringList out;
    for (const Components::Schemas::ExternalEvent& e : events)
        out.append(e.key);
    return out;
}

// Gives each test an account at 09:00 UTC on 15 January 2026, with a service that answers with
// empty calendars and an empty page. A test replaces an answer by scripting the same route again.
class CalendarModelTest : public AppDataTest {
protected:
    std::unique_ptr<AppData> data;

    void SetUp() override
    {
        AppDataTest::SetUp();
        clock.setNow(utc(2026, 1, 15, 9));
        // Both routes are scripted before the account is made, so an answer is ready for the first
        // request that a model sends.
        service.answer("GET /api/v1/me/calendars", 200, R"({"items":[]})");
        service.answer("GET /api/v1/calendar", 200, R"({"entries":[],"external":[]})");
        data = account();
    }
    void TearDown() override
    {
        // The account is released before the base fixture is torn down, the reverse of the order
        // in SetUp. A model holds a reference to it and therefore has to be gone by now, which is
        // why the tests keep theirs in local variables.
        data.reset();
        AppDataTest::TearDown();
    }

    // Building a model does not store a page for its month: ALateAnswerForAnotherMonthIsDropped
    // relies on January being absent from the cache. A test that needs the page calls load itself.
    // The weeks of the grid start on Monday unless a test changes that.
    std::unique_ptr<CalendarModel> model(const QDateTime& date = utc(2026, 1, 15, 9))
    {
        auto made = std::make_unique<CalendarModel>(*data, data->client(), date, nullptr, QTimeZone::utc());
        settle();
        return made;
    }
};


TEST_F(CalendarModelTest, GridBeginsOnTheFirstWeekdayAndHolds42Days)
{
    struct Case {
        QDateTime month;
        bool sunday;
        QString start;
        QString last;
    };
    // September 2025 begins on a Monday, June 2025 on a Sunday.
    const QList<Case> cases{
        {utc(2025, 9, 10), false, "2025-09-01", "2025-10-12"},
        {utc(2025, 9, 10), true, "2025-08-31", "2025-10-11"},
        {utc(2025, 6, 10), false, "2025-05-26", "2025-07-06"},
        {utc(2025, 6, 10), true, "2025-06-01", "2025-07-12"},
    };
    for (const Case& c : cases) {
        auto calendar = model(c.month);
        calendar->setWeekStartsSunday(c.sunday);
        const QList<QDateTime> days = calendar->gridDays();
        ASSERT_EQ(days.size(), 42);
        EXPECT_EQ(ItemTime::dayKey(calendar->gridStart(), calendar->calendar()), c.start);
        EXPECT_EQ(ItemTime::dayKey(days.last(), calendar->calendar()), c.last);
        // The end is inclusive to the second: 23:59:59 on the 42nd day, not the midnight after it.
        EXPECT_EQ(calendar->gridEnd(), days.last().addDays(1).addSecs(-1));
    }
}

TEST_F(CalendarModelTest, NavigationMovesMonthAndSelection)
{
    auto calendar = model();
    // A move to another month selects its first day, but a move back to the month that holds today
    // selects today, the 15th, and not 1 January.
    calendar->moveMonth(1);
    EXPECT_EQ(calendar->selectedDay(), utc(2026, 2, 1));
    calendar->moveMonth(-1);
    EXPECT_EQ(calendar->selectedDay(), utc(2026, 1, 15));
    settle();

    // The count is taken after settle, so the loads started by the two month moves are already in
    // it and the checks below see just what select and moveWeek add.
    const int before = service.count("GET /api/v1/calendar");
    calendar->select(utc(2026, 1, 3, 14));
    settle();
    // The time of day is dropped: 14:00 on the 3rd becomes midnight. The day is in the month
    // already shown, so no request follows.
    EXPECT_EQ(calendar->selectedDay(), utc(2026, 1, 3));
    EXPECT_EQ(service.count("GET /api/v1/calendar"), before);
    calendar->moveWeek(-1);
    settle();
    // Seven days before 3 January is 27 December. The selection takes the shown month with it, and
    // that change costs exactly one request.
    EXPECT_EQ(calendar->selectedDay(), utc(2025, 12, 27));
    EXPECT_TRUE(calendar->isInMonth(utc(2025, 12, 1)));
    EXPECT_EQ(service.count("GET /api/v1/calendar"), before + 1);
}

TEST_F(CalendarModelTest, FilterIsStoredAndRestored)
{
    {
        auto calendar = model();
        const int before = service.count("GET /api/v1/calendar");
        // All is already the filter in force, so setting it again neither loads nor writes. The
        // stored value stays absent.
        calendar->setFilter(CalendarFilter::all());
        settle();
        EXPECT_EQ(service.count("GET /api/v1/calendar"), before);
        EXPECT_EQ(data->store().meta("calendar.filter"), std::nullopt);

        // The id holds a quote and a letter outside ASCII, so it has to be escaped in the stored
        // JSON and encoded in the query, and both must read back unchanged.
        calendar->setFilter(CalendarFilter::space(QStringLiteral("s\"1ж")));
        settle();
        EXPECT_EQ(data->store().meta("calendar.filter"), QStringLiteral(R"({"space":{"_0":"s\"1ж"}})"));
        EXPECT_EQ(service.count("GET /api/v1/calendar"), before + 1);
        QString query;
        // The loop runs over all requests so far and leaves the query of the latest calendar
        // request, the one sent with the new filter.
        for (const ZazorClient::Request& request : service.requests) {
            if (app_data_fixture::ScriptedService::key(request) == "GET /api/v1/calendar")
                query = request.url.query(QUrl::FullyDecoded);
        }
        EXPECT_TRUE(query.contains(QStringLiteral("spaceId=s\"1ж"))) << query.toStdString();
    }
    // A second model on the same account starts with the filter the first one stored.
    EXPECT_EQ(model()->filter(), CalendarFilter::space(QStringLiteral("s\"1ж")));

    // A text that does not name exactly one known filter, or that lacks the value its filter
    // needs, falls back to all. An unknown key such as "extra" is not counted, so the space beside
    // it is still read.
    const QList<QPair<QString, CalendarFilter>> stored{
        {R"({})", CalendarFilter::all()},
        {R"({"all":{},"mine":{}})", CalendarFilter::all()},
        {R"({"space":{}})", CalendarFilter::all()},
        {R"(not json)", CalendarFilter::all()},
        {R"({"mine":{}})", CalendarFilter::mine()},
        {R"({"space":{"_0":"s1"},"extra":1})", CalendarFilter::space("s1")},
        {R"({"circle":{"_0":"c1"}})", CalendarFilter::circle("c1")},
    };
    for (const auto& [text, expected] : stored) {
        data->store().setMeta("calendar.filter", text);
        EXPECT_EQ(model()->filter(), expected) << text.toStdString();
    }
    // The parser itself throws on such a text. The fallback seen above is therefore the model's
    // doing, and other callers of fromStored have to expect the error.
    try {
        CalendarFilter::fromStored(R"({"all":{},"mine":{}})");
        ADD_FAILURE();
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("Invalid number of keys found, expected one."));
    }
}

TEST_F(CalendarModelTest, OfflineShowsThePageCachedForTheSameGridAndFilter)
{
    service.answer("GET /api/v1/calendar", 200, pageWith("a1", "2026-01-20T10:00:00.000Z"));
    auto calendar = model();
    runTask(calendar->load());
    EXPECT_FALSE(calendar->offline());
    EXPECT_EQ(modelKeys(calendar->entries()), QStringList{"a1:2026-01-20T10:00:00.000Z"});
    // Remembered before the clock moves, because savedAt must give the time the page was fetched
    // and not the time of the failed load two hours later.
    const QDateTime fetched = clock.now();

    clock.advance(std::chrono::hours(2));
    service.answer("GET /api/v1/calendar", 503, R"({"error":{"code":"down","message":"Down"}})");
    runTask(calendar->load());
    EXPECT_TRUE(calendar->offline());
    EXPECT_EQ(calendar->savedAt(), fetched);
    EXPECT_EQ(modelKeys(calendar->entries()), QStringList{"a1:2026-01-20T10:00:00.000Z"});

    // A filter never loaded online has nothing stored: only local entries.
    calendar->setFilter(CalendarFilter::mine());
    settle();
    EXPECT_TRUE(calendar->offline());
    EXPECT_EQ(calendar->savedAt(), std::nullopt);
    EXPECT_TRUE(calendar->entries().isEmpty());

    // A good answer ends the offline state and clears savedAt, which has a value just while a
    // cached page stands in for the service.
    service.answer("GET /api/v1/calendar", 200, R"({"entries":[],"external":[]})");
    runTask(calendar->load());
    EXPECT_FALSE(calendar->offline());
    EXPECT_EQ(calendar->savedAt(), std::nullopt);
}

TEST_F(CalendarModelTest, CacheKeepsThe24LatestPages)
{
    auto calendar = model(utc(2024, 1, 10));
    const QString first = calendar->cacheKey(calendar->gridStart());
    // This load stores the first page, as building the model did not.
    runTask(calendar->load());
    QString second;
    // One page before the loop and cachedPages more inside it make one too many, so exactly the
    // oldest has to go. The first key must be missing afterwards and the second still there.
    for (int i = 0; i < CalendarModel::cachedPages; ++i) {
        // Gives each page its own fetch time, so that which one is oldest is not left to chance.
        clock.advance(std::chrono::minutes(1));
        calendar->moveMonth(1);
        settle();
        if (i == 0)
            second = calendar->cacheKey(calendar->gridStart());
    }
    EXPECT_EQ(data->store().cachedCalendar(first), std::nullopt);
    ASSERT_TRUE(data->store().cachedCalendar(second).has_value());
    // The stored page reads back with millisecond instants.
    EXPECT_TRUE(CalendarModel::decodePage(data->store().cachedCalendar(second)->payload).entries.isEmpty());
}

TEST_F(CalendarModelTest, ALateAnswerForAnotherMonthIsDropped)
{
    auto calendar = model();
    service.answer("GET /api/v1/calendar", 200, pageWith("a1", "2026-01-20T10:00:00.000Z"));
    SharedOutcome<bool> gate;
    // The service and the test share one gate. January's load is started behind it and is still
    // unanswered when the month moves on.
    service.gate = gate;
    calendar->startLoad();
    calendar->moveMonth(1);
    // The service lets go of the gate first, so later requests are not held. The test's own copy
    // then releases those that are waiting.
    service.gate.reset();
    gate.resolve(true);
    settle();
    EXPECT_FALSE(calendar->offline());
    // A cache key is the first day of the grid and the filter. January 2026 begins on a Thursday,
    // so its grid starts on 29 December; February begins on a Sunday, so its grid starts on 26
    // January. Only the month in view may be stored.
    EXPECT_EQ(data->store().cachedCalendar(QStringLiteral("2025-12-29:all")), std::nullopt);
    EXPECT_TRUE(data->store().cachedCalendar(QStringLiteral("2026-01-26:all")).has_value());
}

TEST_F(CalendarModelTest, DaysShowSpansEventsAndDeviceEventsByFilter)
{
    auto calendar = model();
    // Stands in for the computer's calendars with fixed answers: one chosen calendar, one event of
    // an hour and one colour.
    calendar->setDeviceSource({
        [](const QString&) { return QSet<QString>{"cal1"}; },
        [] { return true; },
        [](const QSet<QString>&, const QDateTime&, const QDateTime&) {
            DeviceCalendarMath::Event event;
            event.id = "e1";
            event.calendarId = "cal1";
            event.title = "Dentist";
            event.start = QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC);
            event.end = event.start.addSecs(3600);
            return QList<DeviceCalendarMath::Event>{event};
        },
        [] { return QList<DeviceCalendar>{{"cal1", "", "me", {0.1, 0.2, 0.3}}}; },
    });
    Components::Schemas::ExternalEvent holiday;
    holiday.key = "x1";
    holiday.calendarId = "c9";
    holiday.allDay = true;
    holiday.date = "2026-01-04";
    // The end date is exclusive, so the holiday covers the 4th and the 5th but not the 6th.
    holiday.endDate = "2026-01-06";
    calendar->apply({}, {holiday});
    // Device events reach the model through their own load. The apply call above brings in just
    // what the service would send.
    runTask(calendar->loadDevice());

    EXPECT_EQ(modelKeys(calendar->externalEvents(utc(2026, 1, 4))), QStringList{"x1"});
    // A device event's key is built from its id and its start in seconds since 1970; 1767603600 is
    // 09:00 UTC on 5 January 2026. The start keeps repeats of one event apart.
    EXPECT_EQ(modelKeys(calendar->externalEvents(utc(2026, 1, 5))), (QStringList{"x1", "device:e1:1767603600"}));
    EXPECT_TRUE(calendar->externalEvents(utc(2026, 1, 6)).isEmpty());
    const Components::Schemas::ExternalEvent device = calendar->externalEvents(utc(2026, 1, 5)).last();
    EXPECT_EQ(calendar->deviceColor(device), (DeviceCalendar::RGB{0.1, 0.2, 0.3}));
    EXPECT_EQ(calendar->hue(holiday), 210);
    // The service listed no calendars, so the holiday's has no name to show.
    EXPECT_EQ(calendar->calendarName(holiday), std::nullopt);
    EXPECT_EQ(calendar->count(utc(2026, 1, 5)), 2);

    service.answer("GET /api/v1/calendar", 503, "{}");
    // Under a space filter device events are left out. The service fails as well and nothing is
    // cached for this filter, so the holiday goes too.
    calendar->setFilter(CalendarFilter::space("s1"));
    runTask(calendar->load());
    EXPECT_EQ(modelKeys(calendar->externalEvents(utc(2026, 1, 5))), QStringList{});
    // Outside the grid, without a strip count.
    EXPECT_EQ(calendar->count(utc(2027, 1, 5)), 0);
}

TEST_F(CalendarModelTest, TheComputersChosenCalendarsComeThroughTheStore)
{
    InMemoryCalendarDatabase database;
    database.setAuthorization(CalendarDatabase::fullAccess);
    database.setCalendars({{"cal1", "Home", "Personal", QColor(255, 0, 0)}, {"cal2", "Work", "Work", std::nullopt}});
    QList<CalendarDatabase::Event> events;
    for (const QString& calendar : {QStringLiteral("cal1"), QStringLiteral("cal2")}) {
        CalendarDatabase::Event event;
        event.eventId = calendar + QStringLiteral("-e");
        event.itemId = *event.eventId;
        event.calendarId = calendar;
        event.title = QStringLiteral("Dentist");
        event.start = utc(2026, 1, 5, 9);
        event.end = event.start.addSecs(3600);
        events.append(event);
    }
    database.setEvents(events);
    DeviceCalendarsStore store(database, UserDefaults::standard());
    // Declared after the database and the store, so the model is destroyed before the source it
    // reads from.
    auto calendar = model();
    calendar->setDeviceSource(CalendarModel::deviceSource(store));
    runTask(calendar->loadDevice());
    // Access alone shows nothing: a calendar has to be chosen first, and the choice is kept per
    // user id.
    EXPECT_TRUE(calendar->deviceEvents().isEmpty()) << "nothing chosen yet";

    store.setChosen({"cal1"}, data->userId());
    runTask(calendar->loadDevice());
    const QList<Components::Schemas::ExternalEvent> shown = calendar->externalEvents(utc(2026, 1, 5));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(calendar->calendarName(shown.first()), "Home");
    EXPECT_EQ(calendar->deviceColor(shown.first()), (DeviceCalendar::RGB{1, 0, 0}));

    // Cal1 is still chosen, but without access the next load empties the list and leaves no
    // earlier events standing.
    database.setAuthorization(CalendarDatabase::denied);
    runTask(calendar->loadDevice());
    EXPECT_TRUE(calendar->deviceEvents().isEmpty());
}

TEST_F(CalendarModelTest, EntriesRunThroughMidnightsTheyCross)
{
    service.answer("GET /api/v1/calendar", 200,
                   R"({"entries":[
        {"key":"night","itemId":"n","title":"Night","type":"event","spaceId":"s1","done":false,
         "startAt":"2026-01-10T22:00:00Z","dueAt":"2026-01-11T02:00:00Z","recurring":false,"current":false,
         "important":false,"assignees":[]},
        {"key":"late","itemId":"l","title":"Late","type":"event","spaceId":"s1","done":false,
         "startAt":"2026-01-12T10:00:00Z","dueAt":"2026-01-13T00:00:00Z","recurring":false,"current":false,
         "important":false,"assignees":[]},
        {"key":"trip","itemId":"t","title":"Trip","type":"event","spaceId":"s1","done":false,
         "startAt":"2026-01-14T10:00:00Z","dueAt":"2026-01-16T12:00:00Z","recurring":false,"current":false,
         "important":false,"assignees":[]},
        {"key":"long","itemId":"g","title":"Long","type":"event","spaceId":"s1","done":false,
         "startAt":"2025-11-20T10:00:00Z","dueAt":"2026-01-02T12:00:00Z","recurring":false,"current":false,
         "important":false,"assignees":[]}],"external":[]})");
    auto calendar = model();
    runTask(calendar->load());
    // An entry is listed on each day it touches. Late ends exactly at midnight, so the 13th stays
    // empty, while night ends two hours past it and appears on both days. Long begins before the
    // grid and must still show on its days inside it, from 29 December to 2 January.
    const QList<std::pair<QDateTime, QStringList>> days{
        {utc(2026, 1, 10), {"night"}}, {utc(2026, 1, 11), {"night"}}, {utc(2026, 1, 12), {"late"}},
        {utc(2026, 1, 13), {}},        {utc(2026, 1, 14), {"trip"}},  {utc(2026, 1, 15), {"trip"}},
        {utc(2026, 1, 16), {"trip"}},  {utc(2026, 1, 17), {}},        {utc(2026, 1, 2), {"long"}},
        {utc(2026, 1, 3), {}},         {utc(2025, 12, 29), {"long"}},
        // Far outside the grid as well.
        {utc(2025, 11, 25), {"long"}}};
    for (const auto& [day, keys] : days)
        EXPECT_EQ(modelKeys(calendar->entries(day)), keys) << day.toString(Qt::ISODate).toStdString();
}

// Days whose midnight the clocks skip or whose length is not 24 hours: each
// entry is listed on the days the zone's own calendar gives it.
TEST_F(CalendarModelTest, EntriesFallOnTheirDaysInAZoneWhoseClocksChange)
{
    // Santiago skips from 00:00 to 01:00 on 6 September 2026; Berlin keeps
    // summer time until 25 October.
    for (const char* zoneName : {"America/Santiago", "Europe/Berlin"}) {
        const QTimeZone zone(zoneName);
        ASSERT_TRUE(zone.isValid()) << zoneName;
        const Calendar calendar(zone);
        QString entries;
        QList<std::pair<QString, QDateTime>> anchors;
        int n = 0;
        // Steps of 5 hours 23 minutes put the 23 starts at many different times of day, on both
        // sides of the skipped hour. Each entry lasts 30 hours and so crosses at least one
        // midnight.
        for (QDateTime at = utc(2026, 9, 4); at < utc(2026, 9, 9); at = at.addSecs(3600 * 5 + 60 * 23)) {
            const QString key = QStringLiteral("e%1").arg(n++);
            anchors.append({key, at});
            const QString start = at.toString(Qt::ISODate);
            const QString due = at.addSecs(3600 * 30).toString(Qt::ISODate);
            entries += QStringLiteral(R"(%1{"key":"%2","itemId":"%2","title":"%2","type":"event","spaceId":"s1",
                "done":false,"startAt":"%3","dueAt":"%4","recurring":false,"current":false,"important":false,
                "assignees":[]})")
                           .arg(entries.isEmpty() ? "" : ",", key, start, due);
        }
        service.answer("GET /api/v1/calendar", 200,
                       QStringLiteral(R"({"entries":[%1],"external":[]})").arg(entries).toUtf8());
        // Built by hand because the fixture's helper makes its models in UTC.
        auto model = std::make_unique<CalendarModel>(*data, data->client(), utc(2026, 9, 15), nullptr, zone);
        settle();
        runTask(model->load());
        // The range reaches past the entries on both sides. The first start, 00:00 UTC on 4
        // September, is still the evening of the 3rd in Santiago, and the last entry ends on the
        // 10th, so the 11th must be empty.
        for (QDate date(2026, 9, 3); date <= QDate(2026, 9, 11); date = date.addDays(1)) {
            const QDateTime day = calendar.startOfDay(date);
            QStringList expected;
            for (const auto& [key, start] : std::as_const(anchors)) {
                const QDateTime due = start.addSecs(3600 * 30);
                // Works out the answer independently of the model: an entry belongs to the day it
                // starts on, and to a later day if it is still running after that day's first
                // moment. On 6 September in Santiago that moment is 01:00.
                if (calendar.isSameDay(start, day) || (start < day && due > day))
                    expected << key;
            }
            EXPECT_EQ(modelKeys(model->entries(day)), expected) << zoneName << " " << qPrintable(date.toString());
        }
    }
}

// An answer that does not read and an item the device cannot keep fail the
// move as a refused request does: the entry stays at its new place and the
// sheet stays open for another try.
TEST_F(CalendarModelTest, AMoveWhoseAnswerDoesNotReadOrCannotBeKeptFailsAndStays)
{
    struct Case {
        const char* name;
        QByteArray answer;
        bool closeStore;
    };
    // The case that closes the store has to come last, since both cases share one account and the
    // store stays closed.
    for (const Case& c : {Case{"unreadable answer", R"({"id":"i1","title":"Moved"})", false},
                          Case{"local write fails", itemAnswer, true}}) {
        SCOPED_TRACE(c.name);
        auto calendar = model();
        CalendarEntry moved = modelEntry("i1", utc(2026, 1, 20, 9), utc(2026, 1, 20, 10));
        // With false the whole entry moves by the given seconds, so 09:00 to 10:00 becomes 10:00
        // to 11:00. With true, as in ResizeKeepsAQuarterHour, just the end moves.
        calendar->adjust(moved, false, 3600);
        service.answer("POST /api/v1/items/i1/calendar", 200, c.answer);
        if (c.closeStore)
            data->store().close();
        runTask(calendar->saveAdjustment());
        EXPECT_TRUE(calendar->adjustmentFailed());
        ASSERT_TRUE(calendar->adjustment().has_value());
        EXPECT_EQ(calendar->interval(moved).end(), utc(2026, 1, 20, 11));
        EXPECT_TRUE(calendar->showsAdjustment());
        EXPECT_FALSE(calendar->adjustmentSaving());
    }
}

TEST_F(CalendarModelTest, ResizeKeepsAQuarterHour)
{
    struct Case {
        qint64 lengthSeconds;  // -1: no start
        double delta;
        qint64 dueShift;
    };
    // The result may not be shorter than 900 seconds. 600 plus 60 is 660, so the end moves by 300
    // to reach 900; 3600 minus 3600 is 0, so it moves back by 2700 and stops at 900. Without a
    // start the length counts from the due time itself, so 60 becomes 900.
    const QList<Case> cases{{600, 60, 300}, {3600, -3600, -2700}, {-1, 60, 900}};
    auto calendar = model();
    const QDateTime due = utc(2026, 1, 20, 10);
    for (const Case& c : cases) {
        const std::optional<QDateTime> start =
            c.lengthSeconds < 0 ? std::nullopt : std::optional<QDateTime>(due.addSecs(-c.lengthSeconds));
        // Each change is measured from the entry passed in, not from the adjustment the previous
        // case left behind.
        calendar->adjust(modelEntry("e", start, due), true, c.delta);
        ASSERT_TRUE(calendar->adjustment().has_value());
        EXPECT_EQ(calendar->adjustment()->dueAt, due.addSecs(c.dueShift));
        EXPECT_EQ(calendar->adjustment()->startAt, start);
        EXPECT_TRUE(calendar->showsAdjustment());
    }
    CalendarEntry done = modelEntry("d", std::nullopt, due);
    done.done = true;
    CalendarEntry booking = modelEntry("b", std::nullopt, due);
    booking.bookingId = "bk";
    CalendarEntry unversioned = modelEntry("v", std::nullopt, due);
    unversioned.version.reset();
    // Clears what the loop left, or the checks below would find an old adjustment.
    calendar->setAdjustment(std::nullopt);
    for (const CalendarEntry& fixed : {done, booking, unversioned}) {
        calendar->adjust(fixed, CalendarInterval(std::nullopt, due.addSecs(3600)));
        EXPECT_FALSE(calendar->adjustment().has_value());
    }
}

TEST_F(CalendarModelTest, DragKeepsTheScopeOfTheSameEntryOnly)
{
    auto calendar = model();
    const QDateTime due = utc(2026, 1, 20, 10);
    const CalendarEntry a = modelEntry("a", std::nullopt, due);
    calendar->adjust(a, CalendarInterval(std::nullopt, due.addSecs(900)));
    // The scope belongs to the entry being dragged. It outlasts further moves of a, but dragging b
    // drops a's adjustment and starts again with "one", so a choice made for one series cannot be
    // sent for another.
    calendar->setAdjustmentScope("all");
    calendar->adjust(a, CalendarInterval(std::nullopt, due.addSecs(1800)));
    EXPECT_EQ(calendar->adjustmentScope(), "all");
    EXPECT_EQ(calendar->interval(a).end(), due.addSecs(1800));
    calendar->adjust(modelEntry("b", std::nullopt, due), CalendarInterval(std::nullopt, due.addSecs(900)));
    EXPECT_EQ(calendar->adjustmentScope(), "one");
    EXPECT_EQ(calendar->interval(a).end(), due);
}

TEST_F(CalendarModelTest, FailedSaveKeepsTheMoveAndARetrySendsIt)
{
    auto calendar = model();
    CalendarEntry moved = modelEntry("i1", utc(2026, 1, 20, 9), utc(2026, 1, 20, 10));
    moved.itemId = "i1";
    moved.recurring = true;
    calendar->adjust(moved, false, 3600);
    calendar->setAdjustmentScope("future");
    service.answer("POST /api/v1/items/i1/calendar", 500, R"({"error":{"code":"x","message":"X"}})");
    runTask(calendar->saveAdjustment());
    EXPECT_TRUE(calendar->adjustmentFailed());
    EXPECT_TRUE(calendar->adjustment().has_value());
    EXPECT_FALSE(calendar->adjustmentSaving());

    service.answer("POST /api/v1/items/i1/calendar", 200, itemAnswer);
    runTask(calendar->saveAdjustment());
    // Both the refused request and the retry are checked, so the retry has to carry the same scope
    // and times.
    for (const ZazorClient::Request& request : service.requests) {
        if (app_data_fixture::ScriptedService::key(request) == "POST /api/v1/items/i1/calendar") {
            const QJsonObject sent = QJsonDocument::fromJson(request.body.value_or(QByteArray())).object();
            EXPECT_EQ(sent.value("scope").toString(), "future");
            // Without occurrenceAt the due time names the occurrence.
            EXPECT_EQ(sent.value("occurrenceAt").toString(), "2026-01-20T10:00:00.000Z");
            EXPECT_EQ(sent.value("dueAt").toString(), "2026-01-20T11:00:00.000Z");
            EXPECT_EQ(sent.value("startAt").toString(), "2026-01-20T10:00:00.000Z");
        }
    }
    EXPECT_FALSE(calendar->adjustment().has_value());
    EXPECT_FALSE(calendar->showsAdjustment());
    EXPECT_FALSE(calendar->adjustmentFailed());
    // The store holds the item from the service's answer, whose title is "Moved", and not a copy
    // of the adjusted entry.
    const std::optional<Item> stored = data->store().item("i1");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->title, "Moved");
}

// The device's rows of the grid are expanded again whenever what they come
// from changes: the items, the month shown, the filter; the service's page
// landing over them keeps them.
TEST_F(CalendarModelTest, TheDevicesRowsFollowTheirItemsTheMonthAndTheFilter)
{
    Item weekly;
    weekly.id = QStringLiteral("w1");
    weekly.spaceId = QStringLiteral("s1");
    weekly.type = ItemType::event;
    weekly.title = QStringLiteral("Swim");
    weekly.createdBy = QStringLiteral("acc1");
    weekly.createdAt = weekly.updatedAt = utc(2025, 12, 1);
    weekly.version = 1;
    // 6 January 2026 is a Tuesday, so the days checked below, 20 and 27 January and 17 February,
    // are two, three and six weeks later. The service's page is empty, so these rows can come from
    // the stored item alone.
    weekly.dueAt = utc(2026, 1, 6, 18);
    Recurrence rule;
    rule.freq = Recurrence::Freq::weekly;
    weekly.recurrence = rule;
    weekly.recurrenceBase = RecurrenceBase{*weekly.dueAt, std::nullopt};
    data->store().upsertItem(weekly);
    auto calendar = model();
    // Observing has to start before the item is changed, because the test calls no load after the
    // change and the new title must arrive by itself.
    calendar->startObserving();
    settle();
    const auto titlesOn = [&](const QDateTime& day) {
        QStringList titles;
        for (const CalendarEntry& entry : calendar->entries(day))
            titles.append(entry.title);
        return titles;
    };
    EXPECT_EQ(titlesOn(utc(2026, 1, 20)), QStringList{"Swim"});

    weekly.title = QStringLiteral("Swim far");
    weekly.version = 2;
    data->store().upsertItem(weekly);
    settle();
    EXPECT_EQ(titlesOn(utc(2026, 1, 27)), QStringList{"Swim far"});

    calendar->moveMonth(1);
    // Checked before settle, so the rows of the new month are there without waiting for the
    // service. The check after settle shows that its empty page does not wipe them.
    EXPECT_EQ(titlesOn(utc(2026, 2, 17)), QStringList{"Swim far"});
    settle();
    EXPECT_EQ(titlesOn(utc(2026, 2, 17)), QStringList{"Swim far"});

    // The item is in s1, so a filter on s2 must remove its rows.
    calendar->setFilter(CalendarFilter::space("s2"));
    settle();
    EXPECT_TRUE(titlesOn(utc(2026, 2, 17)).isEmpty());
}

}  // namespace calendar_model_test
