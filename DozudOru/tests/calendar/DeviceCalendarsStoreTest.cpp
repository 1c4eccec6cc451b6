/*
 * Checks how a store turns the rows of a system calendar database into the calendars and events
 * the app reads, with a database held in memory and a settings file in a temporary folder. Each
 * test prepares rows, an access status or an answer in the database and then asks the store. Reads
 * depend on access, so the fixture grants full access and a test lowers it where needed. The
 * user's choice of calendars goes through the settings instead, under a key per user.
 */
#include "DozudOru/calendar/device/DeviceCalendarsStore.h"
#include "DozudOru/tests/booking/HeldCalendarDatabase.h"

#include "testing/InMemoryCalendarDatabase.h"
#include "testing/RunTask.h"
#include "testing/TempDir.h"

#include <QtCore/QSettings>

#include <gtest/gtest.h>

namespace device_calendars_store_test {

using Database = CalendarDatabase;

const QDateTime noon(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

Database::Event event(const QString& id, const QString& calendar, const QDateTime& start, int hours = 1)
{
    Database::Event event;
    event.eventId = id;
    // Derived from the event id, so a test can tell which of the two ids the store returned: "p"
    // gives "p-item".
    event.itemId = id + QStringLiteral("-item");
    event.calendarId = calendar;
    event.title = id;
    event.start = start;
    event.end = start.addSecs(hours * 3600);
    return event;
}

class DeviceCalendars : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.setAuthorization(Database::fullAccess);
        database.setCalendars({{"w2", "Team", "Work", QColor("#ff0000")},
                               {"h1", "Home", "Personal", std::nullopt},
                               {"w1", "Dates", "Work", QColor()}});
    }

    // The order of these members matters: the settings file lies in the folder, and the store is
    // built from the database and the settings. Teardown runs in reverse, so the store goes first.
    TempDir folder;
    QSettings defaults{folder.filePath("defaults.ini"), QSettings::IniFormat};
    InMemoryCalendarDatabase database;
    DeviceCalendarsStore store{database, defaults};
};

TEST_F(DeviceCalendars, AccessFollowsTheSystemStatusAndOnlyFullAccessReads)
{
    // A status outside the known range, such as 9, reads as denied rather than as access.
    const std::pair<int, DeviceCalendarsStore::Access> table[] = {
        {0, DeviceCalendarsStore::Access::notDetermined}, {1, DeviceCalendarsStore::Access::denied},
        {2, DeviceCalendarsStore::Access::denied},        {3, DeviceCalendarsStore::Access::granted},
        {4, DeviceCalendarsStore::Access::writeOnly},     {9, DeviceCalendarsStore::Access::denied},
    };
    for (const auto& [status, access] : table)
        EXPECT_EQ(DeviceCalendarsStore::accessFor(status), access) << status;

    database.setAuthorization(Database::writeOnly);
    database.setEvents({event("a", "h1", noon)});
    EXPECT_TRUE(store.calendars().isEmpty());
    // The empty range is not what makes this empty: with full access the same noon-to-noon read
    // does return events at noon.
    EXPECT_TRUE(store.events({"h1"}, noon, noon).isEmpty());

    database.setAnswerToRequest(std::nullopt);
    EXPECT_FALSE(runTask(store.requestAccess())) << "a failed request reads as refused";
    database.setAnswerToRequest(Database::fullAccess);
    EXPECT_TRUE(runTask(store.requestAccess()));
    // Two requests were made, but the database was reset once in total.
    EXPECT_EQ(database.resets(), 1);
}

TEST_F(DeviceCalendars, AnAnswerAfterTheStoreWentAwayLeavesTheDatabaseAlone)
{
    calendar_copy_support::HeldCalendarDatabase held;
    // Kept on the heap so that it can be destroyed while its request still waits for the answer.
    auto gone = std::make_unique<DeviceCalendarsStore>(held, defaults);
    QCoro::Task<bool> asking = gone->requestAccess();
    gone.reset();
    Q_EMIT held.released();
    // Lets work queued by the release run; otherwise the count could be zero just because nothing
    // had resumed yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(held.resets, 0);
}

TEST_F(DeviceCalendars, CalendarsSortByAccountThenTitleWithAFallbackColour)
{
    const auto calendars = store.calendars();
    ASSERT_EQ(calendars.size(), 3);
    // "Personal" comes before "Work", and within "Work" the title "Dates" comes before "Team",
    // whatever order the database gave.
    EXPECT_EQ(calendars[0].id, "h1");
    EXPECT_EQ(calendars[1].id, "w1");
    EXPECT_EQ(calendars[2].id, "w2");
    EXPECT_EQ(calendars[0].rgb, DeviceCalendar::fallbackColor);
    EXPECT_EQ(calendars[1].rgb, DeviceCalendar::fallbackColor) << "a colour that cannot be read";
    EXPECT_EQ(calendars[2].rgb, DeviceCalendar::RGB({1, 0, 0}));
}

TEST_F(DeviceCalendars, EventsAreReadWithADayOfMarginConvertedAndMergedOncePerOccurrence)
{
    auto declined = event("d", "h1", noon.addSecs(3600));
    declined.attendees = {{false, true}, {true, true}};
    declined.location = QStringLiteral("  \n");
    auto placed = event("p", "w1", noon);
    placed.eventId.reset();
    placed.location = QStringLiteral(" Room 4 ");
    // Noon of the day before lies inside the widened read, which starts at 11:00 that day, but
    // outside the asked range of 11:00 to 15:00.
    auto dayBefore = event("b", "h1", noon.addDays(-1));
    auto elsewhere = event("x", "w2", noon);
    database.setEvents({declined, placed, dayBefore, elsewhere, placed});

    // "gone" matches no calendar and is passed over, while "x" stays out because "w2" was not
    // asked for.
    const auto events = store.events({"h1", "w1", "gone"}, noon.addSecs(-3600), noon.addSecs(3 * 3600));
    EXPECT_EQ(database.lastRange().first, noon.addSecs(-3600).addDays(-1));
    EXPECT_EQ(database.lastRange().second, noon.addSecs(3 * 3600).addDays(1));
    ASSERT_EQ(events.size(), 4) << "the caller filters; the store drops nothing";
    EXPECT_TRUE(events[0].declined);
    EXPECT_EQ(events[0].location, std::nullopt);
    // Without an event id the item id takes its place.
    EXPECT_EQ(events[1].id, "p-item");
    EXPECT_EQ(events[1].location, QString(" Room 4 "));

    // What the calendar shows: cancelled and declined ones hidden, each
    // occurrence once, only inside the range.
    const auto shown = DeviceCalendarMath::events(events, {"h1", "w1"}, noon.addSecs(-3600), noon.addSecs(3 * 3600),
                                                  Calendar::utc());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, "p");

    EXPECT_TRUE(store.events({}, noon, noon).isEmpty());
    // When no asked id exists the result must be empty and not fall back to every calendar.
    EXPECT_TRUE(store.events({"gone"}, noon, noon).isEmpty());
}

TEST_F(DeviceCalendars, ReadsAreCappedAt2000)
{
    QList<Database::Event> many;
    for (int i = 0; i < 2500; ++i)
        many.append(event(QString::number(i), "h1", noon));
    database.setEvents(many);
    const auto events = store.events({"h1"}, noon, noon);
    ASSERT_EQ(events.size(), DeviceCalendarsStore::maxEvents);
    // The first 2000 in database order are kept, ids 0 to 1999, and the other 500 are cut.
    EXPECT_EQ(events.last().id, "1999");
}

TEST_F(DeviceCalendars, TheChoiceIsKeptSortedPerUserAndAnEmptyOneRemovesTheKey)
{
    EXPECT_FALSE(store.offered("u1"));
    store.setChosen({"b", "a"}, "u1");
    EXPECT_EQ(defaults.value("device-calendars.u1").toStringList(), QStringList({"a", "b"}));
    EXPECT_EQ(store.chosen("u1"), QSet<QString>({"a", "b"}));
    EXPECT_TRUE(store.offered("u1"));
    EXPECT_TRUE(store.chosen("u2").isEmpty());

    store.setChosen({}, "u1");
    EXPECT_FALSE(defaults.contains("device-calendars.u1"));
    // Having been offered the choice is remembered apart from the choice itself, so clearing the
    // calendars does not bring the offer back.
    EXPECT_TRUE(store.offered("u1"));

    // A stored value that is no list of ids reads as an empty choice.
    defaults.setValue("device-calendars.u3", 42);
    EXPECT_TRUE(store.chosen("u3").isEmpty());
}

}  // namespace device_calendars_store_test
