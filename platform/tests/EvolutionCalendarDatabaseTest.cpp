#include "platform/calendars/EvolutionCalendarDatabase.h"

#include "l10n/generated/Calendar.h"
#include "testing/RunTask.h"
#include "testing/WaitFor.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtTest/QSignalSpy>

#include <libecal/libecal.h>

#include <gtest/gtest.h>

#include <csignal>

namespace evolution_calendar_database_test {

// Needs a calendar service of its own: ctest runs it through
// run-on-private-calendars.sh, which sets ZAZOR_PRIVATE_CALENDARS. Anywhere
// else it skips, so that the user's calendars are never touched.
class EvolutionCalendarsOnPrivateBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("ZAZOR_PRIVATE_CALENDARS") != QLatin1String("1"))
            GTEST_SKIP() << "runs only on a private session bus";
        if (!runTask(database.requestFullAccess()))
            GTEST_SKIP() << "the calendar service did not start on the private bus";
    }

    // Adds an event to a calendar through the service, as another program would.
    static void add(const QString& calendarId, const char* ics)
    {
        GError* error = nullptr;
        ESourceRegistry* registry = e_source_registry_new_sync(nullptr, &error);
        ASSERT_TRUE(registry) << (error ? error->message : "");
        ESource* source = e_source_registry_ref_source(registry, calendarId.toUtf8().constData());
        ASSERT_TRUE(source);
        EClient* client =
            e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, guint32(-1), nullptr, &error);
        ASSERT_TRUE(client) << (error ? error->message : "");
        ICalComponent* component = i_cal_component_new_from_string(ics);
        gchar* uid = nullptr;
        const bool created = e_cal_client_create_object_sync(E_CAL_CLIENT(client), component,
                                                             E_CAL_OPERATION_FLAG_NONE, &uid, nullptr, &error);
        EXPECT_TRUE(created) << (error ? error->message : "");
        g_free(uid);
        g_object_unref(component);
        g_object_unref(client);
        g_object_unref(source);
        g_object_unref(registry);
    }

    // Switches a calendar on or off through the service, as the desktop's
    // calendar program would, and waits until the database sees it so.
    void setEnabled(const char* calendarId, bool enabled)
    {
        GError* error = nullptr;
        ESourceRegistry* registry = e_source_registry_new_sync(nullptr, &error);
        ASSERT_TRUE(registry) << (error ? error->message : "");
        ESource* source = e_source_registry_ref_source(registry, calendarId);
        ASSERT_TRUE(source);
        e_source_set_enabled(source, enabled);
        EXPECT_TRUE(e_source_write_sync(source, nullptr, &error)) << (error ? error->message : "");
        g_object_unref(source);
        g_object_unref(registry);
        EXPECT_TRUE(waitFor([&] {
            const auto calendars = database.calendars();
            const bool listed = std::any_of(calendars.cbegin(), calendars.cend(),
                                            [&](const auto& calendar) { return calendar.id == calendarId; });
            return listed == enabled;
        }));
    }

    static CalendarDatabase::NewEvent copy(const char* title)
    {
        CalendarDatabase::NewEvent event;
        event.title = QString::fromUtf8(title);
        event.start = QDateTime(QDate(2026, 5, 6), QTime(8, 0), Qt::UTC);
        event.end = event.start.addSecs(3600);
        return event;
    }

    // The text createEvent() refused with; empty when it added the event.
    QString refusalOf(const CalendarDatabase::NewEvent& event)
    {
        try {
            runTask(database.createEvent(event));
        } catch (const std::runtime_error& failure) {
            return QString::fromStdString(failure.what());
        }
        return {};
    }

    EvolutionCalendarDatabase database;
};

TEST_F(EvolutionCalendarsOnPrivateBus, ReadsCalendarsAndEventsAndAnnouncesChanges)
{
    EXPECT_EQ(database.authorization(), CalendarDatabase::fullAccess);
    const auto calendars = database.calendars();
    // The service makes a writable personal calendar of its own.
    const auto personal = std::find_if(calendars.cbegin(), calendars.cend(),
                                       [](const auto& calendar) { return calendar.id == "system-calendar"; });
    ASSERT_NE(personal, calendars.cend());
    const QString id = personal->id;

    QSignalSpy changes(&database, &CalendarDatabase::changed);
    add(id, "BEGIN:VEVENT\r\nUID:zazor-test-1\r\nDTSTAMP:20260301T000000Z\r\n"
            "DTSTART:20260310T120000Z\r\nDTEND:20260310T130000Z\r\n"
            "SUMMARY:Dentist\r\nLOCATION:Room 4\r\nEND:VEVENT\r\n");
    EXPECT_TRUE(changes.count() > 0 || changes.wait(eventWaitMs)) << "a live view reports the new event";

    const QDateTime from(QDate(2026, 3, 10), QTime(0, 0), Qt::UTC);
    const auto events = database.events({id}, from, from.addDays(1));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].title, QString("Dentist"));
    EXPECT_EQ(events[0].location, QString("Room 4"));
    EXPECT_EQ(events[0].start, QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC));
    EXPECT_EQ(events[0].end, QDateTime(QDate(2026, 3, 10), QTime(13, 0), Qt::UTC));
    EXPECT_EQ(events[0].calendarId, id);
    EXPECT_FALSE(events[0].allDay);
    EXPECT_TRUE(database.events({id}, from.addDays(2), from.addDays(3)).isEmpty());
    EXPECT_TRUE(database.events({"no-such-calendar"}, from, from.addDays(1)).isEmpty());
}

TEST_F(EvolutionCalendarsOnPrivateBus, AddsACopiedEventToTheDefaultCalendar)
{
    CalendarDatabase::NewEvent event;
    event.title = QStringLiteral("Call, with; Anna");
    event.start = QDateTime(QDate(2026, 4, 2), QTime(9, 30), Qt::UTC);
    event.end = event.start.addSecs(1800);
    runTask(database.createEvent(event));

    const auto events = database.events({"system-calendar"}, event.start.addDays(-1), event.start.addDays(1));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].title, event.title);
    EXPECT_EQ(events[0].start, event.start);
    EXPECT_EQ(events[0].end, event.end);
}

// The desktop's default calendar switched off: an event added there is one
// nobody sees, so the copy is refused as having no calendar to go to.
TEST_F(EvolutionCalendarsOnPrivateBus, RefusesACopyWhenTheDefaultCalendarIsSwitchedOff)
{
    setEnabled("system-calendar", false);
    const auto event = copy("Hidden");
    const QString refusal = refusalOf(event);
    setEnabled("system-calendar", true);

    EXPECT_EQ(refusal, L10n::Calendar::Copy::noCalendar());
    EXPECT_TRUE(database.events({"system-calendar"}, event.start.addDays(-1), event.start.addDays(1)).isEmpty());
}

// A calendar service that stopped answering: the copy ends with a refusal
// in our words after a bounded wait, not minutes later in the bus's.
TEST_F(EvolutionCalendarsOnPrivateBus, RefusesACopyWhenTheCalendarDoesNotAnswer)
{
    ASSERT_EQ(refusalOf(copy("First")), QString()) << "the service runs";
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    const QStringList names = bus->registeredServiceNames().value();
    const auto factory = std::find_if(names.cbegin(), names.cend(), [](const QString& name) {
        return name.startsWith(QLatin1String("org.gnome.evolution.dataserver.Calendar"));
    });
    ASSERT_NE(factory, names.cend());
    const pid_t pid = pid_t(bus->servicePid(*factory).value());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    const QString refusal = refusalOf(copy("Second"));
    ::kill(pid, SIGCONT);

    EXPECT_EQ(refusal, L10n::Calendar::Copy::noAnswer());
}

// Where no calendar service runs on the bus: ctest runs this through
// run-on-private-calendars.sh --without-service, which sets
// ZAZOR_PRIVATE_CALENDARS to "absent". The store counts as not answering,
// so that a copy goes out as a calendar file.
TEST(EvolutionCalendarsAbsentFromPrivateBus, DenyAccess)
{
    if (qEnvironmentVariable("ZAZOR_PRIVATE_CALENDARS") != QLatin1String("absent"))
        GTEST_SKIP() << "runs only on a private session bus without the calendar service";
    EvolutionCalendarDatabase database;
    EXPECT_FALSE(runTask(database.requestFullAccess()));
    EXPECT_EQ(database.authorization(), CalendarDatabase::denied);
    EXPECT_TRUE(database.calendars().isEmpty());
}

}  // namespace evolution_calendar_database_test
